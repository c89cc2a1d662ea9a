#include "conversion/short_decimal.h"

#include <cstdint>
#include <string_view>

namespace conversion::detail {
namespace {

// digits * 10^exponent, digits < 10^19 < 2^64.
struct ShortDecimal {
    uint64_t digits = 0;
    int exponent = 0;
};

constexpr int kMaxDigits = 19;

// 5^27 < 2^63, so a power of five up to it fits a 64-bit divisor, and a 64-bit digit count
// times it fits 127 bits.
constexpr int kMaxPowerOfFive = 27;

constexpr uint64_t PowerOfFive(int n) {
    uint64_t power = 1;
    for (int i = 0; i < n; ++i) power *= 5;
    return power;
}

// The mantissa's significant digits, from the first non-zero to the last non-zero one, when
// there are at most nineteen of them.
std::optional<ShortDecimal> ShortDecimalOf(const DecimalParts &parts) {
    const std::string_view integer = parts.integerDigits;
    const std::string_view fraction = parts.fractionDigits;
    const size_t count = integer.size() + fraction.size();
    const auto digitAt = [&](size_t i) {
        return i < integer.size() ? integer[i] : fraction[i - integer.size()];
    };
    size_t first = 0;
    while (first < count && digitAt(first) == '0') ++first;
    size_t end = count;
    while (end > first && digitAt(end - 1) == '0') --end;
    if (end - first > kMaxDigits) return std::nullopt;

    ShortDecimal decimal;
    for (size_t i = first; i < end; ++i)
        decimal.digits = decimal.digits * 10 + static_cast<uint64_t>(digitAt(i) - '0');
    // Digits after the last non-zero one move into the exponent.
    const int64_t exponent =
        parts.exponent - static_cast<int64_t>(fraction.size()) + static_cast<int64_t>(count - end);
    if (exponent > kMaxPowerOfFive || exponent < -kMaxPowerOfFive) return std::nullopt;
    decimal.exponent = static_cast<int>(exponent);
    return decimal;
}

}  // namespace

std::optional<Rounded> RoundShortDecimal(const DecimalParts &parts, Format format) {
    const auto decimal = ShortDecimalOf(parts);
    if (!decimal || decimal->digits == 0) return std::nullopt;
    const Pattern digits = decimal->digits;
    if (decimal->exponent >= 0) {
        // digits * 5^k * 2^k: exact, and Encode rounds it once.
        if (decimal->exponent > kMaxPowerOfFive) return std::nullopt;
        return Encode(parts.negative, digits * PowerOfFive(decimal->exponent), decimal->exponent,
                      format);
    }
    // digits / 5^j / 2^j: divide the digits, moved to the top of 128 bits, by 5^j. The quotient
    // must carry one bit more than the format's precision, so that it holds the rounding bit;
    // a non-zero remainder goes below it as one sticky bit, which tells a tie from just above.
    const int j = -decimal->exponent;
    if (j > kMaxPowerOfFive) return std::nullopt;
    const int shift = 128 - BitWidth(digits);
    const Pattern numerator = digits << shift;
    const uint64_t divisor = PowerOfFive(j);
    const Pattern quotient = numerator / divisor;
    const bool inexact = numerator % divisor != 0;
    if (BitWidth(quotient) < Facts(format).fractionBits + 2) return std::nullopt;
    return Encode(parts.negative, quotient << 1 | Pattern{inexact}, -shift - j - 1, format);
}

}  // namespace conversion::detail
