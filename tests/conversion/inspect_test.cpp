// The inspector's texts and fields, judged by computations independent of the code under test:
// integer arithmetic for binary16, glibc's printf for binary32, binary64 and x87 and its
// strfromf128 for binary128, glibc's nextafter for the neighbours, HexFromDecimal (the decimal
// field's own reading) for whether a text comes back to its pattern.
#include "conversion/inspect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::BitFieldsFromHex;
using conversion::ExactDecimalFromHex;
using conversion::Facts;
using conversion::FlipBitOfHex;
using conversion::Format;
using conversion::HexFloatFromHex;
using conversion::HexFromDecimal;
using conversion::kLongStep;
using conversion::NextDownFromHex;
using conversion::NextUpFromHex;
using conversion::RoundingFromDecimal;
using conversion::ShortestDecimalFromHex;
using conversion::ValueClass;

namespace {

using Bits = unsigned __int128;

#ifdef QORV_EXHAUSTIVE
// With the exhaustive build every 16-bit pattern is visited, both by the bfloat16 exact-decimal
// sweep and by the shortest-decimal sweeps of the two 16-bit formats.
constexpr uint32_t kSixteenBitStride = 1;
#else
// Seven does not divide 0x10000, so the loops that use this stride stop at 7 × 9362 = 65534
// (0xFFFE). The sampled patterns do not repeat a fixed fraction per exponent field.
constexpr uint32_t kSixteenBitStride = 7;
#endif

// Short names for the six formats, used in every table of rows below.
constexpr Format kHalf = Format::Binary16;
constexpr Format kBrain = Format::BFloat16;
constexpr Format kSingle = Format::Binary32;
constexpr Format kDouble = Format::Binary64;
constexpr Format kX87 = Format::X87Extended;
constexpr Format kQuad = Format::Binary128;

// Builds the trace label: the format's name, a space, then the hex text as given. SCOPED_TRACE and
// the streamed failure messages show it, so a failing row names its own format and pattern.
std::string Where(Format format, std::string_view hex) {
    return std::string(Facts(format).name) + " " + std::string(hex);
}

// Writes the low 4 × HexDigits(format) bits as upper-case hex, zero-padded on the left, and drops
// any higher bits. For example, binary16 0x3C00 with four digits gives "3C00".
std::string HexOf(Bits bits, Format format) {
    std::string text(static_cast<size_t>(conversion::HexDigits(format)), '0');
    // Fills from the last character backwards, shifting four bits per step. Testing `i-- > 0` lets
    // the unsigned index reach 0 inside the body without wrapping into it.
    for (size_t i = text.size(); i-- > 0; bits >>= 4) text[i] = "0123456789ABCDEF"[bits & 0xF];
    return text;
}

// The pattern of a value given by its fields; x87 gets the integer bit a canonical value has.
Bits PatternOf(Format format, bool negative, uint32_t field, Bits fraction) {
    // On x87 an explicit integer bit sits between the fraction and the exponent field, so the
    // field lies one place higher.
    const auto &facts = Facts(format);
    const int integerBits = facts.explicitIntegerBit ? 1 : 0;
    Bits bits = fraction;
    // The integer bit is set only for a non-zero field, so zeros and subnormals keep it clear. The
    // all-ones field gets it too, which makes the x87 infinity built at the neighbour test come
    // out as 7FFF8000….
    if (facts.explicitIntegerBit && field != 0) bits |= Bits{1} << facts.fractionBits;
    // For example, binary32 with field 127 and fraction 0 gives 127 << 23 = 0x3F800000, the
    // pattern of one.
    bits |= Bits{field} << (facts.fractionBits + integerBits);
    // The sign is the top bit of the format's total width, whatever the format's position within
    // the 128-bit integer.
    if (negative) bits |= Bits{1} << (conversion::TotalBits(format) - 1);
    return bits;
}

// The all-ones exponent field, for example 255 for binary32's eight exponent bits. Half of it,
// rounded down, is the bias: 255 / 2 = 127.
uint32_t MaxField(Format format) { return (1u << Facts(format).exponentBits) - 1; }
// Covers only the stored fraction bits; the x87 integer bit lies above the mask.
Bits FractionMask(Format format) { return (Bits{1} << Facts(format).fractionBits) - 1; }

// A canonical finite pattern with every exponent field equally likely.
Bits RandomFinite(std::mt19937_64 &random, Format format) {
    // Two 64-bit draws make a 128-bit value, so even binary128's 112 fraction bits are all random
    // before the mask trims them.
    const Bits fraction = (Bits{random()} << 64 | random()) & FractionMask(format);
    // The modulo gives 0 to MaxField − 1, so the all-ones field, and with it infinities and NaNs,
    // is never drawn. Field 0 gives zeros and subnormals.
    const auto field = static_cast<uint32_t>(random() % MaxField(format));
    // The low bit of a third draw chooses the sign.
    return PatternOf(format, random() & 1, field, fraction);
}

// Both signs of: the zeros, the smallest and largest subnormal, the smallest normal, one, the
// largest finite value.
std::vector<Bits> EdgePatterns(Format format) {
    // With fraction 0, the field equal to the bias encodes one: 127 for binary32.
    const uint32_t bias = MaxField(format) / 2;
    std::vector<Bits> patterns;
    // Six patterns per sign, twelve in all, the positive ones first.
    for (bool negative : {false, true}) {
        patterns.push_back(PatternOf(format, negative, 0, 0));
        patterns.push_back(PatternOf(format, negative, 0, 1));
        patterns.push_back(PatternOf(format, negative, 0, FractionMask(format)));
        patterns.push_back(PatternOf(format, negative, 1, 0));
        patterns.push_back(PatternOf(format, negative, bias, 0));
        patterns.push_back(PatternOf(format, negative, MaxField(format) - 1, FractionMask(format)));
    }
    return patterns;
}

// The value's binary exponent when its significand is taken as an integer.
int IntegerSignificandExponent(Format format, Bits pattern) {
    const auto &facts = Facts(format);
    // Skips the fraction and, on x87, the integer bit to reach the exponent field. Masking with
    // MaxField on the next line removes the sign.
    const int shift = facts.fractionBits + (facts.explicitIntegerBit ? 1 : 0);
    const int field = static_cast<int>((pattern >> shift) & MaxField(format));
    // Subnormals (field 0) share the exponent of field 1, hence the max. For example, binary32 one
    // (field 127) gives 127 − 127 − 23 = −23, and 2^23 × 2^−23 = 1. Binary16 0001 gives 1 − 15 −
    // 10 = −24.
    return std::max(field, 1) - static_cast<int>(MaxField(format) / 2) - facts.fractionBits;
}

// Copies the first ten bytes of the 128-bit integer, its low 80 bits on a little-endian target,
// into the long double. Zero-initialising first keeps the remaining bytes of the value fixed.
long double X87Value(Bits pattern) {
    long double value = 0;
    std::memcpy(&value, &pattern, 10);
    return value;
}

// binary128 fills all sixteen bytes, so no initial value is needed.
_Float128 QuadValue(Bits pattern) {
    _Float128 value;
    std::memcpy(&value, &pattern, 16);
    return value;
}

// The inverse of the two readers above: copies the first `bytes` bytes of the value into a zeroed
// integer. Passing ByteCount(format) keeps the bytes beyond the format out of the pattern, such as
// the padding of an x87 long double.
template <typename Value>
Bits PatternOfValue(Value value, int bytes) {
    Bits pattern = 0;
    std::memcpy(&pattern, &value, static_cast<size_t>(bytes));
    return pattern;
}

// A format's value widened exactly to the narrowest C type that holds it.
double DoubleValue(Format format, Bits pattern) {
    // binary64 patterns are reinterpreted directly.
    if (format == kDouble) return std::bit_cast<double>(static_cast<uint64_t>(pattern));
    // A binary32 value widens to double exactly.
    if (format == kSingle) return std::bit_cast<float>(static_cast<uint32_t>(pattern));
    // bfloat16 is the upper half of a binary32 pattern, so shifting it left by 16 gives a float of
    // the same value.
    if (format == kBrain) return std::bit_cast<float>(static_cast<uint32_t>(pattern) << 16);
    const auto half = static_cast<uint32_t>(pattern);
    // binary16 is rebuilt from its fields. The significand gets the implicit 1024 for a non-zero
    // field and is scaled by ldexp, which is exact here. For example, 3C00 has field 15 and gives
    // 1024 × 2^(15 − 15 − 10) = 1.
    const double magnitude = std::ldexp(((half >> 10 & 0x1F) != 0 ? 1024 : 0) + (half & 0x3FF),
                                        IntegerSignificandExponent(kHalf, pattern));
    // Negating after scaling keeps the sign of zero: 8000 yields −0.0.
    return (half & 0x8000) != 0 ? -magnitude : magnitude;
}

// printf-style formatting of the pattern's value by glibc: `conversion` is "f" or "e".
std::string LibcFormatted(Format format, Bits pattern, int precision, char conversion) {
    // Adds room for the integer digits, which stay below 5000 even for the largest x87 and
    // binary128 values (about 1.2e4932), plus sign and point.
    std::vector<char> buffer(static_cast<size_t>(precision) + 5000);
    const std::string spec = "%." + std::to_string(precision) + conversion;
    if (format == kX87) {
        // A long double needs the L length modifier, for example "%.20Lf".
        const std::string longSpec = "%." + std::to_string(precision) + "L" + conversion;
        std::snprintf(buffer.data(), buffer.size(), longSpec.c_str(), X87Value(pattern));
    } else if (format == kQuad) {
        // strfromf128 takes the format without a length modifier, so the plain spec serves here.
        strfromf128(buffer.data(), buffer.size(), spec.c_str(), QuadValue(pattern));
    } else {
        std::snprintf(buffer.data(), buffer.size(), spec.c_str(), DoubleValue(format, pattern));
    }
    // The text ends at the first NUL the formatter wrote.
    return buffer.data();
}

// Puts fixed-point output into the exact-decimal field's style. For example, "1.500000" becomes
// "1.5" and "16777216.000" becomes "16777216". Text without a point is returned as is, so "100"
// keeps its zeros.
std::string TrimmedFixed(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// ---- Classes and bit fields ---------------------------------------------------------------

struct ClassRow {
    // Expected class and NaN payload of one pattern.
    Format format;
    const char *hex;
    ValueClass valueClass;
    // Empty for every class but the two IEEE NaN classes.
    const char *payload;
};

TEST(Inspect, ClassesOfEveryEncoding) {
    // The payload is the fraction without its quiet bit, in whole hex digits. binary32's 22 bits
    // give six digits ("3FFFFF" from FFFFFFFF), binary64's 51 give 13, and x87's 62 give 16.
    const ClassRow rows[] = {
        {kSingle, "00000000", ValueClass::Zero, ""},
        {kSingle, "80000000", ValueClass::Zero, ""},
        {kSingle, "00000001", ValueClass::Subnormal, ""},
        {kSingle, "807FFFFF", ValueClass::Subnormal, ""},
        {kSingle, "00800000", ValueClass::Normal, ""},
        {kSingle, "7F7FFFFF", ValueClass::Normal, ""},
        {kSingle, "7F800000", ValueClass::Infinity, ""},
        {kSingle, "FF800000", ValueClass::Infinity, ""},
        {kSingle, "7FC00000", ValueClass::QuietNaN, "000000"},
        {kSingle, "FFFFFFFF", ValueClass::QuietNaN, "3FFFFF"},
        {kSingle, "7F800001", ValueClass::SignallingNaN, "000001"},
        {kSingle, "7FBFFFFF", ValueClass::SignallingNaN, "3FFFFF"},
        {kDouble, "7FF0000000000001", ValueClass::SignallingNaN, "0000000000001"},
        {kDouble, "7FF8000000000000", ValueClass::QuietNaN, "0000000000000"},
        {kDouble, "000FFFFFFFFFFFFF", ValueClass::Subnormal, ""},
        {kHalf, "7C01", ValueClass::SignallingNaN, "001"},
        {kHalf, "FE00", ValueClass::QuietNaN, "000"},
        {kHalf, "03FF", ValueClass::Subnormal, ""},
        {kBrain, "7F81", ValueClass::SignallingNaN, "01"},
        {kBrain, "7FC0", ValueClass::QuietNaN, "00"},
        {kQuad, "7FFF0000000000000000000000000001", ValueClass::SignallingNaN,
         "0000000000000000000000000001"},
        {kQuad, "7FFF8000000000000000000000000000", ValueClass::QuietNaN,
         "0000000000000000000000000000"},
        // x87: the explicit integer bit decides as much as the exponent field.
        {kX87, "00000000000000000000", ValueClass::Zero, ""},
        {kX87, "00000000000000000001", ValueClass::Subnormal, ""},
        {kX87, "00008000000000000000", ValueClass::PseudoDenormal, ""},
        {kX87, "00018000000000000000", ValueClass::Normal, ""},
        {kX87, "00010000000000000000", ValueClass::Unnormal, ""},
        {kX87, "3FFF0000000000000000", ValueClass::Unnormal, ""},
        {kX87, "7FFF8000000000000000", ValueClass::Infinity, ""},
        {kX87, "7FFF0000000000000000", ValueClass::PseudoInfinity, ""},
        {kX87, "7FFF0000000000000001", ValueClass::PseudoNaN, ""},
        {kX87, "7FFF4000000000000000", ValueClass::PseudoNaN, ""},
        {kX87, "7FFF8000000000000001", ValueClass::SignallingNaN, "0000000000000001"},
        {kX87, "FFFFC000000000000000", ValueClass::QuietNaN, "0000000000000000"},
    };
    for (const ClassRow &row : rows) {
        SCOPED_TRACE(Where(row.format, row.hex));
        const auto fields = BitFieldsFromHex(row.hex, row.format);
        // An ASSERT ends the whole test at the first pattern that fails to parse, so the field
        // checks below never touch an empty optional.
        ASSERT_TRUE(fields);
        // Comparing through ClassName shows readable names in a failure instead of enumerator
        // numbers.
        EXPECT_EQ(conversion::ClassName(fields->valueClass), conversion::ClassName(row.valueClass));
        EXPECT_EQ(fields->payload, row.payload);
        // The first hex digit is 8 or above exactly when the top bit is set. Lower-case a–f also
        // compare above '8'.
        EXPECT_EQ(fields->negative, row.hex[0] >= '8');
    }
}

// Expected text of each bit group and the two exponent readings of one pattern.
struct FieldsRow {
    Format format;
    const char *hex;
    const char *exponentBits;
    // Empty for every format but x87.
    const char *integerBit;
    const char *fractionBits;
    int biased;
    // For field 0 the unbiased exponent is 1 minus the bias (−126 for binary32 00400000). The
    // all-ones field gives field minus bias (255 − 127 = 128).
    int unbiased;
};

TEST(Inspect, BitFieldsAndExponents) {
    // For example, C0490FDB has exponent bits 10000000 = 128, unbiased 1, and its sign is carried
    // only by the pattern, not by these fields.
    const FieldsRow rows[] = {
        {kSingle, "3FC00000", "01111111", "", "10000000000000000000000", 127, 0},
        {kSingle, "C0490FDB", "10000000", "", "10010010000111111011011", 128, 1},
        {kSingle, "00800000", "00000001", "", "00000000000000000000000", 1, -126},
        {kSingle, "00400000", "00000000", "", "10000000000000000000000", 0, -126},
        {kSingle, "7F800000", "11111111", "", "00000000000000000000000", 255, 128},
        {kHalf, "3555", "01101", "", "0101010101", 13, -2},
        {kHalf, "0001", "00000", "", "0000000001", 0, -14},
        {kBrain, "C2F7", "10000101", "", "1110111", 133, 6},
        {kDouble, "3FF8000000000000", "01111111111", "",
         "1000000000000000000000000000000000000000000000000000", 1023, 0},
        {kX87, "3FFFC000000000000001", "011111111111111", "1",
         "100000000000000000000000000000000000000000000000000000000000001", 16383, 0},
        {kX87, "00000000000000000001", "000000000000000", "0",
         "000000000000000000000000000000000000000000000000000000000000001", 0, -16382},
        {kX87, "00008000000000000000", "000000000000000", "1",
         "000000000000000000000000000000000000000000000000000000000000000", 0, -16382},
        {kQuad, "C000A000000000000000000000000003", "100000000000000", "",
         "1010000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000011",
         16384, 1},
    };
    for (const FieldsRow &row : rows) {
        SCOPED_TRACE(Where(row.format, row.hex));
        const auto fields = BitFieldsFromHex(row.hex, row.format);
        ASSERT_TRUE(fields);
        EXPECT_EQ(fields->exponentBits, row.exponentBits);
        EXPECT_EQ(fields->integerBit, row.integerBit);
        EXPECT_EQ(fields->fractionBits, row.fractionBits);
        EXPECT_EQ(fields->biasedExponent, row.biased);
        EXPECT_EQ(fields->unbiasedExponent, row.unbiased);
    }
}

// Wrong lengths, a non-hex digit, an inner space and the empty text must each be refused by all
// seven readers of a pattern.
TEST(Inspect, MalformedHexFailsEverywhere) {
    const std::pair<Format, const char *> rows[] = {
        {kSingle, "3F80000"},
        {kSingle, "3F8000000"},
        {kSingle, "3F80000G"},
        {kSingle, "3F80 000"},
        {kSingle, ""},
        {kHalf, "3C0"},
        {kX87, "3FFF800000000000000"},
        {kQuad, "3FFF000000000000000000000000000X"},
    };
    for (const auto &[format, hex] : rows) {
        SCOPED_TRACE(Where(format, hex));
        EXPECT_FALSE(BitFieldsFromHex(hex, format));
        EXPECT_FALSE(ExactDecimalFromHex(hex, format));
        EXPECT_FALSE(ShortestDecimalFromHex(hex, format));
        EXPECT_FALSE(HexFloatFromHex(hex, format));
        EXPECT_FALSE(NextUpFromHex(hex, format));
        EXPECT_FALSE(NextDownFromHex(hex, format));
        // Bit 0 is a valid index in every format, so here only the text can cause the failure.
        EXPECT_FALSE(FlipBitOfHex(hex, format, 0));
    }
}

// ---- Exact decimal ------------------------------------------------------------------------

struct TextRow {
    Format format;
    const char *hex;
    const char *expected;
};

// Takes any reader with the plain (text, format) signature and checks it against the rows. Shown
// turns the optional result into comparable text.
void ExpectTexts(std::optional<std::string> (*function)(std::string_view, Format),
                 std::initializer_list<TextRow> rows) {
    for (const TextRow &row : rows) {
        SCOPED_TRACE(Where(row.format, row.hex));
        EXPECT_EQ(Shown(function(row.hex, row.format)), row.expected);
    }
}

TEST(ExactDecimal, Rows) {
    // Finite values are written out in full with no trailing zeros. Infinities and NaNs are
    // written as signed words, and lower-case hex reads the same as upper-case.
    ExpectTexts(ExactDecimalFromHex,
                {
                    {kSingle, "3DCCCCCD", "0.100000001490116119384765625"},
                    {kSingle, "3dcccccd", "0.100000001490116119384765625"},
                    {kSingle, "4B800000", "16777216"},
                    {kSingle, "3F800000", "1"},
                    {kSingle, "BFC00000", "-1.5"},
                    {kSingle, "00000000", "0"},
                    {kSingle, "80000000", "-0"},
                    {kSingle, "7F7FFFFF", "340282346638528859811704183484516925440"},
                    {kSingle, "7F800000", "+INF"},
                    {kSingle, "FF800000", "-INF"},
                    {kSingle, "7FC00000", "+NAN"},
                    {kSingle, "FF800001", "-NAN"},
                    {kDouble, "3FB999999999999A",
                     "0.1000000000000000055511151231257827021181583404541015625"},
                    {kHalf, "7BFF", "65504"},
                    {kHalf, "0001", "0.000000059604644775390625"},
                    {kBrain, "3DCD", "0.10009765625"},
                    {kX87, "3FFF8000000000000000", "1"},
                    {kX87, "BFFEC000000000000000", "-0.75"},
                    {kX87, "7FFF0000000000000000", "+NAN"},  // pseudo-infinity
                    {kX87, "BFFF4000000000000000", "-NAN"},  // unnormal
                    {kQuad, "3FFF8000000000000000000000000000", "1.5"},
                });
}

TEST(ExactDecimal, PseudoDenormalHasTheValueOfItsNormalTwin) {
    // Field 0 with the integer bit set: a pseudo-denormal.
    const auto pseudo = ExactDecimalFromHex("00008000000000000001", kX87);
    ASSERT_TRUE(pseudo);
    // Its field-1 twin has the same integer bit and fraction.
    EXPECT_EQ(*pseudo, Shown(ExactDecimalFromHex("00018000000000000001", kX87)));
    // Checks that the text is a small positive number, so the two calls cannot agree on the same
    // wrong text such as a NaN word.
    EXPECT_EQ(pseudo->substr(0, 12), "0.0000000000");
}

// binary16 values are m x 2^e with e >= -24: m x 2^(e+24) x 5^24 is the value x 10^24 as an
// integer, which fits in 128 bits.
std::string Binary16ExactByIntegers(uint32_t pattern) {
    const uint32_t field = pattern >> 10 & 0x1F;
    // The implicit 1024 appears only for non-zero fields. Subnormals use the bare fraction.
    const Bits significand = (field != 0 ? 1024 : 0) + (pattern & 0x3FF);
    // Never negative, since every binary16 exponent here is at least −24.
    const int shift = IntegerSignificandExponent(kHalf, pattern) + 24;
    // The largest case is field 30: shift 29 and a significand below 2^11 give less than 2^40.
    // Times 5^24 (below 2^56) this stays under 2^96, well inside 128 bits.
    Bits scaled = (significand << shift) * 59604644775390625ull;  // 5^24
    std::string digits;
    // The do–while yields the digit "0" for a zero value instead of an empty string.
    do {
        digits.insert(digits.begin(), char('0' + static_cast<int>(scaled % 10)));
        scaled /= 10;
    } while (scaled != 0);
    // Pads to at least 25 digits so a digit stands before the 24 decimals. For 0001 the integer
    // 5^24 = 59604644775390625 has 17 digits, and eight zeros in front give
    // "0.000000059604644775390625".
    digits.insert(0, std::string(25 - std::min<size_t>(25, digits.size()), '0'));
    // The point goes 24 places from the end because the integer is the value times 10^24.
    digits.insert(digits.size() - 24, ".");
    // The sign is added after trimming, so negative zero becomes "-0": "0.000…0" trims to "0".
    return ((pattern & 0x8000) != 0 ? "-" : "") + TrimmedFixed(digits);
}

TEST(ExactDecimal, EveryBinary16PatternAgainstIntegerArithmetic) {
    // This sweep ignores the stride and visits all 65536 patterns.
    for (uint32_t pattern = 0; pattern < 0x10000; ++pattern) {
        if ((pattern & 0x7C00) == 0x7C00) continue;  // infinities and NaNs: their words, above
        const std::string hex = HexOf(pattern, kHalf);
        // ASSERT_EQ stops at the first mismatch rather than reporting thousands.
        ASSERT_EQ(Shown(ExactDecimalFromHex(hex, kHalf)), Binary16ExactByIntegers(pattern))
            << Where(kHalf, hex);
    }
}

TEST(ExactDecimal, BFloat16PatternsAgainstPrintf) {
    // The smallest bfloat16 subnormal is 2^−133, with 133 decimal places, so 160 printed places
    // always hold the whole value before trimming.
    for (uint32_t pattern = 0; pattern < 0x10000; pattern += kSixteenBitStride) {
        // The all-ones exponent field of bfloat16, infinities and NaNs, is skipped.
        if ((pattern & 0x7F80) == 0x7F80) continue;
        const std::string hex = HexOf(pattern, kBrain);
        ASSERT_EQ(Shown(ExactDecimalFromHex(hex, kBrain)),
                  TrimmedFixed(LibcFormatted(kBrain, pattern, 160, 'f')))
            << Where(kBrain, hex);
    }
}

// glibc prints the exact binary value: with as many decimals as the value has binary places
// (or the 1100 that cover every binary32 and binary64 value) the text is complete.
void ExactAgainstLibc(Format format, int samples, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Bits> patterns = EdgePatterns(format);
    // The edge patterns come first, then the random draws.
    for (int i = 0; i < samples; ++i) patterns.push_back(RandomFinite(random, format));
    for (Bits pattern : patterns) {
        // 2^−k has exactly k decimal places, so the count of binary places below the units is the
        // count of decimals needed. Values with a non-negative exponent need none.
        const int places = std::max(0, -IntegerSignificandExponent(format, pattern));
        // x87 and binary128 need up to about 16500 places for their smallest values, so they print
        // exactly as many as each value has. The buffer grows with the precision.
        const int precision = format == kSingle || format == kDouble ? 1100 : places;
        const std::string hex = HexOf(pattern, format);
        ASSERT_EQ(Shown(ExactDecimalFromHex(hex, format)),
                  TrimmedFixed(LibcFormatted(format, pattern, precision, 'f')))
            << Where(format, hex);
    }
}

// Fixed seeds make every run draw the same patterns. The two wide formats take fewer samples
// because each needs thousands of printed places.
TEST(ExactDecimal, RandomBinary32AgainstPrintf) { ExactAgainstLibc(kSingle, 10000, 1001); }
TEST(ExactDecimal, RandomBinary64AgainstPrintf) { ExactAgainstLibc(kDouble, 10000, 1002); }
TEST(ExactDecimal, RandomX87AgainstPrintf) { ExactAgainstLibc(kX87, 150, 1003); }
TEST(ExactDecimal, RandomBinary128AgainstStrfromf128) { ExactAgainstLibc(kQuad, 150, 1004); }

// ---- Shortest decimal ---------------------------------------------------------------------

TEST(ShortestDecimal, Rows) {
    // The exponent letter is an upper-case E, with no plus sign and no leading zeros.
    ExpectTexts(ShortestDecimalFromHex,
                {
                    {kSingle, "3DCCCCCD", "0.1"},
                    {kSingle, "BDCCCCCD", "-0.1"},
                    {kSingle, "00000001", "1E-45"},
                    {kSingle, "447A0000", "1E3"},  // "1000" is longer
                    {kSingle, "42C80000", "100"},  // as long as "1E2": fixed
                    {kSingle, "4B800000", "16777216"},
                    {kSingle, "7F7FFFFF", "3.4028235E38"},
                    {kSingle, "00800000", "1.1754944E-38"},
                    {kSingle, "3F800000", "1"},
                    {kSingle, "00000000", "0"},
                    {kSingle, "80000000", "-0"},
                    {kSingle, "3C23D70A", "0.01"},  // as long as "1E-2": fixed
                    {kSingle, "3A83126F", "1E-3"},
                    {kSingle, "7F800000", "+INF"},
                    {kSingle, "FFC00000", "-NAN"},
                    {kSingle, "7F800001", "+NAN"},
                    {kDouble, "3FB999999999999A", "0.1"},
                    {kDouble, "0000000000000001", "5E-324"},
                    {kDouble, "000FFFFFFFFFFFFF", "2.225073858507201E-308"},
                    {kDouble, "7FEFFFFFFFFFFFFF", "1.7976931348623157E308"},
                    {kDouble, "44B52D02C7E14AF6", "1E23"},
                    {kDouble, "3FD5555555555555", "0.3333333333333333"},
                    {kHalf, "2E66", "0.1"},
                    {kHalf, "0001", "6E-8"},
                    {kHalf, "7BFF", "65500"},
                    {kHalf, "FC00", "-INF"},
                    {kBrain, "3DCD", "0.1"},
                    {kBrain, "7F7F", "3.39E38"},
                    {kX87, "3FFBCCCCCCCCCCCCCCCD", "0.1"},
                    {kX87, "00000000000000000001", "4E-4951"},
                    {kX87, "3FFF0000000000000000", "+NAN"},  // unnormal
                    {kQuad, "3FFB999999999999999999999999999A", "0.1"},
                    {kQuad, "00000000000000000000000000000001", "6E-4966"},
                });
}

// The binary32 digits that round-trip through binary32 alone, "7.038531E-26", read back through
// binary64 as the next pattern up: the decimal field needs one digit more.
TEST(ShortestDecimal, Binary32ReadThroughBinary64NeedsAnotherDigit) {
    // The float whose std::to_chars digits are checked just below.
    const float value = std::bit_cast<float>(0x15AE43FDu);
    char buffer[32];
    // Without a format, to_chars gives the shortest text that reads back as this float.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string binary32Shortest(buffer, end.ptr);
    EXPECT_EQ(binary32Shortest, "7.038531e-26");
    // Reading those digits through the decimal field lands one pattern up.
    EXPECT_EQ(Shown(HexFromDecimal(binary32Shortest, kSingle)), "15AE43FE");
    // The field's own shortest text has the eighth digit that pins the pattern.
    EXPECT_EQ(Shown(ShortestDecimalFromHex("15AE43FD", kSingle)), "7.0385307E-26");
}

// A decimal with n significant digits, as digits and the decimal exponent of the first one.
struct Scientific {
    // The significant digits with no point, for example "15" for 1.5E3.
    std::string digits;
    // The power of ten of the first digit: 3 in that example.
    int exponent;
};

// glibc's rounding of the value to n significant digits (nearest, ties to even).
Scientific LibcRounded(Format format, Bits pattern, int n) {
    // n − 1 decimals in "%e" give exactly n significant digits.
    std::string text = LibcFormatted(format, pattern, n - 1, 'e');
    // The sign is dropped here and restored by TextOf from the pattern's own sign bit.
    if (text[0] == '-') text.erase(0, 1);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    // With n = 1 "%.0e" prints no point, for example "1e+03", so only longer texts have one to
    // remove.
    if (digits.size() > 1) digits.erase(1, 1);  // the point
    // atoi reads the signed exponent after the 'e', for example "+03" as 3 and "-26" as −26.
    return {digits, std::atoi(text.c_str() + e + 1)};
}

// The n-digit decimal one unit in the last digit above or below.
Scientific Neighbour(Scientific s, int delta) {
    std::string &d = s.digits;
    size_t i = d.size();
    if (delta > 0) {
        while (i-- > 0 && d[i] == '9') d[i] = '0';
        // Every digit was 9 and the index wrapped. For example, 999E2 + 1 becomes 1000, then drops
        // its last digit to keep n digits and becomes 100E3.
        if (i == SIZE_MAX) {
            d.insert(0, "1");
            d.pop_back();
            ++s.exponent;
        } else {
            ++d[i];
        }
    } else {
        while (i-- > 0 && d[i] == '0') d[i] = '9';
        --d[i];
        if (d[0] == '0') {  // 1000 - 1 = 0999: the decade below, 9999
            // Dropping the leading 0 and appending a 9 keeps n digits: 1000E3 − 1 becomes 999.9,
            // written as 9999E2.
            d.erase(0, 1);
            d.push_back('9');
            --s.exponent;
        }
    }
    return s;
}

// Rebuilds a text the decimal field reads: {"15", 3} becomes "1.5E3", and a single digit gets no
// point.
std::string TextOf(bool negative, const Scientific &s) {
    std::string text = negative ? "-" : "";
    text += s.digits[0];
    if (s.digits.size() > 1) text += "." + s.digits.substr(1);
    return text + "E" + std::to_string(s.exponent);
}

// Any text -> its digits without leading or trailing zeros and the exponent of the first one.
Scientific ScientificOf(std::string text) {
    if (text[0] == '-') text.erase(0, 1);
    int exponent = 0;
    // Removes an optional E suffix and keeps its value to add to below.
    if (const size_t e = text.find('E'); e != std::string::npos) {
        exponent = std::atoi(text.c_str() + e + 1);
        text.resize(e);
    }
    size_t point = text.find('.');
    // A text without a point has it after its last digit.
    if (point == std::string::npos) point = text.size();
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    const size_t first = text.find_first_not_of('0');
    // Shifts the exponent to the first non-zero digit. "0.01" becomes "001" with the point at 1
    // and the first non-zero at 2, giving 1 − 2 − 1 = −2. "100" gives 3 − 0 − 1 = 2.
    exponent += static_cast<int>(point) - static_cast<int>(first) - 1;
    text = text.substr(first);
    // Trailing zeros go too, so "1000" and "1E3" both become {"1", 3}.
    text.erase(text.find_last_not_of('0') + 1);
    return {text, exponent};
}

// The shortest text by brute force: for n = 1, 2, ... digits try glibc's n-digit rounding of
// the value and the n-digit texts either side of it, the only ones that can be the nearest n-digit
// text below or above; the first n where one reads back is the shortest, and of those the
// rounded one is the nearest.
void ExpectShortest(Format format, Bits pattern) {
    const std::string hex = HexOf(pattern, format);
    SCOPED_TRACE(Where(format, hex));
    const auto shortest = ShortestDecimalFromHex(hex, format);
    ASSERT_TRUE(shortest);
    // The sign from the pattern's top bit, whatever the format's width.
    const bool negative = (pattern >> (conversion::TotalBits(format) - 1)) != 0;
    // A zero has no significant digits to search, so only its signed text is checked.
    if (BitFieldsFromHex(hex, format)->valueClass == ValueClass::Zero) {
        EXPECT_EQ(*shortest, negative ? "-0" : "0");
        return;
    }
    // The text under test must read back to its own pattern before any shorter text is searched
    // for.
    EXPECT_EQ(Shown(HexFromDecimal(*shortest, format)), hex) << *shortest;
    // Whether a candidate, given the pattern's sign, reads back as exactly this pattern.
    const auto readsBack = [&](const Scientific &s) {
        return HexFromDecimal(TextOf(negative, s), format) == hex;
    };
    for (int n = 1; n <= 40; ++n) {
        const Scientific rounded = LibcRounded(format, pattern, n);
        // The rounded text is tried first, so when it reads back it wins as the nearest. Otherwise
        // the neighbour below is tried before the one above.
        const Scientific candidates[] = {rounded, Neighbour(rounded, -1), Neighbour(rounded, +1)};
        for (const Scientific &candidate : candidates) {
            if (!readsBack(candidate)) continue;
            // Normalising both sides makes trailing zeros and fixed against E notation irrelevant.
            const Scientific expected = ScientificOf(TextOf(false, candidate));
            const Scientific got = ScientificOf(*shortest);
            EXPECT_EQ(got.digits, expected.digits) << *shortest << " at " << n << " digits";
            EXPECT_EQ(got.exponent, expected.exponent) << *shortest;
            // The first n with a candidate that reads back decides; longer texts are not checked.
            return;
        }
    }
    // Reached only when no candidate up to 40 digits read back.
    ADD_FAILURE() << "no text of up to 40 digits reads back";
}

void ShortestSweep(Format format, int samples, uint64_t seed) {
    std::mt19937_64 random(seed);
    // The twelve edge patterns come first, then the random draws.
    for (Bits pattern : EdgePatterns(format)) ExpectShortest(format, pattern);
    for (int i = 0; i < samples; ++i) ExpectShortest(format, RandomFinite(random, format));
}

// Every seventh finite pattern of the two 16-bit formats (every one with QORV_EXHAUSTIVE), which
// gives every exponent field about a seventh of its fractions.
void ShortestOf16BitPatterns(Format format) {
    // The loop steps by the shared stride.
    for (uint32_t pattern = 0; pattern < 0x10000; pattern += kSixteenBitStride)
        if ((pattern >> Facts(format).fractionBits & MaxField(format)) != MaxField(format))
            ExpectShortest(format, pattern);
}

TEST(ShortestDecimal, Binary16ReadsBackAndNothingShorterDoes) { ShortestOf16BitPatterns(kHalf); }
TEST(ShortestDecimal, BFloat16ReadsBackAndNothingShorterDoes) { ShortestOf16BitPatterns(kBrain); }
TEST(ShortestDecimal, Binary32ReadsBackAndNothingShorterDoes) {
    ShortestSweep(kSingle, 3000, 2001);
}
TEST(ShortestDecimal, Binary64ReadsBackAndNothingShorterDoes) {
    ShortestSweep(kDouble, 3000, 2002);
}
TEST(ShortestDecimal, X87ReadsBackAndNothingShorterDoes) { ShortestSweep(kX87, 300, 2006); }
TEST(ShortestDecimal, Binary128ReadsBackAndNothingShorterDoes) { ShortestSweep(kQuad, 300, 2007); }

// A pseudo-denormal's value is only ever written as its normal twin, so its text is the twin's.
TEST(ShortestDecimal, PseudoDenormalReadsBackAsItsNormalTwin) {
    const auto pseudo = ShortestDecimalFromHex("00008000000000000001", kX87);
    ASSERT_TRUE(pseudo);
    EXPECT_EQ(*pseudo, Shown(ShortestDecimalFromHex("00018000000000000001", kX87)));
    // The text reads back as the twin, never as the pseudo-denormal pattern itself.
    EXPECT_EQ(Shown(HexFromDecimal(*pseudo, kX87)), "00018000000000000001");
}

// libstdc++'s shortest binary64 digits (nearest of the shortest) are an oracle of their own.
TEST(ShortestDecimal, Binary64AgreesWithToChars) {
    std::mt19937_64 random(2003);
    for (int i = 0; i < 10000; ++i) {
        // The random draw fits the 64-bit binary64 pattern.
        const uint64_t pattern = static_cast<uint64_t>(RandomFinite(random, kDouble));
        char buffer[40];
        // In scientific form, to_chars writes the shortest digits that read back, and the nearest
        // of those.
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<double>(pattern),
                          std::chars_format::scientific);
        // to_chars writes a lower-case 'e', which is replaced with 'E' so ScientificOf finds the
        // exponent.
        const Scientific expected = ScientificOf(
            std::string(buffer, end.ptr)
                .replace(static_cast<size_t>(std::find(buffer, end.ptr, 'e') - buffer), 1, "E"));
        const std::string hex = HexOf(pattern, kDouble);
        const Scientific got = ScientificOf(Shown(ShortestDecimalFromHex(hex, kDouble)));
        // Digits and exponent are compared after normalising, so the field's choice of fixed or E
        // notation does not matter.
        ASSERT_EQ(got.digits, expected.digits) << hex;
        ASSERT_EQ(got.exponent, expected.exponent) << hex;
    }
}

// ---- Hex-float ------------------------------------------------------------------------------

TEST(HexFloat, Rows) {
    // Fraction digits come in whole nibbles with trailing zeros dropped. The x87 fraction's 63
    // bits and binary32's 23 get a zero bit appended, so the lowest bit shows as 2 in the last
    // digit. Subnormals keep the minimum exponent with a leading 0.
    ExpectTexts(
        HexFloatFromHex,
        {
            {kSingle, "40400000", "0x1.8p+1"},
            {kSingle, "3F800000", "0x1p+0"},
            {kSingle, "BDCCCCCD", "-0x1.99999ap-4"},
            {kSingle, "00000001", "0x0.000002p-126"},
            {kSingle, "00400000", "0x0.8p-126"},
            {kSingle, "00800000", "0x1p-126"},
            {kSingle, "7F7FFFFF", "0x1.fffffep+127"},
            {kSingle, "00000000", "0x0p+0"},
            {kSingle, "80000000", "-0x0p+0"},
            {kSingle, "FF800000", "-INF"},
            {kSingle, "7FC00000", "+NAN"},
            {kHalf, "3C00", "0x1p+0"},
            {kHalf, "0001", "0x0.004p-14"},
            {kHalf, "7BFF", "0x1.ffcp+15"},
            {kBrain, "0001", "0x0.02p-126"},
            {kBrain, "3FC0", "0x1.8p+0"},
            {kDouble, "0000000000000001", "0x0.0000000000001p-1022"},
            {kX87, "3FFF8000000000000000", "0x1p+0"},
            {kX87, "3FFFC000000000000001", "0x1.8000000000000002p+0"},
            {kX87, "00000000000000000001", "0x0.0000000000000002p-16382"},
            {kX87, "00008000000000000000", "0x1p-16382"},  // pseudo-denormal
            {kX87, "3FFF4000000000000000", "+NAN"},        // unnormal
            {kQuad, "3FFF8000000000000000000000000000", "0x1.8p+0"},
            {kQuad, "00000000000000000000000000000001", "0x0.0000000000000000000000000001p-16382"},
        });
}

// glibc's "%a" writes binary64 the same way (subnormals with exponent -1022), and binary32
// normals widened to binary64 keep their digits.
TEST(HexFloat, AgreesWithPrintfA) {
    std::mt19937_64 random(3001);
    for (Format format : {kSingle, kDouble}) {
        for (int i = 0; i < 5000; ++i) {
            const Bits pattern = RandomFinite(random, format);
            const std::string hex = HexOf(pattern, format);
            const auto fields = BitFieldsFromHex(hex, format);
            // A widened binary32 subnormal is a binary64 normal, which "%a" writes with a leading
            // 1 and another exponent.
            if (format == kSingle && fields->valueClass == ValueClass::Subnormal) continue;
            char buffer[64];
            // For binary32 normals the widened double has the same leading 1, fraction digits and
            // exponent.
            std::snprintf(buffer, sizeof buffer, "%a", DoubleValue(format, pattern));
            ASSERT_EQ(Shown(HexFloatFromHex(hex, format)), buffer) << Where(format, hex);
        }
    }
}

// ---- Neighbours ---------------------------------------------------------------------------

struct StepRow {
    // One starting pattern, a step count, and the patterns expected up and down.
    Format format;
    const char *hex;
    uint64_t steps;
    const char *up;
    // "<fail>" where no neighbour exists.
    const char *down;
};

TEST(NextPattern, ZerosBoundariesAndInfinities) {
    // Both zeros step up to the smallest positive subnormal and down to the smallest negative one.
    // NaNs, a step count of 0 and steps beyond an infinity fail. Long steps move by 0x10000
    // patterns, and the largest count saturates at the infinities.
    const StepRow rows[] = {
        {kSingle, "3F800000", 1, "3F800001", "3F7FFFFF"},
        {kSingle, "00000000", 1, "00000001", "80000001"},
        {kSingle, "80000000", 1, "00000001", "80000001"},
        {kSingle, "00000001", 1, "00000002", "00000000"},
        {kSingle, "80000001", 1, "80000000", "80000002"},
        {kSingle, "007FFFFF", 1, "00800000", "007FFFFE"},
        {kSingle, "00800000", 1, "00800001", "007FFFFF"},
        {kSingle, "807FFFFF", 1, "807FFFFE", "80800000"},
        {kSingle, "7F7FFFFF", 1, "7F800000", "7F7FFFFE"},
        {kSingle, "FF7FFFFF", 1, "FF7FFFFE", "FF800000"},
        {kSingle, "7F800000", 1, "<fail>", "7F7FFFFF"},
        {kSingle, "FF800000", 1, "FF7FFFFF", "<fail>"},
        {kSingle, "7FC00000", 1, "<fail>", "<fail>"},
        {kSingle, "7F800001", 1, "<fail>", "<fail>"},
        {kSingle, "3F800000", 0, "<fail>", "<fail>"},
        {kHalf, "7BFF", 1, "7C00", "7BFE"},
        {kHalf, "03FF", 1, "0400", "03FE"},
        {kHalf, "8000", 1, "0001", "8001"},
        {kBrain, "7F7F", 1, "7F80", "7F7E"},
        {kDouble, "000FFFFFFFFFFFFF", 1, "0010000000000000", "000FFFFFFFFFFFFE"},
        {kDouble, "7FEFFFFFFFFFFFFF", 1, "7FF0000000000000", "7FEFFFFFFFFFFFFE"},
        // x87: the integer bit follows the exponent field; from a pseudo-denormal the steps
        // start at its normal twin; the encodings that are not numbers have no neighbours.
        {kX87, "00007FFFFFFFFFFFFFFF", 1, "00018000000000000000", "00007FFFFFFFFFFFFFFE"},
        {kX87, "00018000000000000000", 1, "00018000000000000001", "00007FFFFFFFFFFFFFFF"},
        {kX87, "00008000000000000000", 1, "00018000000000000001", "00007FFFFFFFFFFFFFFF"},
        {kX87, "7FFEFFFFFFFFFFFFFFFF", 1, "7FFF8000000000000000", "7FFEFFFFFFFFFFFFFFFE"},
        {kX87, "7FFF8000000000000000", 1, "<fail>", "7FFEFFFFFFFFFFFFFFFF"},
        {kX87, "80000000000000000000", 1, "00000000000000000001", "80000000000000000001"},
        {kX87, "3FFF0000000000000000", 1, "<fail>", "<fail>"},
        {kX87, "7FFF0000000000000000", 1, "<fail>", "<fail>"},
        {kQuad, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", 1, "7FFF0000000000000000000000000000",
         "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFE"},
        {kQuad, "80000000000000000000000000000000", 1, "00000000000000000000000000000001",
         "80000000000000000000000000000001"},
        // Long steps: through zero as single steps would go (one stop at the zero of the
        // starting side), and stopping at the infinities.
        {kSingle, "3F800000", kLongStep, "3F810000", "3F7F0000"},
        {kSingle, "00008000", kLongStep, "00018000", "80008000"},
        {kSingle, "00010000", kLongStep, "00020000", "00000000"},
        {kSingle, "80010000", kLongStep, "80000000", "80020000"},
        {kSingle, "7F7F0001", kLongStep, "7F800000", "7F7E0001"},
        {kSingle, "FF7FFFFF", kLongStep, "FF7EFFFF", "FF800000"},
        {kHalf, "0000", kLongStep, "7C00", "FC00"},
        {kHalf, "FC00", kLongStep, "7C00", "<fail>"},
        {kX87, "00018000000000000000", kLongStep, "00018000000000010000", "00007FFFFFFFFFFF0000"},
        {kSingle, "3F800000", ~uint64_t{0}, "7F800000", "FF800000"},
    };
    // Each row checks both directions with its own step count.
    for (const StepRow &row : rows) {
        SCOPED_TRACE(Where(row.format, row.hex) + " by " + std::to_string(row.steps));
        // Shown writes a failed step as "<fail>", the text the rows use.
        EXPECT_EQ(Shown(NextUpFromHex(row.hex, row.format, row.steps)), row.up);
        EXPECT_EQ(Shown(NextDownFromHex(row.hex, row.format, row.steps)), row.down);
    }
}

// glibc's nextafter in the formats C has types for.
template <typename Value, typename NextAfter>
void NeighboursAgainstNextafter(Format format, NextAfter nextafter, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Bits> patterns = EdgePatterns(format);
    for (int i = 0; i < 5000; ++i) patterns.push_back(RandomFinite(random, format));
    const int bytes = conversion::ByteCount(format);
    Value infinity;
    // For x87, PatternOf sets the integer bit, giving the canonical infinity 7FFF8000….
    const Bits infinityPattern = PatternOf(format, false, MaxField(format), 0);
    std::memcpy(&infinity, &infinityPattern, sizeof infinity);
    for (Bits pattern : patterns) {
        const std::string hex = HexOf(pattern, format);
        Value value;
        // For x87 this copies sixteen bytes, of which the six above the ten-byte encoding are
        // zero.
        std::memcpy(&value, &pattern, sizeof value);
        // nextafter toward +∞ is the next pattern up. PatternOfValue keeps only the format's
        // bytes, so the x87 padding does not reach the comparison.
        ASSERT_EQ(Shown(NextUpFromHex(hex, format)),
                  HexOf(PatternOfValue(nextafter(value, infinity), bytes), format))
            << Where(format, hex);
        // Toward −∞ gives the next pattern down.
        ASSERT_EQ(Shown(NextDownFromHex(hex, format)),
                  HexOf(PatternOfValue(nextafter(value, -infinity), bytes), format))
            << Where(format, hex);
    }
}

TEST(NextPattern, AgreesWithNextafter) {
    // Each C function is wrapped in a lambda so the template gets one callable type per format.
    NeighboursAgainstNextafter<float>(
        kSingle, [](float x, float y) { return nextafterf(x, y); }, 4001);
    NeighboursAgainstNextafter<double>(
        kDouble, [](double x, double y) { return nextafter(x, y); }, 4002);
    NeighboursAgainstNextafter<long double>(
        kX87, [](long double x, long double y) { return nextafterl(x, y); }, 4003);
    NeighboursAgainstNextafter<_Float128>(
        kQuad, [](_Float128 x, _Float128 y) { return nextafterf128(x, y); }, 4004);
}

// ---- Bits -----------------------------------------------------------------------------------

TEST(FlipBit, EveryGroupAndTheEnds) {
    // One bit to flip, counted from the least significant bit 0, and the expected pattern.
    struct Row {
        Format format;
        const char *hex;
        int bit;
        const char *expected;
    };
    // Bit 63 of x87 is its integer bit: flipping it turns 3FFF8000… into 3FFF0000…. Indexes below
    // 0 or at TotalBits fail.
    const Row rows[] = {
        {kSingle, "3F800000", 31, "BF800000"},
        {kSingle, "3F800000", 23, "3F000000"},
        {kSingle, "3F800000", 0, "3F800001"},
        {kSingle, "3f800000", 22, "3FC00000"},
        {kSingle, "3F800000", 32, "<fail>"},
        {kSingle, "3F800000", -1, "<fail>"},
        {kHalf, "3C00", 15, "BC00"},
        {kX87, "3FFF8000000000000000", 63, "3FFF0000000000000000"},
        {kX87, "3FFF8000000000000000", 79, "BFFF8000000000000000"},
        {kX87, "3FFF8000000000000000", 80, "<fail>"},
        {kQuad, "00000000000000000000000000000000", 127, "80000000000000000000000000000000"},
        {kQuad, "00000000000000000000000000000000", 112, "00010000000000000000000000000000"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(Where(row.format, row.hex) + " bit " + std::to_string(row.bit));
        EXPECT_EQ(Shown(FlipBitOfHex(row.hex, row.format, row.bit)), row.expected);
    }
}

// ---- Stored minus typed -------------------------------------------------------------------

TEST(Rounding, StoredMinusTyped) {
    // A typed decimal, the format it is stored in, the decimal separator the reader accepts, and
    // the stored value minus the typed one.
    struct Row {
        std::string text;
        Format format;
        const char *separator;
        const char *expected;  // "exact", "<fail>" or the difference
    };
    // Differences worked out with exact rational arithmetic outside this program.
    const Row rows[] = {
        {"0.1", kSingle, ".", "+1.4901161E-9"},
        {"-0.1", kSingle, ".", "-1.4901161E-9"},
        {" 1e-1 ", kSingle, ".", "+1.4901161E-9"},
        {"0,1", kSingle, ",", "+1.4901161E-9"},
        {"0.1", kDouble, ".", "+5.5511151E-18"},
        {"0.5", kSingle, ".", "exact"},
        {"-0", kSingle, ".", "exact"},
        {"-.", kSingle, ".", "exact"},
        {"000.2500e+0001", kSingle, ".", "exact"},
        {"16777217", kSingle, ".", "-1"},
        {"16777217.5", kSingle, ".", "+0.5"},
        {"123456789", kSingle, ".", "+3"},
        {"1E23", kDouble, ".", "-8388608"},
        {"1E-50", kSingle, ".", "-1E-50"},
        {"-1E-50", kSingle, ".", "+1E-50"},
        {"1E-45", kSingle, ".", "+4.0129846E-46"},
        // Through binary64 to binary32: stored 1, typed 1 + 5.96046448E-8.
        {"1.0000000596046448", kSingle, ".", "-5.9604645E-8"},
        // Ties at the eighth digit go to the even digit: 1.00000005E-20 and 1.00000015E-20.
        {"0.9999999999999999999899999995", kDouble, ".", "+1E-20"},
        {"0.9999999999999999999899999985", kDouble, ".", "+1.0000002E-20"},
        {"0.1", kHalf, ".", "-2.4414062E-5"},  // -2.44140625E-5: a tie, to the even 2
        {"0.1", kBrain, ".", "+9.765625E-5"},
        {"0.1", kX87, ".", "+1.3552527E-21"},
        {"0.1", kQuad, ".", "+4.8148249E-36"},
        {"65504", kHalf, ".", "exact"},
        // Exponents far beyond every format: stored as 0, typed as written.
        {"1E-5000", kDouble, ".", "-1E-5000"},
        {"-1E-999999999999", kQuad, ".", "+1E-999999999999"},
        {"0." + std::string(6000, '0') + "1E6001", kSingle, ".", "exact"},
        {"1E39", kSingle, ".", "<fail>"},
        {"abc", kDouble, ".", "<fail>"},
        {"0.1", kSingle, ",", "<fail>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(Where(row.format, row.text) + " separator " + row.separator);
        const auto rounding = RoundingFromDecimal(row.text, row.format, row.separator);
        // Failure, exactness and a difference are mutually exclusive, so one text stands for the
        // outcome.
        const std::string got = !rounding         ? "<fail>"
                                : rounding->exact ? "exact"
                                                  : rounding->difference;
        EXPECT_EQ(got, row.expected);
        // An exact rounding must also leave the difference text empty.
        if (rounding && rounding->exact) {
            EXPECT_EQ(rounding->difference, "");
        }
    }
}

}  // namespace
