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

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Exactly the format's hex digits, nothing else, found in `text` from `start` on; the result
// is in upper case as the core writes patterns. Positions in reasons count from 1 in `text`;
// counts count only hex digits.
Reading CheckedPattern(std::string_view text, size_t start, Format format) {
    const std::string_view digits = text.substr(start);
    const auto bad = std::find_if_not(digits.begin(), digits.end(), IsHexDigit);
    if (bad != digits.end()) {
        const size_t position = start + static_cast<size_t>(bad - digits.begin()) + 1;
        return {{},
                std::string{'\'', *bad, '\''} + " at position " + std::to_string(position) +
                    " is not a hex digit"};
    }
    const auto expected = static_cast<size_t>(conversion::HexDigits(format));
    if (digits.size() != expected) {
        return {{},
                std::to_string(digits.size()) + " hex digits; " + FormatName(format) + " takes " +
                    std::to_string(expected)};
    }
    std::string hex(digits);
    std::transform(hex.begin(), hex.end(), hex.begin(), Upper);
    return {std::move(hex), {}};
}

// A text the decimal grammar takes whose value is beyond the format's range is still read by
// binary128, the widest (up to about 1.19e4932); anything else is not a decimal number at all.
std::string DecimalFailure(std::string_view text, Format format) {
    if (format != Format::Binary128 && conversion::HexFromDecimal(text, Format::Binary128))
        return "too large for " + FormatName(format);
    return "not a decimal number";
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
    if (form == InputForm::Hex || prefixed) {
        const auto lead = static_cast<size_t>(trimmed.data() - text.data());
        Reading reading = CheckedPattern(text.substr(0, lead + trimmed.size()),
                                         lead + (prefixed ? 2 : 0), format);
        return reading;
    }
    auto read =
        conversion::ReadDecimal(text, format, {".", conversion::DecimalGrammar::Typing, saturate});
    if (read.Read()) return {std::move(read.hex), {}};
    return {{}, DecimalFailure(text, format)};
}

BytesReading ReadBytes(std::string_view text, Format format) {
    conversion::DumpValues values = conversion::ReadDumpValues(text, format);
    return {std::move(values.bytes), values.address,
            WithFormatName(std::move(values.reason), format)};
}

}  // namespace cli
