// Sweeps over the new formats. binary16 and bfloat16 are walked completely and judged by exact
// digit-string arithmetic; x87 extended and binary128 are sampled with a fixed seed and judged by
// glibc's own exact routines (strtold, printf "%Lf"/"%Le", strtof128, strfromf128), which share
// no code with MPFR.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "conversion/conversion.h"
#include "exact_decimal.h"
#include "test_util.h"

using conversion::DecimalFromHex;
using conversion::Format;
using conversion::HexFromDecimal;

namespace {

std::string Hex(unsigned __int128 pattern, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, pattern >>= 4)
        text[static_cast<size_t>(i)] = kHex[static_cast<int>(pattern & 0xF)];
    return text;
}

// "d.ddd...e<n>": the exponent stays within the grammar's limit however many digits follow.
std::string Text(const exact::Decimal &value, bool negative) {
    const std::string digits = value.digits.empty() ? "0" : value.digits;
    const int leading = value.exponent + static_cast<int>(digits.size()) - 1;
    return (negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
           std::to_string(leading);
}

// The IEEE layouts of the two 16-bit formats, restated here from their definitions.
struct NarrowFormat {
    Format format;
    int exponentBits;
    int fractionBits;

    int Bias() const { return (1 << (exponentBits - 1)) - 1; }
    uint32_t AllOnesExponent() const { return (1u << exponentBits) - 1; }
    uint32_t LargestFinite() const { return (AllOnesExponent() << fractionBits) - 1; }
    uint32_t SignBit() const { return 1u << (exponentBits + fractionBits); }
    uint32_t BiasedExponent(uint32_t pattern) const {
        return (pattern >> fractionBits) & AllOnesExponent();
    }
    // A finite positive pattern as significand * 2^exponent.
    uint32_t Significand(uint32_t pattern) const {
        const uint32_t fraction = pattern & ((1u << fractionBits) - 1);
        return BiasedExponent(pattern) == 0 ? fraction : fraction | 1u << fractionBits;
    }
    int Exponent(uint32_t pattern) const {
        const int biased = static_cast<int>(BiasedExponent(pattern));
        return (biased == 0 ? 1 : biased) - Bias() - fractionBits;
    }
};

constexpr NarrowFormat kBinary16 = {Format::Binary16, 5, 10};
constexpr NarrowFormat kBFloat16 = {Format::BFloat16, 8, 7};

void CheckEveryPattern(const NarrowFormat &narrow) {
    for (uint32_t pattern = 0; pattern <= 0xFFFF; ++pattern) {
        const bool negative = (pattern & narrow.SignBit()) != 0;
        const uint32_t magnitude = pattern & ~narrow.SignBit();
        std::string expected;
        if (magnitude > narrow.LargestFinite() + 1)
            expected = negative ? "-NAN" : "+NAN";
        else if (magnitude == narrow.LargestFinite() + 1)
            expected = negative ? "-INF" : "+INF";
        else
            expected = exact::PercentF(negative, exact::FromBinary(narrow.Significand(magnitude),
                                                                   narrow.Exponent(magnitude)));
        ASSERT_EQ(Shown(DecimalFromHex(Hex(pattern, 4), narrow.format)), expected)
            << Hex(pattern, 4);
    }
}

TEST(NarrowSweep, EveryBinary16PatternToDecimal) { CheckEveryPattern(kBinary16); }

TEST(NarrowSweep, EveryBFloat16PatternToDecimal) { CheckEveryPattern(kBFloat16); }

// Two neighbouring finite values: `lower`, and `upper` one unit of lower's exponent above it,
// which beyond the largest finite value is the overflow threshold (the pattern of infinity).
struct Neighbours {
    unsigned __int128 lower;
    unsigned __int128 upper;
    unsigned __int128 significand;  // lower = significand * 2^exponent
    int exponent;
    bool upperIsInfinity;
};

// The exact midpoint of two neighbours must go to the even one, with either sign; one unit in
// the given significant digit below it must give the lower one, above it the upper one.
void CheckMidpoint(Format format, unsigned __int128 signBit, const Neighbours &pair, int digit) {
    const int hexDigits = conversion::HexDigits(format);
    const exact::Decimal midpoint = exact::FromBinary(2 * pair.significand + 1, pair.exponent - 1);
    const int leading = midpoint.exponent + static_cast<int>(midpoint.digits.size()) - 1;
    exact::Decimal below = exact::WithExponentAtMost(midpoint, leading - (digit - 1));
    exact::Decimal above = below;
    below.digits = exact::Decrement(below.digits);
    above.digits = exact::Increment(above.digits);
    const bool evenIsUpper = pair.lower % 2 != 0;

    const struct {
        exact::Decimal value;
        bool negative;
        bool upper;
    } cases[] = {{midpoint, false, evenIsUpper},
                 {midpoint, true, evenIsUpper},
                 {below, false, false},
                 {above, false, true}};
    for (const auto &c : cases) {
        const std::string expected =
            c.upper && pair.upperIsInfinity
                ? "<fail>"
                : Hex((c.negative ? signBit : 0) | (c.upper ? pair.upper : pair.lower), hexDigits);
        const std::string text = Text(c.value, c.negative);
        ASSERT_EQ(Shown(HexFromDecimal(text, format)), expected)
            << text << " in " << conversion::Facts(format).name;
    }
}

// Every pair of neighbours, and the unit in the twentieth significant digit.
void CheckEveryMidpoint(const NarrowFormat &narrow) {
    for (uint32_t lower = 0; lower <= narrow.LargestFinite(); ++lower) {
        const Neighbours pair{lower, lower + 1, narrow.Significand(lower), narrow.Exponent(lower),
                              lower == narrow.LargestFinite()};
        CheckMidpoint(narrow.format, narrow.SignBit(), pair, 20);
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(NarrowSweep, Binary16MidpointsRoundToEven) { CheckEveryMidpoint(kBinary16); }

TEST(NarrowSweep, BFloat16MidpointsRoundToEven) { CheckEveryMidpoint(kBFloat16); }

// Random decimal texts with up to 40 digits, judged by strtof128 and a conversion to _Float16,
// where that oracle is itself exact: whenever the binary128 value is not a binary16 midpoint
// (the midpoints are covered above).
std::string RandomDecimal(std::mt19937_64 &random, int maxDigits, int minExponent,
                          int maxExponent) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % static_cast<unsigned>(maxDigits));
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
        if (d == point) text += '.';
        text += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) text += '.';
    const auto span = static_cast<unsigned>(maxExponent - minExponent + 1);
    return text + "e" + std::to_string(minExponent + static_cast<int>(random() % span));
}

TEST(NarrowSweep, Binary16DecimalsAgainstGlibc) {
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = RandomDecimal(random, 30, -12, 6);
        const _Float128 wide = strtof128(text.c_str(), nullptr);
        const auto half = static_cast<_Float16>(wide);
        uint16_t bits;
        std::memcpy(&bits, &half, sizeof bits);
        if (__builtin_isinf(half)) {
            ASSERT_EQ(Shown(HexFromDecimal(text, Format::Binary16)), "<fail>") << text;
            continue;
        }
        // Skip the binary128 values halfway between binary16 neighbours.
        const auto neighbour = [&](int step) {
            const auto magnitude = static_cast<uint16_t>((bits & 0x7FFF) + step);
            _Float16 value;
            std::memcpy(&value, &magnitude, sizeof value);
            return static_cast<_Float128>(value);
        };
        const _Float128 twice = 2 * (wide < 0 ? -wide : wide);
        if (twice == neighbour(0) + neighbour(1) ||
            ((bits & 0x7FFF) != 0 && twice == neighbour(0) + neighbour(-1)))
            continue;
        ASSERT_EQ(Shown(HexFromDecimal(text, Format::Binary16)), Hex(bits, 4)) << text;
    }
}

// The wide formats as glibc sees them: x87 extended is x86-64's long double, binary128 its
// _Float128. Canonical patterns only: glibc's long double routines assume them.
struct WideFormat {
    Format format;
    int fractionBits;  // stored below the exponent (x87: 63 and the explicit integer bit)
    bool explicitIntegerBit;
    int bytes;
    int roundTripDigits;  // significant digits that name every value uniquely
};

constexpr WideFormat kX87 = {Format::X87Extended, 63, true, 10, 21};
constexpr WideFormat kQuad = {Format::Binary128, 112, false, 16, 36};

template <typename Float>
unsigned __int128 PatternOf(Float value, int bytes) {
    unsigned __int128 pattern = 0;
    std::memcpy(&pattern, &value, static_cast<size_t>(bytes));
    return pattern;
}

template <typename Float>
Float ValueOf(unsigned __int128 pattern) {
    Float value{};
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

// glibc writes the value: below 1e13 "%.6f" is already the form; above, "%.18e" gives the
// nineteen significant digits, which the exact layout then places.
std::string FromGlibcDigits(const char *scientific, bool negative) {
    std::string text = scientific;
    const size_t e = text.find('e');
    exact::Decimal digits{text.substr(0, 1) + text.substr(2, e - 2),
                          std::atoi(text.c_str() + e + 1) - 18};
    return exact::PercentF(negative, digits);
}

std::string GlibcPercentF(long double value) {
    char buffer[128];
    const bool negative = std::signbit(value);
    value = std::fabs(value);
    if (value < 1e13L) {
        std::snprintf(buffer, sizeof buffer, "%.6Lf", value);
        return (negative ? "-" : "") + std::string(buffer);
    }
    std::snprintf(buffer, sizeof buffer, "%.18Le", value);
    return FromGlibcDigits(buffer, negative);
}

std::string GlibcPercentF(_Float128 value) {
    char buffer[128];
    const bool negative = (PatternOf(value, 16) >> 127) != 0;
    if (negative) value = -value;
    if (value < static_cast<_Float128>(1e13)) {
        strfromf128(buffer, sizeof buffer, "%.6f", value);
        return (negative ? "-" : "") + std::string(buffer);
    }
    strfromf128(buffer, sizeof buffer, "%.18e", value);
    return FromGlibcDigits(buffer, negative);
}

// Random canonical patterns: a third of them near 1 (the fixed layouts), a third over the whole
// range, a third subnormal or at the edges of the exponent range.
unsigned __int128 RandomPattern(std::mt19937_64 &random, const WideFormat &wide) {
    const unsigned __int128 fraction =
        ((static_cast<unsigned __int128>(random()) << 64) | random()) &
        ((static_cast<unsigned __int128>(1) << wide.fractionBits) - 1);
    int exponent = 0;
    switch (random() % 3) {
        case 0:
            exponent = 16383 - 40 + static_cast<int>(random() % 190);
            break;
        case 1:
            exponent = static_cast<int>(random() % 32767);
            break;
        default: {
            const int edge = static_cast<int>(random() % 4);
            exponent = edge < 2 ? edge : 32766 - (edge - 2);
        }
    }
    unsigned __int128 pattern = static_cast<unsigned __int128>(random() % 2) << 15 | exponent;
    pattern <<= wide.fractionBits + (wide.explicitIntegerBit ? 1 : 0);
    if (wide.explicitIntegerBit && exponent != 0)
        pattern |= static_cast<unsigned __int128>(1) << wide.fractionBits;
    return pattern | fraction;
}

template <typename Float>
void CheckPatternsAgainstGlibc(const WideFormat &wide, int count) {
    std::mt19937_64 random(20261216);
    for (int i = 0; i < count; ++i) {
        const unsigned __int128 pattern = RandomPattern(random, wide);
        const std::string hex = Hex(pattern, 2 * wide.bytes);
        ASSERT_EQ(Shown(DecimalFromHex(hex, wide.format)), GlibcPercentF(ValueOf<Float>(pattern)))
            << hex;
    }
}

// A canonical positive pattern and the next value's canonical pattern. On x87 the integer bit
// is part of the significand: a carry out of it moves to the exponent, and the next value
// after the largest subnormal is the smallest normal (exponent 1), not a pseudo-denormal.
Neighbours WideNeighbours(const WideFormat &wide, unsigned __int128 lower) {
    const int storedBits = wide.fractionBits + (wide.explicitIntegerBit ? 1 : 0);
    const unsigned __int128 storedMask = (static_cast<unsigned __int128>(1) << storedBits) - 1;
    const int biased = static_cast<int>(lower >> storedBits);
    const unsigned __int128 implicitBit = static_cast<unsigned __int128>(1) << wide.fractionBits;
    Neighbours pair{};
    pair.lower = lower;
    pair.significand = lower & storedMask;
    if (!wide.explicitIntegerBit && biased != 0) pair.significand |= implicitBit;
    pair.exponent = (biased == 0 ? 1 : biased) - 16383 - wide.fractionBits;
    pair.upper = lower + 1;
    if (wide.explicitIntegerBit && (pair.upper & storedMask) == 0) pair.upper |= implicitBit;
    if (wide.explicitIntegerBit && biased == 0 && (pair.upper & implicitBit) != 0)
        pair.upper += static_cast<unsigned __int128>(1) << storedBits;
    pair.upperIsInfinity = (pair.upper >> storedBits) == 0x7FFF;
    return pair;
}

// Random neighbours (a third of them subnormal or at the range's edges, where the exact midpoint
// has thousands of digits), and the unit in the fortieth significant digit: the twentieth would
// step over neighbours 2^-64 apart.
void CheckWideMidpoints(const WideFormat &wide, int count) {
    std::mt19937_64 random(20261216);
    const int storedBits = wide.fractionBits + (wide.explicitIntegerBit ? 1 : 0);
    const unsigned __int128 signBit = static_cast<unsigned __int128>(1) << (storedBits + 15);
    for (int i = 0; i < count; ++i) {
        CheckMidpoint(wide.format, signBit,
                      WideNeighbours(wide, RandomPattern(random, wide) & ~signBit), 40);
        if (testing::Test::HasFatalFailure()) return;
    }
    // The largest finite value and the overflow threshold above it; the largest subnormal and
    // the smallest normal.
    const unsigned __int128 largest = (static_cast<unsigned __int128>(0x7FFE) << storedBits) |
                                      ((static_cast<unsigned __int128>(1) << storedBits) - 1);
    const unsigned __int128 largestSubnormal =
        (static_cast<unsigned __int128>(1) << wide.fractionBits) - 1;
    for (const unsigned __int128 lower : {largest, largestSubnormal, largest - largest}) {
        CheckMidpoint(wide.format, signBit, WideNeighbours(wide, lower), 40);
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(WideSweep, X87MidpointsBetweenNeighbours) { CheckWideMidpoints(kX87, 200); }

TEST(WideSweep, Binary128MidpointsBetweenNeighbours) { CheckWideMidpoints(kQuad, 200); }

TEST(WideSweep, X87PatternsAgainstGlibcPrintf) {
    CheckPatternsAgainstGlibc<long double>(kX87, 20000);
}

TEST(WideSweep, Binary128PatternsAgainstGlibcStrfromf128) {
    CheckPatternsAgainstGlibc<_Float128>(kQuad, 20000);
}

long double GlibcParse(const std::string &text, long double) {
    return std::strtold(text.c_str(), nullptr);
}
_Float128 GlibcParse(const std::string &text, _Float128) {
    return strtof128(text.c_str(), nullptr);
}
std::string GlibcShortest(long double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, value);
    return buffer;
}
std::string GlibcShortest(_Float128 value, int digits) {
    char buffer[64];
    const std::string format = "%." + std::to_string(digits) + "g";
    strfromf128(buffer, sizeof buffer, format.c_str(), value);
    return buffer;
}

// Random texts, both short (the integer path) and long (MPFR), near 1 and over the whole
// range, then the value's round-trip text back to the same pattern.
template <typename Float>
void CheckDecimalsAgainstGlibc(const WideFormat &wide, int count) {
    std::mt19937_64 random(20261216);
    for (int i = 0; i < count; ++i) {
        const bool nearOne = i % 2 == 0;
        const std::string text =
            nearOne ? RandomDecimal(random, 25, -30, 30) : RandomDecimal(random, 45, -4990, 4935);
        const Float expected = GlibcParse(text, Float{});
        if (__builtin_isinf(expected)) {
            ASSERT_EQ(Shown(HexFromDecimal(text, wide.format)), "<fail>") << text;
            continue;
        }
        const std::string hex = Hex(PatternOf(expected, wide.bytes), 2 * wide.bytes);
        ASSERT_EQ(Shown(HexFromDecimal(text, wide.format)), hex) << text;
        const std::string roundTrip = GlibcShortest(expected, wide.roundTripDigits);
        ASSERT_EQ(Shown(HexFromDecimal(roundTrip, wide.format)), hex) << roundTrip;
    }
}

TEST(WideSweep, X87DecimalsAgainstGlibcStrtold) {
    CheckDecimalsAgainstGlibc<long double>(kX87, 20000);
}

TEST(WideSweep, Binary128DecimalsAgainstGlibcStrtof128) {
    CheckDecimalsAgainstGlibc<_Float128>(kQuad, 20000);
}

}  // namespace
