#include "conversion/fast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "conversion/ieee.h"

namespace conversion::fast {
namespace {

using uint128 = unsigned __int128;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Below 1e13 a value has at most 13 integer digits, so six decimals stay within the nineteen
// significant digits the "%f" form carries; from there on the nineteenth significant digit is
// the coarser rounding position.
constexpr double kNineteenDigitThreshold = 1e13;
constexpr int kMaxDigits = 40;  // from 41 integer digits on the text is exponential
constexpr int kSignificantDigits = 19;
constexpr int kDecimals = 6;

char *Copy(const char *text, char *out) {
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// "00" to "99": two digits per division.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes `digits` decimal digits of `value`, leading zeros included.
char *WriteDigits(uint64_t value, int digits, char *out) {
    char *end = out + digits;
    char *p = end;
    for (; p - out >= 2; value /= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (value % 100)], 2);
    }
    if (p != out) *--p = static_cast<char>('0' + value % 10);
    return end;
}

int DigitCount(uint64_t value) {
    int digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

// value / divisor, rounded to nearest with ties to even.
uint128 DivideRoundingToEven(uint128 value, uint128 divisor) {
    const uint128 quotient = value / divisor;
    const uint128 twiceRest = 2 * (value - quotient * divisor);
    const bool up = twiceRest > divisor || (twiceRest == divisor && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// value / 2^shift, rounded to nearest with ties to even; shift in 1..127.
uint128 ShiftRoundingToEven(uint128 value, int shift) {
    const uint128 quotient = value >> shift;
    const uint128 rest = value & ((uint128{1} << shift) - 1);
    const uint128 half = uint128{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// 10^0 .. 10^38, every power of ten below 2^128.
constexpr auto kPowersOfTen = [] {
    std::array<uint128, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The layouts of a magnitude of 1e13 or more, from its nineteen significant digits: zeros up
// to 40 digits in all; 35-39 integer digits leave 40 - n decimals, 40 leave none; from 41
// integer digits on, the exponential form.
char *WriteSignificant(const char (&significant)[kSignificantDigits], int integerDigits,
                       char *out) {
    char digits[kMaxDigits];
    std::memcpy(digits, significant, kSignificantDigits);
    std::memset(digits + kSignificantDigits, '0', kMaxDigits - kSignificantDigits);
    if (integerDigits > kMaxDigits) {
        *out++ = digits[0];
        *out++ = '.';
        out = std::copy(digits + 1, digits + kMaxDigits, out);
        *out++ = 'e';
        *out++ = '+';
        return std::to_chars(out, out + 8, integerDigits - 1).ptr;  // at least 40: two digits
    }
    out = std::copy(digits, digits + integerDigits, out);
    if (integerDigits == kMaxDigits) return out;
    const int decimals = integerDigits < 35 ? kDecimals : kMaxDigits - integerDigits;
    *out++ = '.';
    return std::copy(digits + integerDigits, digits + integerDigits + decimals, out);
}

// A binary64 magnitude of 1e13 or more: the library rounds it to nineteen significant digits.
char *WriteLargeBinary64(double magnitude, char *out) {
    char scientific[32];  // "d.dddddddddddddddddde+XXX"
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    char significant[kSignificantDigits];
    significant[0] = scientific[0];
    std::memcpy(significant + 1, scientific + 2, kSignificantDigits - 1);
    const char *exponentText = scientific + kSignificantDigits + 2;  // past the 'e'
    int exponent = 0;
    std::from_chars(exponentText + (*exponentText == '+'), result.ptr, exponent);
    return WriteSignificant(significant, exponent + 1, out);
}

// A binary32 magnitude of 1e13 or more is an integer below 2^128: its nineteen significant
// digits come from one exact division.
char *WriteLargeBinary32(uint128 integer, char *out) {
    constexpr uint64_t kTen19 = 10'000'000'000'000'000'000u;
    char significant[kSignificantDigits];
    if (integer < kTen19) {  // the integer itself, then zeros
        const auto value = static_cast<uint64_t>(integer);
        const int digits = DigitCount(value);
        WriteDigits(value, digits, significant);
        std::memset(significant + digits, '0', kSignificantDigits - digits);
        return WriteSignificant(significant, digits, out);
    }
    const auto digits = static_cast<int>(
        std::upper_bound(kPowersOfTen.begin(), kPowersOfTen.end(), integer) - kPowersOfTen.begin());
    const uint128 scale = kPowersOfTen[static_cast<size_t>(digits - kSignificantDigits)];
    // Binary32 values lie too far apart (2^-24 of their size) for one to round up to 10^19
    // here: the nineteen digits never carry into a twentieth.
    const auto leading = static_cast<uint64_t>(DivideRoundingToEven(integer, scale));
    WriteDigits(leading, kSignificantDigits, significant);
    return WriteSignificant(significant, digits, out);
}

// A magnitude below 1e13, as m * 2^e: round(m * 2^e * 10^6), below 10^19, is the text's digits
// without the point; found exactly in 128-bit integers (m * 10^6 < 2^73).
char *WriteSmall(uint64_t m, int e, char *out) {
    constexpr uint64_t kMillion = 1'000'000;
    uint64_t scaled = 0;
    if (e >= 0) {
        scaled = (m << e) * kMillion;
    } else if (e > -127) {
        scaled = static_cast<uint64_t>(ShiftRoundingToEven(uint128{m} * kMillion, -e));
    }  // else m * 10^6 is below half of 2^-e: zero
    const uint64_t integer = scaled / kMillion;
    out = WriteDigits(integer, DigitCount(integer), out);
    *out++ = '.';
    return WriteDigits(scaled % kMillion, kDecimals, out);
}

// The finite value as m * 2^e, m and e integers, from the fraction and exponent fields.
template <typename Layout>
std::pair<uint64_t, int> SignificandAndExponent(typename Layout::Pattern pattern) {
    constexpr int kBias = (1 << (Layout::kExponentBits - 1)) - 1;
    constexpr int kSubnormalExponent = 1 - kBias - Layout::kFractionBits;
    const uint64_t fraction = pattern & Layout::kFractionMask;
    const auto biased =
        static_cast<int>((pattern & Layout::kExponentMask) >> Layout::kFractionBits);
    if (biased == 0) return {fraction, kSubnormalExponent};
    return {fraction | (uint64_t{1} << Layout::kFractionBits), kSubnormalExponent + biased - 1};
}

template <typename Layout, typename Float>
char *WriteFinite(typename Layout::Pattern pattern, char *out) {
    if (Layout::IsNegative(pattern)) *out++ = '-';
    const double magnitude = std::fabs(static_cast<double>(std::bit_cast<Float>(pattern)));
    const auto [m, e] = SignificandAndExponent<Layout>(pattern);
    if (magnitude < kNineteenDigitThreshold) return WriteSmall(m, e, out);
    if constexpr (sizeof(Float) == 4) return WriteLargeBinary32(uint128{m} << e, out);
    return WriteLargeBinary64(magnitude, out);
}

// Infinities and NaNs by their bits: a signalling NaN never goes through a floating-point
// register, and shows by its sign like a quiet one.
template <typename Layout, typename Float>
char *WritePattern(typename Layout::Pattern pattern, char *out) {
    const bool negative = Layout::IsNegative(pattern);
    if (Layout::IsNaN(pattern)) return Copy(negative ? "-NAN" : "+NAN", out);
    if (Layout::IsSpecial(pattern)) return Copy(negative ? "-INF" : "+INF", out);
    return WriteFinite<Layout, Float>(pattern, out);
}

}  // namespace

char *WriteDecimal(uint64_t pattern, Format format, char *out) {
    if (format == Format::Binary32)
        return WritePattern<ieee::Binary32, float>(static_cast<uint32_t>(pattern), out);
    return WritePattern<ieee::Binary64, double>(pattern, out);
}

char *WriteHex(uint64_t pattern, Format format, char *out) {
    const int digits = HexDigits(format);
    for (int i = digits - 1; i >= 0; --i, pattern >>= 4) out[i] = kHexDigits[pattern & 0xF];
    return out + digits;
}

char *WriteBytes(uint64_t pattern, Format format, bool spaced, char *out) {
    const int count = ByteCount(format);
    for (int i = 0; i < count; ++i, pattern >>= 8) {
        if (spaced && i > 0) *out++ = ' ';
        *out++ = kHexDigits[(pattern >> 4) & 0xF];
        *out++ = kHexDigits[pattern & 0xF];
    }
    return out;
}

}  // namespace conversion::fast
