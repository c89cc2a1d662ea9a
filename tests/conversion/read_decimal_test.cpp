// ReadDecimal: the two grammars and their partial texts, the reasons for no pattern, the
// number words, C99 hex floats (checked against glibc's strtof/strtod/strtold/strtof128), huge
// exponents, the too-large boundary of every format, and LargestFiniteText.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/inspect.h"
#include "test_util.h"

using conversion::DecimalFailure;
using conversion::DecimalGrammar;
using conversion::DecimalOptions;
using conversion::DecimalReading;
using conversion::Format;
using conversion::ReadDecimal;

namespace {

constexpr auto kHalf = Format::Binary16;
constexpr auto kBrain = Format::BFloat16;
constexpr auto kSingle = Format::Binary32;
constexpr auto kDouble = Format::Binary64;
constexpr auto kX87 = Format::X87Extended;
constexpr auto kQuad = Format::Binary128;
constexpr Format kAllFormats[] = {kHalf, kBrain, kSingle, kDouble, kX87, kQuad};

constexpr auto kTyping = DecimalGrammar::Typing;
constexpr auto kStrict = DecimalGrammar::Strict;

// The reading as one text: the hex digits, or the failure's name in angle brackets.
std::string Outcome(const DecimalReading &reading) {
    switch (reading.failure) {
        case DecimalFailure::None:
            return reading.hex;
        case DecimalFailure::Incomplete:
            return "<Incomplete>";
        case DecimalFailure::NotANumber:
            return "<NotANumber>";
        case DecimalFailure::TooLarge:
            return "<TooLarge>";
        case DecimalFailure::NoInfinity:
            return "<NoInfinity>";
        case DecimalFailure::NoNaN:
            return "<NoNaN>";
        case DecimalFailure::NotPositive:
            return "<NotPositive>";
    }
    return "<?>";
}

std::string Name(Format format) { return std::string(conversion::Facts(format).name); }

std::string Read(const std::string &text, Format format, DecimalGrammar grammar = kTyping,
                 std::string_view separator = ".") {
    const DecimalReading reading = ReadDecimal(text, format, DecimalOptions{separator, grammar});
    // A failure never carries digits, a reading always the format's count.
    if (reading.Read())
        EXPECT_EQ(reading.hex.size(), static_cast<size_t>(conversion::HexDigits(format)));
    else
        EXPECT_EQ(reading.hex, "");
    return Outcome(reading);
}

// One text read with both grammars.
struct GrammarRow {
    const char *text;
    const char *typing;
    const char *strict;
};

void CheckGrammarRows(std::initializer_list<GrammarRow> rows, Format format,
                      std::string_view separator = ".") {
    for (const GrammarRow &row : rows) {
        SCOPED_TRACE(std::string("text \"") + row.text + "\" in " + Name(format) +
                     ", separator \"" + std::string(separator) + "\"");
        EXPECT_EQ(Read(row.text, format, kTyping, separator), row.typing);
        EXPECT_EQ(Read(row.text, format, kStrict, separator), row.strict);
    }
}

struct Row {
    const char *text;
    Format format;
    const char *expected;
};

// Rows read alike by both grammars.
void CheckRows(std::initializer_list<Row> rows) {
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string("text \"") + row.text + "\" in " + Name(row.format));
        EXPECT_EQ(Read(row.text, row.format, kTyping), row.expected);
        EXPECT_EQ(Read(row.text, row.format, kStrict), row.expected);
    }
}

// ---- The grammars ---------------------------------------------------------------------------

TEST(ReadDecimalGrammar, PartialTextsTypingKeepsStrictRefuses) {
    CheckGrammarRows(
        {
            {"", "<Incomplete>", "<NotANumber>"},
            {"   ", "<Incomplete>", "<NotANumber>"},
            {"-", "<Incomplete>", "<NotANumber>"},
            {"+", "<Incomplete>", "<NotANumber>"},
            {"  -", "<Incomplete>", "<NotANumber>"},
            {".", "00000000", "<NotANumber>"},
            {"-.", "80000000", "<NotANumber>"},
            {"+.", "00000000", "<NotANumber>"},
            {"1E", "3F800000", "<NotANumber>"},
            {"1E+", "3F800000", "<NotANumber>"},
            {"1e-", "3F800000", "<NotANumber>"},
            {".e1", "00000000", "<NotANumber>"},
            {"-.e5", "80000000", "<NotANumber>"},
            {".e", "00000000", "<NotANumber>"},
            {" -.E ", "80000000", "<NotANumber>"},
        },
        kSingle);
}

TEST(ReadDecimalGrammar, WholeNumbersBothGrammars) {
    CheckGrammarRows(
        {
            {"5.", "40A00000", "40A00000"},
            {".5", "3F000000", "3F000000"},
            {"+.5E1", "40A00000", "40A00000"},
            {"1.e2", "42C80000", "42C80000"},
            {" 12 ", "41400000", "41400000"},
            {"   -12.5e0   ", "C1480000", "C1480000"},
            {"0000000000000000000000000001", "3F800000", "3F800000"},
            {"1E0000000000000000000000000000000001", "41200000", "41200000"},
        },
        kSingle);
}

TEST(ReadDecimalGrammar, NotANumberInEitherGrammar) {
    CheckGrammarRows(
        {
            {"- ", "<NotANumber>", "<NotANumber>"},  // no number can follow the blank
            {"E5", "<NotANumber>", "<NotANumber>"},
            {"1 E5", "<NotANumber>", "<NotANumber>"},
            {"1E 5", "<NotANumber>", "<NotANumber>"},
            {"1E+-5", "<NotANumber>", "<NotANumber>"},
            {"+-1", "<NotANumber>", "<NotANumber>"},
            {"1,5", "<NotANumber>", "<NotANumber>"},
            {"1.5.", "<NotANumber>", "<NotANumber>"},
            {"\t1", "<NotANumber>", "<NotANumber>"},
            {"1e5x", "<NotANumber>", "<NotANumber>"},
            {"1_000", "<NotANumber>", "<NotANumber>"},
            {"\xEF\xBC\x91", "<NotANumber>", "<NotANumber>"},  // full-width digit one
            {"infx", "<NotANumber>", "<NotANumber>"},
            {"in f", "<NotANumber>", "<NotANumber>"},
            {"nann", "<NotANumber>", "<NotANumber>"},
            {"- inf", "<NotANumber>", "<NotANumber>"},
            {"+-inf", "<NotANumber>", "<NotANumber>"},
            {"0x.p1", "<NotANumber>", "<NotANumber>"},
            {"0xp1", "<NotANumber>", "<NotANumber>"},
            {"0x1.8q", "<NotANumber>", "<NotANumber>"},
            {"0x 1", "<NotANumber>", "<NotANumber>"},
            {"0x1p 1", "<NotANumber>", "<NotANumber>"},
            {"0x1.8.1", "<NotANumber>", "<NotANumber>"},
            {"0x1e", "41F00000", "41F00000"},  // "e" is a hex digit here: 30
            {"0xG", "<NotANumber>", "<NotANumber>"},
            {"00x1", "<NotANumber>", "<NotANumber>"},
        },
        kSingle);
    EXPECT_EQ(Read(std::string("1\0", 2), kSingle), "<NotANumber>");
}

// What more typing can still make a number is only incomplete; with the Strict grammar every
// refused text is simply not a number.
TEST(ReadDecimalGrammar, StartsOfWordsAndHexFloatsAreIncomplete) {
    CheckGrammarRows(
        {
            {"i", "<Incomplete>", "<NotANumber>"},
            {"-In", "<Incomplete>", "<NotANumber>"},
            {" +INFINIT", "<Incomplete>", "<NotANumber>"},
            {"n", "<Incomplete>", "<NotANumber>"},
            {"-Na", "<Incomplete>", "<NotANumber>"},
            {"0x", "<Incomplete>", "<NotANumber>"},
            {"-0X", "<Incomplete>", "<NotANumber>"},
            {"0x.", "<Incomplete>", "<NotANumber>"},
            {"0x1p", "3F800000", "<NotANumber>"},
            {"0x1P-", "3F800000", "<NotANumber>"},
            {"0x.8p", "3F000000", "<NotANumber>"},
        },
        kSingle);
}

TEST(ReadDecimalGrammar, Separators) {
    CheckGrammarRows(
        {
            {"1,5", "3FC00000", "3FC00000"},
            {",", "00000000", "<NotANumber>"},
            {"-,e3", "80000000", "<NotANumber>"},
            {"1.5", "<NotANumber>", "<NotANumber>"},
            // A hex float is a C text: its point is ".", whatever the separator.
            {"0x1.8p+1", "40400000", "40400000"},
            {"0x1,8p+1", "<NotANumber>", "<NotANumber>"},
        },
        kSingle, ",");
    CheckGrammarRows(
        {
            {"1\xD9\xAB"
             "5",
             "3FC00000", "3FC00000"},
            {"1\xD9", "<Incomplete>", "<NotANumber>"},  // the separator's first byte
            {"\xD9", "<Incomplete>", "<NotANumber>"},
            {"1\xAB", "<NotANumber>", "<NotANumber>"},
        },
        kSingle, "\xD9\xAB");
}

// ---- Infinities and NaNs --------------------------------------------------------------------

TEST(ReadDecimalWords, InfinitiesAndQuietNaNsInEveryFormat) {
    struct Patterns {
        Format format;
        const char *infinity;
        const char *negativeInfinity;
        const char *nan;
        const char *negativeNaN;
    };
    const Patterns formats[] = {
        {kHalf, "7C00", "FC00", "7E00", "FE00"},
        {kBrain, "7F80", "FF80", "7FC0", "FFC0"},
        {kSingle, "7F800000", "FF800000", "7FC00000", "FFC00000"},
        {kDouble, "7FF0000000000000", "FFF0000000000000", "7FF8000000000000", "FFF8000000000000"},
        {kX87, "7FFF8000000000000000", "FFFF8000000000000000", "7FFFC000000000000000",
         "FFFFC000000000000000"},
        {kQuad, "7FFF0000000000000000000000000000", "FFFF0000000000000000000000000000",
         "7FFF8000000000000000000000000000", "FFFF8000000000000000000000000000"},
    };
    for (const Patterns &p : formats) {
        CheckRows({
            {"+INF", p.format, p.infinity},
            {"INF", p.format, p.infinity},
            {"inf", p.format, p.infinity},
            {"Infinity", p.format, p.infinity},
            {"  +iNfInItY  ", p.format, p.infinity},
            {"-INF", p.format, p.negativeInfinity},
            {"-infinity", p.format, p.negativeInfinity},
            {"+NAN", p.format, p.nan},
            {"nan", p.format, p.nan},
            {" NaN ", p.format, p.nan},
            {"-NAN", p.format, p.negativeNaN},
            {"-nan", p.format, p.negativeNaN},
        });
    }
}

// The program's own texts for infinities and NaNs read back to the same class and sign.
TEST(ReadDecimalWords, TheFieldsOwnWordsReadBack) {
    for (Format format : kAllFormats)
        for (const char *word : {"+INF", "-INF", "+NAN", "-NAN"}) {
            SCOPED_TRACE(std::string(word) + " in " + Name(format));
            const DecimalReading reading = ReadDecimal(word, format);
            ASSERT_TRUE(reading.Read());
            EXPECT_EQ(Shown(conversion::DecimalFromHex(reading.hex, format)), word);
        }
}

// ---- Hex floats -----------------------------------------------------------------------------

TEST(ReadDecimalHexFloat, Values) {
    CheckRows({
        {"0x1.8p+1", kSingle, "40400000"},
        {"-0x1p-126", kSingle, "80800000"},
        {"0X1P0", kSingle, "3F800000"},
        {"0x1.8", kSingle, "3FC00000"},  // no power of two, as strtod reads it
        {"0x10", kSingle, "41800000"},
        {"0xA.Bp-3", kSingle, "3FAB0000"},
        {"0x.8p1", kSingle, "3F800000"},
        {"0x0p+0", kSingle, "00000000"},
        {"-0x0p+0", kSingle, "80000000"},
        {"-0x0.000p99999999999999999999", kDouble, "8000000000000000"},
        {" 0x1p3 ", kDouble, "4020000000000000"},
        {"0x1.8p+1", kHalf, "4200"},
        {"0x1.8p+1", kBrain, "4040"},
        {"0x1.8p+1", kX87, "4000C000000000000000"},
        {"0x1.8p+1", kQuad, "40008000000000000000000000000000"},
    });
}

TEST(ReadDecimalHexFloat, SubnormalsAndTies) {
    CheckRows({
        {"0x1p-149", kSingle, "00000001"},  // the smallest subnormal
        {"0x1p-150", kSingle, "00000000"},  // half of it: the tie goes to even 0
        {"0x3p-151", kSingle, "00000001"},  // three quarters of it
        {"0x1.0000000000000000000000000000001p-150", kSingle, "00000001"},  // just above half
        {"0x1.8p-148", kSingle, "00000003"},       // 1.5 units... x2: 3 units exactly
        {"0x0.fffffep-126", kSingle, "007FFFFF"},  // the largest subnormal
        {"0x1.fffffep-127", kSingle, "00800000"},  // halfway to 2^-126, odd below: up
        {"0x1.000001p0", kSingle, "3F800000"},     // tie between 1 and its neighbour: even
        {"0x1.000003p0", kSingle, "3F800002"},     // tie, odd below: up to even
        // Rounded once: 1 + 2^-24 + 2^-92 is just above the tie. Through binary64 it would
        // become the tie itself and then 3F800000.
        {"0x1.0000010000000000000000001p0", kSingle, "3F800001"},
        {"0x1p-1074", kDouble, "0000000000000001"},
        {"0x1.8p-1074", kDouble, "0000000000000002"},  // tie between 1 and 2 units: even
        {"0x1p-24", kHalf, "0001"},
        {"0x1p-25", kHalf, "0000"},
        {"0x1.002p0", kHalf, "3C00"},
        {"0x1.006p0", kHalf, "3C02"},
        {"0x1p-133", kBrain, "0001"},
        {"0x1p-16445", kX87, "00000000000000000001"},
        {"0x1p-16446", kX87, "00000000000000000000"},
        {"0x1p-16382", kX87, "00018000000000000000"},
        {"0x1.0000000000000001p0", kX87, "3FFF8000000000000000"},   // 1 + half a unit: even
        {"0x1.0000000000000003p0", kX87, "3FFF8000000000000002"},   // 1 + 1.5 units: even
        {"0x1.00000000000000018p0", kX87, "3FFF8000000000000001"},  // 1 + 0.75 units
        {"0x1p-16494", kQuad, "00000000000000000000000000000001"},
        {"0x1.00000000000000000000000000008p0", kQuad, "3FFF0000000000000000000000000000"},
        {"0x1.000000000000000000000000000080000000000001p0", kQuad,
         "3FFF0000000000000000000000000001"},
    });
}

TEST(ReadDecimalHexFloat, TooLarge) {
    CheckRows({
        {"0x1.fffffep127", kSingle, "7F7FFFFF"},
        {"0x1.fffffefffffffffp127", kSingle, "7F7FFFFF"},
        {"0x1.ffffffp127", kSingle, "<TooLarge>"},  // 2^128 - 2^103: rounds to 2^128
        {"-0x1p128", kSingle, "<TooLarge>"},
        {"0x1p999999999999", kSingle, "<TooLarge>"},
        {"0x1p-999999999999", kSingle, "00000000"},
        {"0x1.ffcp15", kHalf, "7BFF"},
        {"0x1.ffdfffffp15", kHalf, "7BFF"},
        {"0x1.ffep15", kHalf, "<TooLarge>"},  // 65520
        {"0x1.fep127", kBrain, "7F7F"},
        {"0x1.ffp127", kBrain, "<TooLarge>"},
        {"0x1.fffffffffffffp1023", kDouble, "7FEFFFFFFFFFFFFF"},
        {"0x1.fffffffffffff8p1023", kDouble, "<TooLarge>"},
        {"0x1.fffffffffffffffep16383", kX87, "7FFEFFFFFFFFFFFFFFFF"},
        {"0x1.ffffffffffffffffp16383", kX87, "<TooLarge>"},
        {"0x1.ffffffffffffffffffffffffffffp16383", kQuad, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"0x1.ffffffffffffffffffffffffffff8p16383", kQuad, "<TooLarge>"},
    });
}

TEST(ReadDecimalHexFloat, LongTexts) {
    const std::string zeros(1 << 20, '0');
    CheckRows({
        {("0x" + zeros + "1p0").c_str(), kSingle, "3F800000"},
        {("0x1." + zeros + "p0").c_str(), kSingle, "3F800000"},
        {("0x1.002" + zeros + "p0").c_str(), kHalf, "3C00"},
        {("0x1.002" + zeros + "1p0").c_str(), kHalf, "3C01"},  // far below, it breaks the tie
        {("0x1" + zeros + "p-4194304").c_str(), kDouble, "3FF0000000000000"},
        {("0x1p" + std::string(1 << 20, '9')).c_str(), kQuad, "<TooLarge>"},
    });
}

// A random pattern of the format, any bits.
std::string RandomPattern(std::mt19937_64 &random, Format format) {
    const unsigned __int128 bits = static_cast<unsigned __int128>(random()) << 64 | random();
    return HexOfPattern(bits, conversion::HexDigits(format));
}

bool IsCanonicalValue(const std::string &hex, Format format) {
    using conversion::ValueClass;
    const auto fields = conversion::BitFieldsFromHex(hex, format);
    return fields->valueClass == ValueClass::Zero || fields->valueClass == ValueClass::Subnormal ||
           fields->valueClass == ValueClass::Normal;
}

// The inspector's hex-float texts, subnormals with their leading 0 included, read back to
// their own patterns: the edges of every format and random finite patterns, both signs.
TEST(ReadDecimalHexFloat, TheInspectorsTextsReadBack) {
    std::mt19937_64 random(20261217);
    for (Format format : kAllFormats) {
        const int digits = conversion::HexDigits(format);
        const std::string one = ReadDecimal("1", format).hex;
        const std::string infinity = ReadDecimal("inf", format).hex;
        std::vector<std::string> patterns = {
            HexOfPattern(0, digits),
            HexOfPattern(1, digits),  // smallest subnormal
            *conversion::NextDownFromHex(one, format, 1) /* just below 1 */,
            one,
            *conversion::NextDownFromHex(infinity, format),  // largest finite
        };
        // The largest subnormal and the smallest normal: the smallest normal is 2^(1 - bias).
        const int bias = (1 << (conversion::Facts(format).exponentBits - 1)) - 1;
        const std::string smallestNormal =
            ReadDecimal("0x1p" + std::to_string(1 - bias), format).hex;
        patterns.push_back(smallestNormal);
        patterns.push_back(*conversion::NextDownFromHex(smallestNormal, format));
        while (patterns.size() < 400) {
            std::string hex = RandomPattern(random, format);
            if (IsCanonicalValue(hex, format)) patterns.push_back(std::move(hex));
        }
        for (const std::string &hex : patterns)
            for (bool negative : {false, true}) {
                const std::string pattern =
                    negative ? *conversion::FlipBitOfHex(hex, format, 8 * digits / 2 - 1) : hex;
                const std::string text = *conversion::HexFloatFromHex(pattern, format);
                SCOPED_TRACE(text + " in " + Name(format));
                ASSERT_EQ(Read(text, format, kStrict), pattern);
            }
    }
}

// ---- Hex floats against glibc -------------------------------------------------------------

// "-0x1a.3fp-17": random digits with the point anywhere, a power of two spread over the
// format's whole range and beyond (overflow, subnormals, zeros).
std::string RandomHexFloat(std::mt19937_64 &random, int maxDigits, int minPower, int maxPower) {
    static constexpr char kDigits[] = "0123456789abcdefABCDEF";
    std::string text = random() % 2 ? "-0x" : "0x";
    const int digits = 1 + static_cast<int>(random() % static_cast<unsigned>(maxDigits));
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
        if (d == point) text += '.';
        // Runs of 0 and f make ties and near-ties likely.
        const unsigned pick = static_cast<unsigned>(random() % 4);
        text += pick == 0 ? '0' : pick == 1 ? 'f' : kDigits[random() % 22];
    }
    const auto span = static_cast<unsigned>(maxPower - minPower + 1);
    return text + "p" + std::to_string(minPower + static_cast<int>(random() % span));
}

template <typename Float>
std::string PatternOfFloat(Float value, int bytes) {
    unsigned __int128 bits = 0;
    std::memcpy(&bits, &value, static_cast<size_t>(bytes));  // little-endian: low bytes first
    return HexOfPattern(bits, 2 * bytes);
}

// The value glibc's strto* gives, as the pattern ReadDecimal must give; too large where
// glibc gives an infinity.
template <typename Float>
void CheckHexFloatsAgainstGlibc(Format format, Float (*parse)(const char *, char **), int maxDigits,
                                int minPower, int maxPower) {
    std::mt19937_64 random(20261217);
    const int bytes = conversion::ByteCount(format);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomHexFloat(random, maxDigits, minPower, maxPower);
        const Float value = parse(text.c_str(), nullptr);
        const std::string expected =
            __builtin_isinf(value) ? "<TooLarge>" : PatternOfFloat(value, bytes);
        ASSERT_EQ(Outcome(ReadDecimal(text, format, {".", kStrict})), expected) << text;
    }
}

float ParseFloat(const char *text, char **end) { return std::strtof(text, end); }
double ParseDouble(const char *text, char **end) { return std::strtod(text, end); }
long double ParseLongDouble(const char *text, char **end) { return std::strtold(text, end); }
_Float128 ParseFloat128(const char *text, char **end) { return strtof128(text, end); }

TEST(ReadDecimalHexFloatSweep, Binary32AgainstStrtof) {
    CheckHexFloatsAgainstGlibc<float>(kSingle, ParseFloat, 40, -170, 140);
}

TEST(ReadDecimalHexFloatSweep, Binary64AgainstStrtod) {
    CheckHexFloatsAgainstGlibc<double>(kDouble, ParseDouble, 40, -1100, 1040);
}

TEST(ReadDecimalHexFloatSweep, X87AgainstStrtold) {
    CheckHexFloatsAgainstGlibc<long double>(kX87, ParseLongDouble, 40, -16470, 16400);
}

TEST(ReadDecimalHexFloatSweep, Binary128AgainstStrtof128) {
    CheckHexFloatsAgainstGlibc<_Float128>(kQuad, ParseFloat128, 45, -16520, 16400);
}

// binary16 through binary128: exact while the text has at most 28 hex digits (112 bits), so
// the conversion to _Float16 rounds only once.
_Float16 ParseHalf(const char *text, char **end) {
    return static_cast<_Float16>(strtof128(text, end));
}

TEST(ReadDecimalHexFloatSweep, Binary16AgainstStrtof128) {
    CheckHexFloatsAgainstGlibc<_Float16>(kHalf, ParseHalf, 28, -40, 30);
}

// ---- Huge exponents and the too-large boundary ---------------------------------------------

// An exponent of any size is read: the value decides, exactly as the same value written out in
// full would.
TEST(ReadDecimalRange, HugeExponentsAgreeWithTheValueWrittenOut) {
    const std::string tiny = "0." + std::string(4999, '0') + "1";  // 1E-5000
    const std::string huge = "1" + std::string(5000, '0');         // 1E5000
    for (Format format : kAllFormats) {
        SCOPED_TRACE(Name(format));
        const std::string zero = ReadDecimal("0", format).hex;
        const std::string negativeZero = ReadDecimal("-0", format).hex;
        for (DecimalGrammar grammar : {kTyping, kStrict}) {
            EXPECT_EQ(Read("1E-5000", format, grammar), zero);
            EXPECT_EQ(Read(tiny, format, grammar), zero);
            EXPECT_EQ(Read("-1E-999999999999", format, grammar), negativeZero);
            EXPECT_EQ(Read("1E-99999999999999999999999999999", format, grammar), zero);
            EXPECT_EQ(Read("0E999999999999", format, grammar), zero);
            EXPECT_EQ(Read("1E5000", format, grammar), "<TooLarge>");
            EXPECT_EQ(Read(huge, format, grammar), "<TooLarge>");
            EXPECT_EQ(Read("-1E999999999999", format, grammar), "<TooLarge>");
            EXPECT_EQ(Read("1E" + std::string(1 << 20, '9'), format, grammar), "<TooLarge>");
            // Long runs of digits bring a huge exponent back into range.
            EXPECT_EQ(Read("0." + std::string(6000, '0') + "1E6001", format, grammar),
                      ReadDecimal("1", format).hex);
            EXPECT_EQ(Read(huge + "E-5000", format, grammar), ReadDecimal("1", format).hex);
            EXPECT_EQ(Read("0." + std::string(6000, '0') + "1E-999999", format, grammar), zero);
        }
    }
    CheckRows({
        // x87's smallest subnormal, 3.6451995318824746025E-4951, written with exponents
        // beyond 5000.
        {("36451995318824746025" + std::string(100, '0') + "E-5070").c_str(), kX87,
         "00000000000000000001"},
        {("0." + std::string(6000, '0') + "36451995318824746025E1050").c_str(), kX87,
         "00000000000000000001"},
        {"1E4999", kDouble, "<TooLarge>"},
        {"1E4933", kQuad, "<TooLarge>"},
        {"-1E-4999", kX87, "80000000000000000000"},
    });
}

TEST(ReadDecimalRange, TooLargeBoundaryOfEveryFormat) {
    CheckRows({
        // binary16: largest 65504; from 65520, halfway to 2^16, on the value rounds beyond it.
        {"65519.99", kHalf, "7BFF"},
        {"65519.999999999999999999999999", kHalf, "7BFF"},
        {"65520", kHalf, "<TooLarge>"},
        {"-65520", kHalf, "<TooLarge>"},
        // bfloat16: from 2^128 - 2^119 on.
        {"3.3961775292304E38", kBrain, "7F7F"},
        {"3.3961775292305E38", kBrain, "<TooLarge>"},
        // binary32, through binary64: from 2^128 - 2^103 on, the binary64 value too.
        {"340282356779733661637539395458142568447", kSingle, "<TooLarge>"},
        {"340282356779733661637539395458142568448", kSingle, "<TooLarge>"},
        {"3.4028235677973362E38", kSingle, "7F7FFFFF"},
        {"1E39", kSingle, "<TooLarge>"},
        // binary64: from 2^1024 - 2^970 on.
        {"1.7976931348623158E308", kDouble, "7FEFFFFFFFFFFFFF"},
        {"1.7976931348623159E308", kDouble, "<TooLarge>"},
        {"1.8E308", kDouble, "<TooLarge>"},
        // x87 and binary128: from halfway between the largest value and 2^16384 on.
        {"1.18973149535723176505E4932", kX87, "7FFEFFFFFFFFFFFFFFFF"},
        {"1.18973149535723176506E4932", kX87, "<TooLarge>"},
        {"1.2E4932", kX87, "<TooLarge>"},
        {"1.18973149535723176508575932662800707E4932", kQuad, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"1.18973149535723176508575932662800708E4932", kQuad, "<TooLarge>"},
        {"-1.2E4932", kQuad, "<TooLarge>"},
    });
}

// ---- LargestFiniteText ----------------------------------------------------------------------

TEST(LargestFiniteText, EveryFormat) {
    struct Largest {
        Format format;
        const char *text;
        const char *pattern;
    };
    const Largest rows[] = {
        {kHalf, "65504", "7BFF"},  // exact, short enough
        {kBrain, "3.39E+38", "7F7F"},
        {kSingle, "3.4028235E+38", "7F7FFFFF"},
        {kDouble, "1.7976931348623157E+308", "7FEFFFFFFFFFFFFF"},
        {kX87, "1.189731495357231765E+4932", "7FFEFFFFFFFFFFFFFFFF"},
        {kQuad, "1.189731495357231765085759326628007E+4932", "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
    };
    for (const Largest &row : rows) {
        SCOPED_TRACE(Name(row.format));
        EXPECT_EQ(conversion::LargestFiniteText(row.format), row.text);
        // The text reads back to the largest value in both grammars.
        EXPECT_EQ(Read(row.text, row.format, kStrict), row.pattern);
    }
}

// ---- The field conversions ------------------------------------------------------------------

// HexFromDecimal is ReadDecimal with the Typing grammar, every failure one nullopt.
TEST(ReadDecimalFieldConversions, HexFromDecimalIsTheTypingReading) {
    for (Format format : kAllFormats)
        for (const char *text : {"1", "-.", "1E", "", "-", "in", "inf", "-NaN", "0x1.8p1", "0x",
                                 "1E5000", "1E-5000", "x", "1,5"}) {
            SCOPED_TRACE(std::string(text) + " in " + Name(format));
            const DecimalReading reading = ReadDecimal(text, format, {",", kTyping});
            EXPECT_EQ(Shown(conversion::HexFromDecimal(text, format, ",")),
                      reading.Read() ? reading.hex : "<fail>");
        }
}

}  // namespace

// ---- Saturation (OCP's "satfinite") ---------------------------------------------------------

TEST(ReadDecimalSaturate, BeyondTheRangeGivesTheLargestOfItsSign) {
    struct Case {
        const char *text;
        Format format;
        const char *plain;      // without saturate
        const char *saturated;  // with it
    };
    const Case cases[] = {
        {"1000", Format::E4M3, "<TooLarge>", "7E"},
        {"-1000", Format::E4M3, "<TooLarge>", "FE"},
        {"464", Format::E4M3, "7E", "7E"},  // a tie that rounds down to 448 either way
        {"465", Format::E4M3, "<TooLarge>", "7E"},
        {"-448", Format::E4M3, "FE", "FE"},
        {"0x1p100", Format::E4M3, "<TooLarge>", "7E"},
        {"-0x1p100", Format::E5M2, "<TooLarge>", "FB"},
        {"300", Format::E4M3FNUZ, "<TooLarge>", "7F"},
        {"-300", Format::E4M3FNUZ, "<TooLarge>", "FF"},
        {"7", Format::E2M1, "<TooLarge>", "07"},
        {"-7", Format::E2M1, "<TooLarge>", "0F"},
        {"-100", Format::E3M2, "<TooLarge>", "3F"},
        {"1E300", Format::E8M0, "<TooLarge>", "FE"},
        {"1e6", Format::Binary16, "<TooLarge>", "7BFF"},
        {"-1e6", Format::Binary16, "<TooLarge>", "FBFF"},
        {"1E39", Format::Binary32, "<TooLarge>", "7F7FFFFF"},
        {"1E5000", Format::Binary64, "<TooLarge>", "7FEFFFFFFFFFFFFF"},
        // The infinity's words saturate too, as satfinite maps infinities; NaNs stay NaNs.
        {"inf", Format::Binary16, "7C00", "7BFF"},
        {"-infinity", Format::E5M2, "FC", "FB"},
        {"-inf", Format::E4M3, "<NoInfinity>", "FE"},
        {"inf", Format::E8M0, "<NoInfinity>", "FE"},
        {"nan", Format::E4M3, "7F", "7F"},
        // What saturation leaves alone: E8M0's refusals, tiny values.
        {"-1E300", Format::E8M0, "<NotPositive>", "<NotPositive>"},
        {"-inf", Format::E8M0, "<NotPositive>", "<NotPositive>"},
        {"1E-300", Format::E4M3, "00", "00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" in " + Name(c.format));
        EXPECT_EQ(Read(c.text, c.format, kStrict), c.plain);
        EXPECT_EQ(Outcome(ReadDecimal(c.text, c.format, DecimalOptions{".", kStrict, true})),
                  c.saturated);
    }
}
