// The small formats of machine learning, every code of each: decoded, encoded back, and every
// midpoint between neighbours with the values just beside it, against an oracle that restates
// the formats from their published definitions (sign, exponent and mantissa bits, bias, the
// codes that are infinities and NaNs) and computes exact values with plain arithmetic and
// digit strings, sharing nothing with the code under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/dump.h"
#include "conversion/inspect.h"
#include "exact_decimal.h"
#include "test_util.h"

using conversion::DecimalFromHex;
using conversion::Format;
using conversion::HexFromDecimal;

namespace {

// One format as its definition states it.
struct Definition {
    Format format;
    const char *name;
    int signBits;  // 0 for E8M0
    int exponentBits;
    int mantissaBits;
    int bias;
    bool subnormals;  // E8M0's field 0 is 2^-127, not a subnormal, and it has no zero
    std::set<unsigned> infinities;
    std::set<unsigned> nans;

    unsigned CodeCount() const { return 1u << (signBits + exponentBits + mantissaBits); }
    unsigned SignBit() const { return signBits ? 1u << (exponentBits + mantissaBits) : 0; }
    bool IsFinite(unsigned code) const { return !infinities.count(code) && !nans.count(code); }
    bool IsNegative(unsigned code) const { return (code & SignBit()) != 0; }

    // |value| = significand * 2^exponent, for any magnitude code, also one just past the
    // format's codes (the value the next code would have if the exponent went on).
    void Magnitude(unsigned magnitude, uint64_t *significand, int *exponent) const {
        const unsigned field = magnitude >> mantissaBits;
        const unsigned mantissa = magnitude & ((1u << mantissaBits) - 1);
        if (field == 0 && subnormals) {
            *significand = mantissa;
            *exponent = 1 - bias - mantissaBits;
        } else {
            *significand = (1u << mantissaBits) + mantissa;
            *exponent = static_cast<int>(field) - bias - mantissaBits;
        }
    }
    double Value(unsigned code) const {
        uint64_t significand;
        int exponent;
        Magnitude(code & ~SignBit(), &significand, &exponent);
        const double magnitude = std::ldexp(static_cast<double>(significand), exponent);
        return IsNegative(code) ? -magnitude : magnitude;
    }
};

// clang-format off
const Definition kDefinitions[] = {
    {Format::E4M3,     "float8_e4m3fn",   1, 4, 3, 7,   true,  {},           {0x7F, 0xFF}},
    {Format::E5M2,     "float8_e5m2",     1, 5, 2, 15,  true,  {0x7C, 0xFC}, {0x7D, 0x7E, 0x7F, 0xFD, 0xFE, 0xFF}},
    {Format::E4M3FNUZ, "float8_e4m3fnuz", 1, 4, 3, 8,   true,  {},           {0x80}},
    {Format::E5M2FNUZ, "float8_e5m2fnuz", 1, 5, 2, 16,  true,  {},           {0x80}},
    {Format::E3M2,     "float6_e3m2fn",   1, 3, 2, 3,   true,  {},           {}},
    {Format::E2M3,     "float6_e2m3fn",   1, 2, 3, 1,   true,  {},           {}},
    {Format::E2M1,     "float4_e2m1fn",   1, 2, 1, 1,   true,  {},           {}},
    {Format::E8M0,     "float8_e8m0fnu",  0, 8, 0, 127, false, {},           {0xFF}},
};
// clang-format on

std::string Hex2(unsigned code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[(code >> 4) & 0xF], kHex[code & 0xF]};
}

exact::Decimal ExactMagnitude(const Definition &d, unsigned magnitude) {
    uint64_t significand;
    int exponent;
    d.Magnitude(magnitude, &significand, &exponent);
    return exact::FromBinary(significand, exponent);
}

// "d.ddd...e<n>", or "0" for zero.
std::string Text(const exact::Decimal &value, bool negative) {
    const std::string sign = negative ? "-" : "";
    if (value.digits.empty()) return sign + "0";
    const int leading = value.exponent + static_cast<int>(value.digits.size()) - 1;
    return sign + value.digits.substr(0, 1) + "." + value.digits.substr(1) + "e" +
           std::to_string(leading);
}

// The words the decimal field writes for infinities and NaNs: by the sign bit, where there is
// one (so FNUZ's NaN, 80, is "-NAN"; E8M0's FF, without a sign bit, "+NAN").
std::string ExpectedDecimal(const Definition &d, unsigned code) {
    const std::string sign = d.IsNegative(code) ? "-" : "+";
    if (d.nans.count(code)) return sign + "NAN";
    if (d.infinities.count(code)) return sign + "INF";
    return exact::PercentF(d.IsNegative(code), ExactMagnitude(d, code & ~d.SignBit()));
}

// The finite codes of one sign, from the smallest magnitude up; negative zero left out where
// it is not a value.
std::vector<unsigned> AscendingMagnitudes(const Definition &d) {
    std::vector<unsigned> codes;
    for (unsigned code = 0; code < d.CodeCount(); ++code)
        if (!d.IsNegative(code) && d.IsFinite(code)) codes.push_back(code);
    std::sort(codes.begin(), codes.end(),
              [&](unsigned a, unsigned b) { return d.Value(a) < d.Value(b); });
    return codes;
}

void PrintTo(const Definition &d, std::ostream *out) { *out << d.name; }

class SmallFormats : public testing::TestWithParam<Definition> {};

TEST_P(SmallFormats, EveryByteDecodes) {
    const Definition &d = GetParam();
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::string expected = byte < d.CodeCount() ? ExpectedDecimal(d, byte) : "<fail>";
        ASSERT_EQ(Shown(DecimalFromHex(Hex2(byte), d.format)), expected) << Hex2(byte);
        // Lower-case digits are the same pattern; one or three digits are none.
        ASSERT_EQ(DecimalFromHex(Hex2(byte) == "AB" ? "ab" : Hex2(byte), d.format),
                  DecimalFromHex(Hex2(byte), d.format));
    }
    EXPECT_EQ(Shown(DecimalFromHex("0", d.format)), "<fail>");
    EXPECT_EQ(Shown(DecimalFromHex("000", d.format)), "<fail>");
}

TEST_P(SmallFormats, EveryValueEncodesToItsCode) {
    const Definition &d = GetParam();
    for (unsigned code = 0; code < d.CodeCount(); ++code) {
        if (!d.IsFinite(code)) continue;
        const bool negative = d.IsNegative(code);
        const std::string text = Text(ExactMagnitude(d, code & ~d.SignBit()), negative);
        ASSERT_EQ(Shown(HexFromDecimal(text, d.format)), Hex2(code)) << text;
    }
}

// Each pair of neighbours: the exact midpoint goes to the code whose last bit is 0; one unit in
// the last digit below it to the lower, above it to the upper. Past the largest value the
// upper neighbour is where the next code's value would be, which gives no pattern. Negative
// values mirror the positive ones.
TEST_P(SmallFormats, EveryMidpointAndItsNeighbours) {
    const Definition &d = GetParam();
    const std::vector<unsigned> codes = AscendingMagnitudes(d);
    for (size_t i = 0; i < codes.size(); ++i) {
        const unsigned lower = codes[i];
        const bool last = i + 1 == codes.size();
        uint64_t lowSignificand, highSignificand;
        int lowExponent, highExponent;
        d.Magnitude(lower, &lowSignificand, &lowExponent);
        d.Magnitude(last ? lower + 1 : codes[i + 1], &highSignificand, &highExponent);
        // Both on the finer exponent, then midpoint = (low + high) / 2.
        const int exponent = std::min(lowExponent, highExponent);
        const uint64_t sum = (lowSignificand << (lowExponent - exponent)) +
                             (highSignificand << (highExponent - exponent));
        const exact::Decimal midpoint = exact::FromBinary(sum, exponent - 1);
        // One unit just after the midpoint's last digit (a short text), and one unit 30
        // digits further (a long text that binary64 cannot tell from the midpoint).
        const auto beside = [&](int digits, bool up) {
            exact::Decimal value = exact::WithExponentAtMost(midpoint, midpoint.exponent - digits);
            value.digits = up ? exact::Increment(value.digits) : exact::Decrement(value.digits);
            return value;
        };
        const exact::Decimal below = beside(1, false), above = beside(1, true);
        const exact::Decimal farBelow = beside(30, false), farAbove = beside(30, true);

        const std::string upper = last ? "<fail>" : Hex2(codes[i + 1]);
        const std::string tie = lower % 2 == 0 ? Hex2(lower) : upper;
        for (const bool negative : {false, true}) {
            if (negative && d.signBits == 0) break;
            // A negative result is the positive one with the sign bit set, but a negative value
            // that rounds to zero is +0 in the FNUZ formats.
            const bool fnuz = d.nans.count(0x80) != 0;
            const auto withSign = [&](const std::string &hex) {
                if (!negative || hex == "<fail>" || (fnuz && hex == "00")) return hex;
                return Hex2(static_cast<unsigned>(std::stoul(hex, nullptr, 16)) | d.SignBit());
            };
            const struct {
                const exact::Decimal &value;
                std::string expected;
            } rows[] = {{midpoint, withSign(tie)},
                        {below, withSign(Hex2(lower))},
                        {above, withSign(upper)},
                        {farBelow, withSign(Hex2(lower))},
                        {farAbove, withSign(upper)}};
            for (const auto &row : rows) {
                const std::string text = Text(row.value, negative);
                ASSERT_EQ(Shown(HexFromDecimal(text, d.format)), row.expected)
                    << text << " in " << d.name;
            }
        }
    }
}

// Between zero and the smallest subnormal: a tie goes to zero (code 00, even), above it to the
// subnormal; negative values keep their sign, except in the FNUZ formats, which have no -0.
TEST_P(SmallFormats, BelowTheSmallestValue) {
    const Definition &d = GetParam();
    if (!d.subnormals) GTEST_SKIP() << "E8M0 has no zero: see E8M0Encoding";
    const exact::Decimal half = exact::FromBinary(1, 1 - d.bias - d.mantissaBits - 1);
    exact::Decimal above = exact::WithExponentAtMost(half, half.exponent - 1);
    above.digits = exact::Increment(above.digits);
    const bool fnuz = d.nans.count(0x80) != 0;
    const std::string negativeZero = fnuz ? "00" : Hex2(d.SignBit());
    const struct {
        std::string text;
        std::string expected;
    } rows[] = {
        {Text(half, false), "00"},
        {Text(half, true), negativeZero},
        {Text(above, false), "01"},
        {Text(above, true), Hex2(d.SignBit() | 1)},
        {"1e-4000", "00"},
        {"-1e-4000", negativeZero},
        {"0", "00"},
        {"-0", negativeZero},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Shown(HexFromDecimal(row.text, d.format)), row.expected) << row.text;
}

// The fixed text of an exact value: "0.001953125", "448", "-0".
std::string FixedText(const exact::Decimal &value, bool negative) {
    const std::string sign = negative ? "-" : "";
    if (value.digits.empty()) return sign + "0";
    if (value.exponent >= 0)
        return sign + value.digits + std::string(static_cast<size_t>(value.exponent), '0');
    std::string digits = value.digits;
    const size_t decimals = static_cast<size_t>(-value.exponent);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string text =
        digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return sign + text;
}

conversion::ValueClass ExpectedClass(const Definition &d, unsigned code) {
    using conversion::ValueClass;
    if (d.infinities.count(code)) return ValueClass::Infinity;
    if (d.nans.count(code)) {
        if (!d.infinities.empty())  // E5M2 keeps IEEE's quiet bit, the top mantissa bit
            return (code & 2) ? ValueClass::QuietNaN : ValueClass::SignallingNaN;
        return ValueClass::NaN;
    }
    const unsigned field = (code >> d.mantissaBits) & ((1u << d.exponentBits) - 1);
    if (d.Value(code) == 0) return ValueClass::Zero;
    return field == 0 && d.subnormals ? ValueClass::Subnormal : ValueClass::Normal;
}

// The inspector's texts of every code: class, bit fields, exact digits, a shortest text that
// reads back, hex float, and neighbours along the oracle's ordered values (no infinity: the
// largest value has no next one; the FNUZ formats step from the smallest negative value to 00).
TEST_P(SmallFormats, EveryCodeInspected) {
    const Definition &d = GetParam();
    std::vector<unsigned> line;  // every finite code once, ascending; -0 left out
    for (unsigned code = 0; code < d.CodeCount(); ++code)
        if (d.IsFinite(code) && !(d.IsNegative(code) && d.Value(code) == 0)) line.push_back(code);
    std::sort(line.begin(), line.end(),
              [&](unsigned a, unsigned b) { return d.Value(a) < d.Value(b); });
    if (!d.infinities.empty()) {
        line.insert(line.begin(), *d.infinities.rbegin());  // -inf, +inf at the ends
        line.push_back(*d.infinities.begin());
    }
    const auto place = [&](unsigned code) {
        // -0 sits where +0 does.
        if (d.IsFinite(code) && d.Value(code) == 0) code &= ~d.SignBit();
        return std::find(line.begin(), line.end(), code) - line.begin();
    };

    for (unsigned code = 0; code < d.CodeCount(); ++code) {
        const std::string hex = Hex2(code);
        SCOPED_TRACE(hex);
        const auto fields = conversion::BitFieldsFromHex(hex, d.format);
        ASSERT_TRUE(fields.has_value());
        EXPECT_EQ(fields->valueClass, ExpectedClass(d, code));
        EXPECT_EQ(fields->negative, d.IsNegative(code));
        EXPECT_EQ(fields->exponentBits.size(), static_cast<size_t>(d.exponentBits));
        EXPECT_EQ(fields->fractionBits.size(), static_cast<size_t>(d.mantissaBits));
        EXPECT_EQ(fields->biasedExponent,
                  static_cast<int>((code >> d.mantissaBits) & ((1u << d.exponentBits) - 1)));

        if (!d.IsFinite(code)) {
            const std::string word = ExpectedDecimal(d, code);
            EXPECT_EQ(Shown(conversion::ExactDecimalFromHex(hex, d.format)), word);
            EXPECT_EQ(Shown(conversion::ShortestDecimalFromHex(hex, d.format)), word);
            EXPECT_EQ(Shown(conversion::HexFloatFromHex(hex, d.format)), word);
        } else {
            const exact::Decimal value = ExactMagnitude(d, code & ~d.SignBit());
            EXPECT_EQ(Shown(conversion::ExactDecimalFromHex(hex, d.format)),
                      FixedText(value, d.IsNegative(code)));
            const std::string shortest = Shown(conversion::ShortestDecimalFromHex(hex, d.format));
            const bool fnuzZero = d.nans.count(0x80) && code == 0;
            EXPECT_EQ(Shown(HexFromDecimal(shortest, d.format)), fnuzZero ? "00" : hex) << shortest;
            EXPECT_LE(shortest.size(), FixedText(value, d.IsNegative(code)).size() + 1);
            // The hex float reads back as the value (glibc's strtod reads C99 hex floats).
            const std::string hexFloat = Shown(conversion::HexFloatFromHex(hex, d.format));
            EXPECT_EQ(std::strtod(hexFloat.c_str(), nullptr), d.Value(code)) << hexFloat;
        }

        if (!d.IsFinite(code) && !d.infinities.count(code)) {
            EXPECT_FALSE(conversion::NextUpFromHex(hex, d.format));
            EXPECT_FALSE(conversion::NextDownFromHex(hex, d.format));
            continue;
        }
        const auto at = place(code);
        const bool negativeZero = d.IsNegative(code) && d.Value(code) == 0;
        const auto expectedStep = [&](long to, bool up) -> std::string {
            if (to < 0 || to >= static_cast<long>(line.size())) return "<fail>";
            const unsigned target = line[static_cast<size_t>(to)];
            // Down from +0 or up from -0 reaches the smallest value of that side; stepping
            // from a negative value to zero keeps the sign where -0 exists.
            const bool fromBelow = !up ? false : d.IsNegative(code) && !negativeZero;
            if (d.Value(target) == 0 && fromBelow && d.signBits && !d.nans.count(0x80))
                return Hex2(target | d.SignBit());
            return Hex2(target);
        };
        EXPECT_EQ(Shown(conversion::NextUpFromHex(hex, d.format)), expectedStep(at + 1, true));
        EXPECT_EQ(Shown(conversion::NextDownFromHex(hex, d.format)), expectedStep(at - 1, false));
        // A long step stops at the end of the line.
        const bool atEnd = at + 1 == static_cast<long>(line.size());
        EXPECT_EQ(Shown(conversion::NextUpFromHex(hex, d.format, conversion::kLongStep)),
                  atEnd ? "<fail>" : Hex2(line.back()));
    }
}

TEST_P(SmallFormats, DumpReadsOneByte) {
    const Definition &d = GetParam();
    for (unsigned byte = 0; byte < 256; ++byte) {
        const conversion::DumpReading reading = conversion::ReadDump("0x" + Hex2(byte), d.format);
        if (byte < d.CodeCount()) {
            EXPECT_EQ(reading.hex, Hex2(byte));
        } else {
            EXPECT_FALSE(reading.Read()) << Hex2(byte);
        }
    }
    EXPECT_FALSE(conversion::ReadDump("00 00", d.format).Read());
    EXPECT_FALSE(conversion::CLiteralText("1", d.format));  // no C type
}

INSTANTIATE_TEST_SUITE_P(All, SmallFormats, testing::ValuesIn(kDefinitions),
                         [](const testing::TestParamInfo<Definition> &info) {
                             return std::string(info.param.name);
                         });

struct Row {
    Format format;
    const char *input;
    const char *expected;  // "<fail>" when there is no pattern
};

void CheckDecimalRows(std::initializer_list<Row> rows) {
    for (const Row &row : rows)
        EXPECT_EQ(Shown(HexFromDecimal(row.input, row.format)), row.expected)
            << row.input << " in " << conversion::Facts(row.format).name;
}

TEST(SmallFormatsWorked, ValuesOfTheirDefinitions) {
    CheckDecimalRows({
        {Format::E4M3, "0.1", "1D"},
        {Format::E4M3, "256", "78"},  // a normal number, not infinity
        {Format::E4M3, "448", "7E"},
        {Format::E4M3, "464", "7E"},  // a tie: the even code
        {Format::E4M3, "464.0000000000000000000000001", "<fail>"},
        {Format::E4M3, "465", "<fail>"},
        {Format::E4M3, "0.001953125", "01"},  // 2^-9
        {Format::E4M3, "1", "38"},
        {Format::E5M2, "57343", "7B"},
        {Format::E5M2, "57344", "7B"},
        {Format::E5M2, "61439.999", "7B"},
        {Format::E5M2, "61440", "<fail>"},  // a tie that rounds past the largest
        {Format::E5M2, "1", "3C"},
        {Format::E4M3FNUZ, "240", "7F"},
        {Format::E4M3FNUZ, "247.99", "7F"},
        {Format::E4M3FNUZ, "248", "<fail>"},
        {Format::E4M3FNUZ, "-0", "00"},
        {Format::E4M3FNUZ, "-0.0001", "00"},
        {Format::E4M3FNUZ, "1", "40"},
        {Format::E5M2FNUZ, "57344", "7F"},
        {Format::E5M2FNUZ, "61440", "<fail>"},
        {Format::E5M2FNUZ, "1", "40"},
        {Format::E3M2, "28", "1F"},
        {Format::E3M2, "29.99", "1F"},
        {Format::E3M2, "30", "<fail>"},
        {Format::E3M2, "0.0625", "01"},
        {Format::E3M2, "1", "0C"},
        {Format::E2M3, "7.5", "1F"},
        {Format::E2M3, "7.7499", "1F"},
        {Format::E2M3, "7.75", "<fail>"},
        {Format::E2M3, "1", "08"},
        {Format::E2M1, "5", "06"},  // 4: a tie
        {Format::E2M1, "6.99", "07"},
        {Format::E2M1, "7", "<fail>"},
        {Format::E2M1, "-6", "0F"},
        {Format::E2M1, "1", "02"},
        {Format::E2M1, "-0", "08"},
    });
}

TEST(SmallFormatsWorked, E8M0Encoding) {
    CheckDecimalRows({
        {Format::E8M0, "1", "7F"},
        {Format::E8M0, "3", "80"},  // a tie between 2 and 4: the even code, 2
        {Format::E8M0, "3.001", "81"},
        {Format::E8M0, "0.75", "7E"},  // a tie between 0.5 and 1: 0.5
        {Format::E8M0, "6", "82"},     // a tie between 4 (81) and 8 (82): 8
        {Format::E8M0, "5.999", "81"},
        {Format::E8M0, "12", "82"},  // a tie between 8 (82) and 16 (83): 8
        {Format::E8M0, "1.7014118346046923173168730371588410572800E38", "FE"},  // 2^127
        {Format::E8M0, "2.5521177519070384759753095557382615859200E38", "FE"},  // 1.5 * 2^127
        {Format::E8M0, "2.55211775190703847597530955573826158593E38", "<fail>"},
        {Format::E8M0, "1E39", "<fail>"},
        {Format::E8M0,
         "5."
         "8774717541114375398436826861112283890933277838604376075437585313920862972736358642578125E"
         "-39",
         "00"},                         // 2^-127
        {Format::E8M0, "1E-39", "00"},  // below the smallest value: the nearest is the smallest
        {Format::E8M0, "1E-300", "00"},
        {Format::E8M0, "1E-4000", "00"},
        {Format::E8M0, "0", "<fail>"},
        {Format::E8M0, "-0", "<fail>"},
        {Format::E8M0, "-1", "<fail>"},
        {Format::E8M0, "-1E-4000", "<fail>"},
    });
}

TEST(SmallFormatsWorked, Decoding) {
    const struct {
        Format format;
        const char *hex;
        const char *expected;
    } rows[] = {
        {Format::E4M3, "1D", "0.101562"},  // 0.1015625, the sixth decimal to even
        {Format::E4M3, "78", "256.000000"},
        {Format::E4M3, "7F", "+NAN"},
        {Format::E4M3, "FF", "-NAN"},
        {Format::E4M3, "80", "-0.000000"},
        {Format::E5M2, "7C", "+INF"},
        {Format::E5M2, "FC", "-INF"},
        {Format::E5M2, "FD", "-NAN"},
        {Format::E4M3FNUZ, "80", "-NAN"},
        {Format::E4M3FNUZ, "FF", "-240.000000"},
        {Format::E5M2FNUZ, "80", "-NAN"},
        {Format::E3M2, "3F", "-28.000000"},
        {Format::E3M2, "40", "<fail>"},
        {Format::E2M3, "1F", "7.500000"},
        {Format::E2M1, "0F", "-6.000000"},
        {Format::E2M1, "10", "<fail>"},
        {Format::E8M0, "FF", "+NAN"},
        {Format::E8M0, "FE", "170141183460469231700000000000000000000.0"},  // 19 digits
        {Format::E8M0, "00", "0.000000"},
        {Format::E8M0, "7F", "1.000000"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Shown(DecimalFromHex(row.hex, row.format)), row.expected)
            << row.hex << " in " << conversion::Facts(row.format).name;
}

std::optional<std::string> NextUp(std::string_view hex, Format format) {
    return conversion::NextUpFromHex(hex, format);
}
std::optional<std::string> NextDown(std::string_view hex, Format format) {
    return conversion::NextDownFromHex(hex, format);
}

TEST(SmallFormatsWorked, InspectorTexts) {
    struct TextRow {
        Format format;
        const char *hex;
        std::optional<std::string> (*text)(std::string_view, Format);
        const char *expected;
    };
    const TextRow rows[] = {
        {Format::E4M3, "1D", conversion::ExactDecimalFromHex, "0.1015625"},
        {Format::E4M3, "1D", conversion::ShortestDecimalFromHex, "0.1"},
        {Format::E4M3, "7E", conversion::HexFloatFromHex, "0x1.cp+8"},
        {Format::E4M3, "01", conversion::HexFloatFromHex, "0x0.2p-6"},
        {Format::E4M3, "7E", NextUp, "<fail>"},  // no infinity
        {Format::E4M3, "FE", NextDown, "<fail>"},
        {Format::E5M2, "7B", NextUp, "7C"},
        {Format::E4M3FNUZ, "81", NextUp, "00"},  // no -0
        {Format::E4M3FNUZ, "00", NextDown, "81"},
        {Format::E4M3FNUZ, "80", conversion::ExactDecimalFromHex, "-NAN"},
        {Format::E8M0, "FF", conversion::ExactDecimalFromHex, "+NAN"},
        {Format::E8M0, "00", conversion::HexFloatFromHex, "0x1p-127"},
        {Format::E8M0, "00", NextDown, "<fail>"},
        {Format::E8M0, "FE", NextUp, "<fail>"},
        {Format::E8M0, "80", conversion::ShortestDecimalFromHex, "2"},
        {Format::E2M1, "07", conversion::ShortestDecimalFromHex, "6"},
    };
    for (const TextRow &row : rows) {
        EXPECT_EQ(Shown(row.text(row.hex, row.format)), row.expected)
            << row.hex << " in " << conversion::Facts(row.format).name;
    }
    const auto e8m0 = conversion::BitFieldsFromHex("7F", Format::E8M0);
    ASSERT_TRUE(e8m0.has_value());
    EXPECT_EQ(e8m0->exponentBits, "01111111");
    EXPECT_EQ(e8m0->fractionBits, "");
    EXPECT_EQ(e8m0->unbiasedExponent, 0);
    EXPECT_EQ(conversion::BitFieldsFromHex("00", Format::E8M0)->unbiasedExponent, -127);
    EXPECT_EQ(conversion::BitFieldsFromHex("78", Format::E4M3)->unbiasedExponent, 8);
    EXPECT_EQ(Shown(conversion::FlipBitOfHex("01", Format::E2M1, 3)), "09");
    EXPECT_EQ(Shown(conversion::FlipBitOfHex("01", Format::E2M1, 4)), "<fail>");
    EXPECT_EQ(conversion::ReadDump("40", Format::E3M2).reason,
              "byte 40 is above 3F, the largest FP6 E3M2 code");
}

TEST(SmallFormatsWorked, OneByteInMemory) {
    EXPECT_EQ(conversion::BinaryFromHex("7E", Format::E4M3, true), "7E");
    EXPECT_EQ(conversion::ReverseHexBytes(" 7e ", Format::E4M3), "7e");
    EXPECT_EQ(conversion::ReverseHexBytes("3C 00", Format::E5M2), "3C 00");
}

}  // namespace
