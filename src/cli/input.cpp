#include "cli/input.h"

#include <algorithm>

#include "cli/core_adapter.h"
#include "conversion/conversion.h"

namespace cli {
namespace {

using conversion::Format;

std::string FormatName(Format format) { return std::string(conversion::Facts(format).name); }

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Exactly the format's hex digits, nothing else; the result is in upper case as the core
// writes patterns.
Reading CheckedPattern(std::string_view digits, Format format) {
    const auto expected = static_cast<size_t>(conversion::HexDigits(format));
    if (digits.size() != expected) {
        return {{},
                FormatName(format) + " takes " + std::to_string(expected) + " hex digits, found " +
                    std::to_string(digits.size())};
    }
    const auto bad = std::find_if_not(digits.begin(), digits.end(), IsHexDigit);
    if (bad != digits.end()) return {{}, std::string{'\'', *bad, '\''} + " is not a hex digit"};
    std::string hex(digits);
    std::transform(hex.begin(), hex.end(), hex.begin(), Upper);
    return {std::move(hex), {}};
}

// A text the decimal grammar takes whose value is beyond the format's range is read by a wider
// format; anything else is not a decimal number at all.
std::string DecimalFailure(std::string_view text, Format format) {
    for (Format wider : {Format::Binary64, Format::Binary128}) {
        if (conversion::ByteCount(wider) > conversion::ByteCount(format) &&
            conversion::HexFromDecimal(text, wider))
            return "too large for " + FormatName(format);
    }
    return "not a decimal number";
}

}  // namespace

Reading ReadValue(std::string_view text, InputForm form, Format format) {
    if (form == InputForm::Bytes) {
        BytesReading bytes = HexFromMemoryBytes(text, format);
        if (!bytes.reason.empty()) return {{}, std::move(bytes.reason)};
        return CheckedPattern(bytes.hex, format);
    }
    const bool prefixed = text.starts_with("0x") || text.starts_with("0X");
    if (form == InputForm::Hex || prefixed)
        return CheckedPattern(prefixed ? text.substr(2) : text, format);
    if (auto hex = conversion::HexFromDecimal(text, format)) return {std::move(*hex), {}};
    return {{}, DecimalFailure(text, format)};
}

}  // namespace cli
