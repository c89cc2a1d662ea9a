// Feeds arbitrary bytes to all four conversions, in every format and through both the Format
// and the WidthMode overloads, and to ReadDecimal in both grammars, and checks the shape of
// every result.
// The first byte picks the format, the decimal separator and the spacing; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/conversion.h"

using namespace conversion;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsUpperHex(std::string_view text) {
    return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// x87 results are canonical: the integer bit (the top bit after the 16 bits of sign and
// exponent) is set exactly when the exponent field is not zero.
bool IsCanonicalX87(std::string_view hex) {
    const bool exponentZero = hex.substr(0, 4) == "0000" || hex.substr(0, 4) == "8000";
    const bool integerBit = HexValue(hex[4]) >= 8;
    return exponentZero != integerBit;
}

bool HasWord(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// Both grammars: a failure carries no digits; the Strict grammar takes a part of what the
// Typing grammar takes, to the same pattern, and never answers "incomplete"; HexFromDecimal is
// the Typing reading.
void CheckReadDecimal(std::string_view text, Format format, std::string_view separator) {
    const DecimalReading typing = ReadDecimal(text, format, {separator, DecimalGrammar::Typing});
    const DecimalReading strict = ReadDecimal(text, format, {separator, DecimalGrammar::Strict});
    Require(typing.Read() != typing.hex.empty() && strict.Read() != strict.hex.empty());
    Require(strict.failure != DecimalFailure::Incomplete);
    if (strict.Read()) Require(typing.hex == strict.hex);
    const auto hex = HexFromDecimal(text, format, separator);
    Require(hex ? typing.Read() && *hex == typing.hex : !typing.Read());
}

void CheckFormat(std::string_view text, Format format, std::string_view separator, bool spaced) {
    const size_t digits = static_cast<size_t>(HexDigits(format));
    CheckReadDecimal(text, format, separator);
    if (const auto hex = HexFromDecimal(text, format, separator)) {
        Require(hex->size() == digits && IsUpperHex(*hex));
        if (format == Format::X87Extended) Require(IsCanonicalX87(*hex));
        const auto back = DecimalFromHex(*hex, format);  // a pattern we made always reads back
        Require(back.has_value());
        // Only the words give infinities and NaNs; numbers too large give no pattern.
        if (back->find("NAN") != std::string::npos || back->find("INF") != std::string::npos)
            Require(HasWord(text));
    }
    if (const auto decimal = DecimalFromHex(text, format)) {
        Require(text.size() == digits);
        Require(!decimal->empty() && decimal->size() <= 48);
        Require(decimal->find_first_not_of("0123456789.-+eINFA") == std::string::npos);
        const std::string binary = BinaryFromHex(text, format, spaced);
        Require(binary.size() == (spaced ? digits + digits / 2 - 1 : digits));
    }
    const std::string reversed = ReverseHexBytes(text, format);
    Require(reversed == text || reversed.size() == digits);
}

// The WidthMode overloads answer exactly as the Format overloads of binary32 and binary64.
void CheckWidthMode(std::string_view text, WidthMode mode, std::string_view separator,
                    bool spaced) {
    const Format format = mode == WidthMode::Bits32 ? Format::Binary32 : Format::Binary64;
    Require(HexFromDecimal(text, mode, separator) == HexFromDecimal(text, format, separator));
    Require(DecimalFromHex(text, mode) == DecimalFromHex(text, format));
    Require(BinaryFromHex(text, mode, spaced) == BinaryFromHex(text, format, spaced));
    Require(ReverseHexBytes(text, mode) == ReverseHexBytes(text, format));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const Format format = kFormats[(data[0] & 7) % kFormats.size()].format;
    static constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB", "'"};
    const std::string_view separator = kSeparators[(data[0] >> 3) & 3];
    const bool spaced = (data[0] & 0x20) != 0;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    CheckFormat(text, format, separator, spaced);
    CheckWidthMode(text, data[0] & 0x40 ? WidthMode::Bits64 : WidthMode::Bits32, separator, spaced);
    return 0;
}
