/*
 * Reads a hex text as one bit pattern and writes it as decimal integers. Each public function
 * first parses the text with detail::ParseHex at the format's digit count and gives nullopt when
 * that fails. It then formats the 128-bit pattern through DecimalOf: whole and unsigned, whole and
 * two's-complement signed, or split into register words.
 */
#include "conversion/integers.h"

#include <vector>

#include "conversion/hex_text.h"

namespace conversion {
namespace {

using detail::Pattern;

// Builds the digits by prepending value % 10 and dividing by ten, so 1065 grows as "5", "65",
// "065", "1065". Zero needs its own case because the loop would not run.
std::string DecimalOf(Pattern value) {
    if (value == 0) return "0";
    std::string digits;
    for (; value != 0; value /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    return digits;
}

}  // namespace

std::optional<std::string> UnsignedText(std::string_view hex, Format format) {
    const auto pattern = detail::ParseHex(hex, HexDigits(format));
    if (!pattern) return std::nullopt;
    return DecimalOf(*pattern);
}

std::optional<std::string> SignedText(std::string_view hex, Format format) {
    const auto pattern = detail::ParseHex(hex, HexDigits(format));
    if (!pattern) return std::nullopt;
    const Pattern signBit = Pattern{1} << (TotalBits(format) - 1);
    // A clear top bit means the value is the same as unsigned. For a set one, "BF800000" gives
    // 80000000 - 3F800000 = 40800000, which is 1082130432.
    if ((*pattern & signBit) == 0) return DecimalOf(*pattern);
    // Negative: the magnitude is 2^bits - pattern, which for the sign bit alone is the sign bit.
    const Pattern magnitude = signBit - (*pattern & (signBit - 1));
    return "-" + DecimalOf(magnitude);
}

std::optional<std::string> RegistersText(std::string_view hex, Format format, ByteOrder order) {
    const auto pattern = detail::ParseHex(hex, HexDigits(format));
    if (!pattern) return std::nullopt;
    const int wordBits = ByteCount(format) == 1 ? 8 : 16;
    std::vector<std::string> words;  // least significant first
    for (int shift = 0; shift < TotalBits(format); shift += wordBits)
        words.push_back(DecimalOf(*pattern >> shift & ((Pattern{1} << wordBits) - 1)));
    const bool mostSignificantFirst = order == ByteOrder::ABCD || order == ByteOrder::BADC;
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += ' ';
        // ABCD and BADC read the list backwards, since it was filled least significant word first.
        text += words[mostSignificantFirst ? words.size() - 1 - i : i];
    }
    return text;
}

}  // namespace conversion
