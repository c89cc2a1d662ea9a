#include "cli/input.h"

#include <algorithm>

#include "conversion/conversion.h"
#include "conversion/dump.h"

namespace cli {
namespace {

using conversion::Format;

std::string FormatName(Format format) { return std::string(conversion::Facts(format).name); }

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Hex digits, already checked, as an integer.
conversion::fast::Bits PatternOfDigits(std::string_view digits) {
    conversion::fast::Bits pattern = 0;
    for (const char c : digits)
        pattern = pattern << 4 | static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return pattern;
}

// Exactly the format's hex digits, nothing else, found in `text` from `start` on. Positions in
// reasons count from 1 in `text`; counts count only hex digits.
Reading CheckedPattern(std::string_view text, size_t start, Format format) {
    const std::string_view digits = text.substr(start);
    const auto bad = std::find_if_not(digits.begin(), digits.end(), IsHexDigit);
    if (bad != digits.end()) {
        const size_t position = start + static_cast<size_t>(bad - digits.begin()) + 1;
        return {0, std::string{'\'', *bad, '\''} + " at position " + std::to_string(position) +
                       " is not a hex digit"};
    }
    const auto expected = static_cast<size_t>(conversion::HexDigits(format));
    if (digits.size() != expected) {
        return {0, std::to_string(digits.size()) + " hex digits; " + FormatName(format) +
                       " takes " + std::to_string(expected)};
    }
    // Every digit is a hex digit and there are as many as the format's: only the small
    // formats' codes (checked by the printer) can still be refused.
    return {PatternOfDigits(digits), {}};
}

// Why a decimal text (or a hex float) gives no pattern, the format named as --format names it.
std::string DecimalFailureReason(conversion::DecimalFailure failure, Format format) {
    using conversion::DecimalFailure;
    switch (failure) {
        case DecimalFailure::TooLarge:
            return "too large for " + FormatName(format) + " (largest " +
                   conversion::LargestFiniteText(format) + ")";
        case DecimalFailure::NoInfinity:
            return FormatName(format) + " has no infinity";
        case DecimalFailure::NoNaN:
            return FormatName(format) + " has no NaN";
        case DecimalFailure::NotPositive:
            return FormatName(format) + " holds only positive values";
        case DecimalFailure::None:
        case DecimalFailure::Incomplete:
        case DecimalFailure::NotANumber:
            break;
    }
    return "not a decimal number";
}

// The command line's grammar is the strict one: a text without digits ("." or "1e") is no
// number here, though the window reads it as one while it is being typed.
// With `saturate`, a value beyond the largest finite one reads as that largest value.
Reading DecimalValue(std::string_view text, Format format, bool saturate) {
    const conversion::fast::DecimalPattern reading = conversion::fast::ReadDecimal(
        text, format,
        {.separator = ".", .grammar = conversion::DecimalGrammar::Strict, .saturate = saturate});
    if (reading.failure == conversion::DecimalFailure::None) return {reading.pattern, {}};
    return {0, DecimalFailureReason(reading.failure, format)};
}

// A 0x text with a point or a power of two is a C99 hex float ("0x1.8p+1"); any other 0x text
// is a pattern's hex digits.
bool IsHexFloat(std::string_view prefixed) {
    return prefixed.find_first_of(".pP") != std::string_view::npos;
}

// The dump reader's reasons name formats as the window's width menu does ("32-bit"); the
// command line names them as its --format does ("binary32").
std::string WithFormatName(std::string reason, Format format) {
    const std::string_view windowName = conversion::ReasonName(format);
    if (const size_t at = reason.find(windowName); at != std::string::npos)
        reason.replace(at, windowName.size(), FormatName(format));
    return reason;
}

}  // namespace

Reading ReadValue(std::string_view text, InputForm form, Format format, bool saturate) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
    const bool prefixed = trimmed.starts_with("0x") || trimmed.starts_with("0X");
    if (form == InputForm::Automatic && prefixed && IsHexFloat(trimmed))
        return DecimalValue(trimmed, format, saturate);
    if (form == InputForm::Hex || prefixed) {
        const auto lead = static_cast<size_t>(trimmed.data() - text.data());
        Reading reading = CheckedPattern(text.substr(0, lead + trimmed.size()),
                                         lead + (prefixed ? 2 : 0), format);
        return reading;
    }
    return DecimalValue(trimmed, format, saturate);
}

BytesReading ReadBytes(std::string_view text, Format format) {
    conversion::DumpValues values = conversion::ReadDumpValues(text, format);
    return {std::move(values.bytes), values.address,
            WithFormatName(std::move(values.reason), format)};
}

}  // namespace cli
