#include "conversion/fixed_form.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "conversion/exact_binary.h"

namespace conversion::detail {
namespace {

// The text may hold at most 40 digits; from 41 integer digits on it switches to exponential.
constexpr int kMaxDigits = 40;
constexpr int kSignificantDigits = 19;
constexpr int kDecimals = 6;

// 2^44 > 10^13 > 2^43: from 2^44 on a value always has fourteen or more integer digits, so
// nineteen significant digits are coarser than six decimals.
constexpr int kFixedSixDecimalsBelowTwoTo = 44;
constexpr uint64_t kTen19 = 10000000000000000000u;  // 10^19 millionths = 10^13

// "00" to "99": two digits per division.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

}  // namespace

char *WriteDigits(uint64_t value, int digits, char *out) {
    char *p = out + digits;
    for (; p - out >= 2; value /= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (value % 100)], 2);
    }
    if (p != out) *--p = static_cast<char>('0' + value % 10);
    return out + digits;
}

namespace {

// 10^0 .. 10^38, every power of ten below 2^128.
constexpr auto kPowersOfTen = [] {
    std::array<Pattern, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Decimal digits of a value below 2^128; 1 for 0.
int DigitCount(Pattern value) {
    const auto above = std::upper_bound(kPowersOfTen.begin() + 1, kPowersOfTen.end(), value);
    return static_cast<int>(above - kPowersOfTen.begin());
}

// A count of millionths below 10^19 as "<integer>.<six decimals>".
char *WriteMillionths(uint64_t millionths, char *out) {
    const uint64_t integer = millionths / 1000000;
    out = WriteDigits(integer, DigitCount(integer), out);
    *out++ = '.';
    return WriteDigits(millionths % 1000000, kDecimals, out);
}

// value * 10^6 rounded to an integer, when the value is small enough for six decimals to be
// the coarser rounding: value * 10^6 = significand * 5^6 * 2^(exponent + 6); the product has
// at most 113 + 14 bits, and the value, below 2^44, makes at most 2^64 millionths.
std::optional<uint64_t> Millionths(Pattern significand, int exponent) {
    if (significand == 0) return 0;
    if (BitWidth(significand) + exponent > kFixedSixDecimalsBelowTwoTo) return std::nullopt;
    const Pattern scaled = significand * 15625;
    const int shift = exponent + 6;
    const Pattern millionths =
        shift >= 0 ? scaled << shift : ShiftRightRoundingToEven(scaled, -shift);
    // Rounding can reach 10^13 itself, which the nineteen-digit layout writes the same way.
    if (millionths >= kTen19) return std::nullopt;
    return static_cast<uint64_t>(millionths);
}

// The nineteen significant digits laid out: zeros up to 40 digits in all; 35-39 integer
// digits leave 40 - n decimals, 40 leave none; from 41 integer digits on, the exponential form
// with as many exponent digits as it needs (at least two).
char *WriteSignificant(const SignificantDigits &significant, char *out) {
    char digits[kMaxDigits];
    std::copy(significant.digits.begin(), significant.digits.end(), digits);
    std::fill(digits + kSignificantDigits, digits + kMaxDigits, '0');
    const int integerDigits = significant.integerDigits;
    if (integerDigits > kMaxDigits) {
        *out++ = digits[0];
        *out++ = '.';
        out = std::copy(digits + 1, digits + kMaxDigits, out);
        *out++ = 'e';
        *out++ = '+';
        return std::to_chars(out, out + 8, integerDigits - 1).ptr;
    }
    out = std::copy(digits, digits + integerDigits, out);
    if (integerDigits == kMaxDigits) return out;
    const int decimals = integerDigits < 35 ? kDecimals : kMaxDigits - integerDigits;
    *out++ = '.';
    return std::copy(digits + integerDigits, digits + integerDigits + decimals, out);
}

// An integer of 10^13 or more below 2^128: its nineteen significant digits from one exact
// division, rounded with ties to even.
SignificantDigits NineteenDigitsOfInteger(Pattern integer) {
    SignificantDigits result;
    const int digits = DigitCount(integer);
    uint64_t leading = 0;
    if (digits <= kSignificantDigits) {
        leading = static_cast<uint64_t>(integer * kPowersOfTen[kSignificantDigits - digits]);
    } else {
        const Pattern scale = kPowersOfTen[static_cast<size_t>(digits - kSignificantDigits)];
        const Pattern quotient = integer / scale;
        const Pattern twiceRest = 2 * (integer - quotient * scale);
        const bool up = twiceRest > scale || (twiceRest == scale && (quotient & 1) != 0);
        leading = static_cast<uint64_t>(quotient) + (up ? 1 : 0);
    }
    result.integerDigits = digits;
    if (leading == kTen19) {  // 99...95 rounded up a digit
        leading /= 10;
        ++result.integerDigits;
    }
    WriteDigits(leading, kSignificantDigits, result.digits.data());
    return result;
}

int TrailingZeros(Pattern value) {  // value is not 0
    const auto low = static_cast<uint64_t>(value);
    if (low != 0) return std::countr_zero(low);
    return 64 + std::countr_zero(static_cast<uint64_t>(value >> 64));
}

// The value as a binary64, when it is exactly one (significand not 0).
std::optional<double> ExactBinary64(Pattern significand, int exponent) {
    const int zeros = TrailingZeros(significand);
    significand >>= zeros;
    exponent += zeros;
    const int width = BitWidth(significand);
    if (width > 53 || exponent < -1074 || width - 1 + exponent > 1023) return std::nullopt;
    return std::ldexp(static_cast<double>(static_cast<uint64_t>(significand)), exponent);
}

// A binary64 magnitude: the standard library's nineteen significant digits, correctly rounded.
SignificantDigits NineteenDigitsOfBinary64(double magnitude) {
    char text[32];  // "d.dddddddddddddddddde+XXX"
    const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                   std::chars_format::scientific, kSignificantDigits - 1)
                         .ptr;
    SignificantDigits result;
    result.digits[0] = text[0];
    std::copy_n(text + 2, kSignificantDigits - 1, result.digits.begin() + 1);
    const char *exponent = text + kSignificantDigits + 2;  // past the 'e'
    int value = 0;
    std::from_chars(exponent + (*exponent == '+'), end, value);
    result.integerDigits = value + 1;
    return result;
}

}  // namespace

char *WriteFinite(bool negative, Pattern significand, int exponent, char *out) {
    if (negative) *out++ = '-';
    if (const auto millionths = Millionths(significand, exponent))
        return WriteMillionths(*millionths, out);
    if (exponent >= 0 && BitWidth(significand) + exponent <= 128)
        return WriteSignificant(NineteenDigitsOfInteger(significand << exponent), out);
    if (const auto value = ExactBinary64(significand, exponent))
        return WriteSignificant(NineteenDigitsOfBinary64(*value), out);
    return WriteSignificant(NineteenDigits(significand, exponent), out);
}

}  // namespace conversion::detail
