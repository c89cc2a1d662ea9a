// The Format overloads: binary16, bfloat16, x87 extended and binary128 by table rows (the x87
// and binary128 patterns checked against glibc's strtold/strtof128), and binary32/binary64
// giving exactly what the WidthMode conversions give.
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::Format;

namespace {

// Short aliases for the four formats the row tables below exercise.
constexpr auto kHalf = Format::Binary16;
constexpr auto kBrain = Format::BFloat16;
constexpr auto kX87 = Format::X87Extended;
constexpr auto kQuad = Format::Binary128;
constexpr const char *kFail = "<fail>";

// One table entry: `input` is decimal text for CheckDecimalRows and a hex pattern for
// CheckHexRows, and `expected` is compared with what Shown renders for the conversion's result.
struct Row {
    const char *input;
    Format format;
    const char *expected;  // kFail when the input must be rejected
};

// Builds a label such as `text "0.1" in <format name>`; SCOPED_TRACE attaches it to any failure in
// the loop, so a failing row can be found among its neighbours.
std::string Trace(const char *kind, const Row &row) {
    return std::string(kind) + " \"" + row.input + "\" in " +
           std::string(conversion::Facts(row.format).name);
}

// Runs each row through HexFromDecimal with the given decimal separator (default "."); EXPECT_EQ
// lets every row run even after one fails.
void CheckDecimalRows(std::initializer_list<Row> rows, std::string_view separator = ".") {
    for (const Row &row : rows) {
        SCOPED_TRACE(Trace("text", row));
        EXPECT_EQ(Shown(conversion::HexFromDecimal(row.input, row.format, separator)),
                  row.expected);
    }
}

// The reverse direction: each row's hex pattern goes through DecimalFromHex, which takes no
// separator.
void CheckHexRows(std::initializer_list<Row> rows) {
    for (const Row &row : rows) {
        SCOPED_TRACE(Trace("hex", row));
        EXPECT_EQ(Shown(conversion::DecimalFromHex(row.input, row.format)), row.expected);
    }
}

TEST(FormatHexFromDecimal, WorkedValues) {
    // Worked check for 0.1 in binary16: 0.1 = 1.6 * 2^-4, so the biased exponent is -4 + 15 = 11,
    // and the fraction 0.6 * 1024 = 614.4 rounds to 614 = 0x266, which packs to 2E66.
    CheckDecimalRows({
        {"1", kHalf, "3C00"},
        {"0.1", kHalf, "2E66"},
        {"-2", kHalf, "C000"},
        {"65504", kHalf, "7BFF"},
        {"1", kBrain, "3F80"},
        {"0.1", kBrain, "3DCD"},
        {"3.3895313892515355E38", kBrain, "7F7F"},
        {"1", kX87, "3FFF8000000000000000"},
        {"0.1", kX87, "3FFBCCCCCCCCCCCCCCCD"},
        {"-2", kX87, "C0008000000000000000"},
        {"1E4932", kX87, "7FFED72CB2A95C7EF6CD"},
        {"1", kQuad, "3FFF0000000000000000000000000000"},
        {"0.1", kQuad, "3FFB999999999999999999999999999A"},
        {"-2", kQuad, "C0000000000000000000000000000000"},
        {"1E4932", kQuad, "7FFEAE596552B8FDED99D037E3D04B75"},
    });
}

// These rows accept "." and "-." as signed zeros, tolerate outer spaces and treat a bare trailing
// "E" as exponent zero. They reject an inner space, trailing letters and hex-float syntax.
// Overflow ("1E5000") fails, while underflow ("1E-5000") gives zero.
TEST(FormatHexFromDecimal, ZerosAndGrammar) {
    CheckDecimalRows({
        {"-0", kHalf, "8000"},
        {".", kBrain, "0000"},
        {"-.", kX87, "80000000000000000000"},
        {"0E4999", kQuad, "00000000000000000000000000000000"},
        {" 12 ", kX87, "4002C000000000000000"},
        {"1E", kQuad, "3FFF0000000000000000000000000000"},
        {"", kHalf, kFail},
        {"1 E5", kX87, kFail},
        {"INFX", kQuad, kFail},
        {"1E5000", kX87, kFail},
        {"1E-5000", kX87, "00000000000000000000"},
        {"0x1q3", kBrain, kFail},
    });
    // With "," as the separator, "1,5" reads as 1.5 (3E00 in binary16: exponent 15, fraction
    // 0x200), and "1.5" is rejected because "." is then no longer a decimal point.
    CheckDecimalRows(
        {
            {"1,5", kHalf, "3E00"},
            {"1,5", kX87, "3FFFC000000000000000"},
            {"1.5", kQuad, kFail},
        },
        ",");
}

// binary16 arithmetic: near the top the spacing is 32, so 65520 = 65504 + 16 is the midpoint to
// 2^16. Ties go to the even pattern, which is the infinity pattern, so 65520 already overflows,
// while 65519.99 rounds down to 7BFF.
TEST(FormatHexFromDecimal, RangeEdges) {
    CheckDecimalRows({
        // binary16: largest 65504, overflow from 65520 (halfway to 2^16) on.
        {"65519.99", kHalf, "7BFF"},
        {"65520", kHalf, kFail},
        {"-65520", kHalf, kFail},
        {"6.103515625E-5", kHalf, "0400"},          // smallest normal, 2^-14
        {"6E-8", kHalf, "0001"},                    // smallest subnormal is 2^-24
        {"2.9802322387695312E-8", kHalf, "0000"},   // just below half of it
        {"2.98023223876953125E-8", kHalf, "0000"},  // exactly half: the tie goes to even 0
        {"2.9802322387695313E-8", kHalf, "0001"},   // just above half
        {"-1E-10", kHalf, "8000"},
        // bfloat16: overflow from 2^128 - 2^119 on.
        {"3.3961775292304E38", kBrain, "7F7F"},
        {"3.3961775292305E38", kBrain, kFail},
        {"1.1754943508222875E-38", kBrain, "0080"},  // smallest normal, 2^-126
        {"9.18355E-41", kBrain, "0001"},             // smallest subnormal, 2^-133
        {"1E-45", kBrain, "0000"},
        // x87: largest 1.18973149535723176502E4932; from 2^16384 - 2^16319 on (halfway to
        // 2^16384) texts overflow: with 21 digits the first is ...506E4932.
        {"1.18973149535723176502E4932", kX87, "7FFEFFFFFFFFFFFFFFFF"},
        {"1.18973149535723176505E4932", kX87, "7FFEFFFFFFFFFFFFFFFF"},
        {"1.18973149535723176506E4932", kX87, kFail},
        {"-1.18973149535723176506E4932", kX87, kFail},
        {"1.2E4932", kX87, kFail},
        {"3.3621031431120935063E-4932", kX87, "00018000000000000000"},  // smallest normal
        {"3.6451995318824746025E-4951", kX87, "00000000000000000001"},  // smallest subnormal
        {"1.8225997659412373012E-4951", kX87, "00000000000000000000"},
        {"1.8225997659412373013E-4951", kX87, "00000000000000000001"},
        {"-1E-4999", kX87, "80000000000000000000"},
        // binary128: overflow from 2^16384 - 2^16270 on; with 36 digits the first text is
        // ...708E4932.
        {"1.18973149535723176508575932662800702E4932", kQuad, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"1.18973149535723176508575932662800707E4932", kQuad, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"1.18973149535723176508575932662800708E4932", kQuad, kFail},
        {"1.1897314953572317650857593266280071308E4932", kQuad, kFail},
        {"6.475175119438025110924438958227646552E-4966", kQuad, "00000000000000000000000000000001"},
        {"1E-4999", kQuad, "00000000000000000000000000000000"},
    });
}

// The spacing of binary16 just above 1 is 2^-10, so 1 + 2^-11 = 1.00048828125 lies exactly between
// 3C00 and 3C01. The tie picks the even 3C00, and any nonzero digit after it, however far out,
// must pick 3C01.
TEST(FormatHexFromDecimal, RoundsOnceFromTheExactDecimal) {
    CheckDecimalRows({
        // 1 + 2^-11 is the tie between 3C00 and 3C01: even wins; any tail above breaks it up.
        {"1.00048828125", kHalf, "3C00"},
        {"1.00048828125000000000000000001", kHalf, "3C01"},
        {"1.00146484375", kHalf, "3C02"},  // 1 + 3 * 2^-11: the tie goes up to even
        // The nearest binary64 to this text is the tie 1 + 2^-11 itself: through binary64 it
        // would round down to 3C00, the exact value lies above the tie.
        {"1.000488281250000000001", kHalf, "3C01"},
        {"1.0039062500000000001", kBrain, "3F81"},
        {"1.00390625", kBrain, "3F80"},
        // x87: 2^64 + 1 ties to even, 2^64 + 3 ties up.
        {"18446744073709551617", kX87, "403F8000000000000000"},
        {"18446744073709551619", kX87, "403F8000000000000002"},
        {"18446744073709551617.0000000000000000000000001", kX87, "403F8000000000000001"},
    });
}

TEST(FormatHexFromDecimal, LongTexts) {
    // A million digits: still exact, and no hang. The tail decides the rounding direction.
    const std::string zeros(1 << 20, '0');
    // Each `(... + zeros).c_str()` points into a temporary string that lives until the whole
    // CheckDecimalRows call ends, so the rows stay valid while they are checked. The rows test
    // that a 2^20-digit tail is read to the end: a trailing "1" changes the rounding, and a
    // million-digit integer overflows binary128.
    CheckDecimalRows({
        {("1.00048828125" + zeros).c_str(), kHalf, "3C00"},
        {("1.00048828125" + zeros + "1").c_str(), kHalf, "3C01"},
        {("18446744073709551617." + zeros).c_str(), kX87, "403F8000000000000000"},
        {("18446744073709551617." + zeros + "1").c_str(), kX87, "403F8000000000000001"},
        {("1" + zeros).c_str(), kQuad, kFail},
        {("0." + zeros + "1E4999").c_str(), kQuad, "00000000000000000000000000000000"},
        {("-0." + zeros + "1E-4999").c_str(), kBrain, "8000"},
    });
}

TEST(FormatDecimalFromHex, WorkedValues) {
    // Output is six decimal places, so 0001 (2^-24, about 5.96e-8) shows as 0.000000 with its sign
    // kept for 8001. Values as large as x87's or binary128's largest switch to an exponent form.
    CheckHexRows({
        {"3C00", kHalf, "1.000000"},
        {"3555", kHalf, "0.333252"},
        {"7BFF", kHalf, "65504.000000"},
        {"0001", kHalf, "0.000000"},
        {"8001", kHalf, "-0.000000"},
        {"3F80", kBrain, "1.000000"},
        {"3DCD", kBrain, "0.100098"},
        {"7F7F", kBrain, "338953138925153547600000000000000000000.0"},
        {"3FFF8000000000000000", kX87, "1.000000"},
        {"3FFBCCCCCCCCCCCCCCCD", kX87, "0.100000"},
        {"7FFEFFFFFFFFFFFFFFFF", kX87, "1.189731495357231765000000000000000000000e+4932"},
        {"FFFEFFFFFFFFFFFFFFFF", kX87, "-1.189731495357231765000000000000000000000e+4932"},
        {"00000000000000000001", kX87, "0.000000"},
        {"3FFF0000000000000000000000000000", kQuad, "1.000000"},
        {"3FFB999999999999999999999999999A", kQuad, "0.100000"},
        {"7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", kQuad,
         "1.189731495357231765000000000000000000000e+4932"},
        {"80000000000000000000000000000000", kQuad, "-0.000000"},
    });
}

TEST(FormatDecimalFromHex, InfinitiesAndNaNs) {
    // An all-ones exponent with zero fraction is an infinity and with any other fraction a NaN,
    // signed by the top bit. In x87 the explicit integer bit must be set too, so infinity is
    // 7FFF8000... rather than 7FFF0000...
    CheckHexRows({
        {"7C00", kHalf, "+INF"},
        {"FC00", kHalf, "-INF"},
        {"7E00", kHalf, "+NAN"},
        {"7C01", kHalf, "+NAN"},
        {"FF80", kBrain, "-INF"},
        {"7FC1", kBrain, "+NAN"},
        {"7FFF8000000000000000", kX87, "+INF"},
        {"FFFF8000000000000000", kX87, "-INF"},
        {"7FFFC000000000000000", kX87, "+NAN"},
        {"FFFF8000000000000001", kX87, "-NAN"},
        {"7FFF0000000000000000000000000000", kQuad, "+INF"},
        {"7FFF8000000000000000000000000000", kQuad, "+NAN"},
        {"FFFF0000000000000000000000000001", kQuad, "-NAN"},
    });
}

// x87 encodings the FPU refuses as operands show as NaNs by their sign; pseudo-denormals are
// numbers to it and show their value.
TEST(FormatDecimalFromHex, X87NonCanonicalEncodings) {
    // With a nonzero exponent, the integer bit clear makes the encoding an unnormal (for example
    // 3FFF0000... and 00010000...). With exponent zero and the integer bit set, it is a
    // pseudo-denormal, valued like exponent 1: 8000... * 2^-63 * 2^-16382 = 2^-16382.
    CheckHexRows({
        {"7FFF0000000000000000", kX87, "+NAN"},  // pseudo-infinity
        {"FFFF0000000000000000", kX87, "-NAN"},
        {"7FFF4000000000000000", kX87, "+NAN"},  // pseudo-NaN
        {"3FFF0000000000000000", kX87, "+NAN"},  // unnormal: integer bit clear
        {"BFFF7FFFFFFFFFFFFFFF", kX87, "-NAN"},
        {"00010000000000000000", kX87, "+NAN"},
        {"00008000000000000000", kX87, "0.000000"},  // pseudo-denormal, 2^-16382
        {"80008000000000000000", kX87, "-0.000000"},
    });
}

TEST(FormatDecimalFromHex, RejectsMalformedText) {
    // Input must have exactly the format's hex digit count (4, 20 or 32). One digit short or long,
    // a non-hex character, a trailing space, or a pattern sized for the other wide format is
    // rejected.
    CheckHexRows({
        {"3C0", kHalf, kFail},
        {"3C000", kHalf, kFail},
        {"3C0G", kHalf, kFail},
        {"3FFF800000000000000", kX87, kFail},
        {"3FFF80000000000000000", kX87, kFail},
        {"3FFF0000000000000000000000000000", kX87, kFail},
        {"3FFF000000000000000000000000000 ", kQuad, kFail},
        {"3FFF8000000000000000", kQuad, kFail},
    });
}

TEST(FormatBytes, MemoryOrderFollowsTheByteCount) {
    // BinaryFromHex gives the bytes in little-endian memory order, lowest byte first, with the
    // third argument putting spaces between bytes. A pattern of the wrong length for the format
    // yields an empty string.
    EXPECT_EQ(conversion::BinaryFromHex("3C00", kHalf, true), "00 3C");
    EXPECT_EQ(conversion::BinaryFromHex("3FFF8000000000000000", kX87, false),
              "0000000000000080FF3F");
    EXPECT_EQ(conversion::BinaryFromHex("3FFF8000000000000000", kX87, true),
              "00 00 00 00 00 00 00 80 FF 3F");
    EXPECT_EQ(conversion::BinaryFromHex("0123456789ABCDEF0123456789ABCDEF", kQuad, false),
              "EFCDAB8967452301EFCDAB8967452301");
    EXPECT_EQ(conversion::BinaryFromHex("3FFF8000000000000000", kQuad, false), "");
    // ReverseHexBytes restores the big-endian pattern from spaced memory order. Four bytes given
    // for a two-byte format come back unchanged.
    EXPECT_EQ(conversion::ReverseHexBytes("00 00 00 00 00 00 00 80 FF 3F", kX87),
              "3FFF8000000000000000");
    EXPECT_EQ(conversion::ReverseHexBytes("00 3C", kBrain), "3C00");
    EXPECT_EQ(conversion::ReverseHexBytes("00 00 80 3F", kHalf), "00 00 80 3F");
}

// The Format overloads of binary32/binary64 are the WidthMode conversions.
TEST(FormatClassic, SameAsWidthMode) {
    using conversion::WidthMode;
    // Texts chosen to hit rounding edges in both widths: 1 + 2^-24 (a binary32 tie), a value just
    // past the binary32 overflow threshold, an underflow to zero, and an invalid text, where both
    // overloads must fail alike.
    for (const char *text : {"1", "0.1", "1.0000000596046448", "3.40282357E38", "1E-50", "x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Shown(conversion::HexFromDecimal(text, Format::Binary32)),
                  Shown(conversion::HexFromDecimal(text, WidthMode::Bits32)));
        EXPECT_EQ(Shown(conversion::HexFromDecimal(text, Format::Binary64)),
                  Shown(conversion::HexFromDecimal(text, WidthMode::Bits64)));
    }
    // Patterns include a binary32 NaN, binary64's largest finite value, and a 16-digit pattern
    // that binary32 must reject as too long; the two overloads must agree on rejection as well.
    for (const char *hex : {"3F800000", "7F800001", "7FEFFFFFFFFFFFFF", "3FF0000000000000"}) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(Shown(conversion::DecimalFromHex(hex, Format::Binary32)),
                  Shown(conversion::DecimalFromHex(hex, WidthMode::Bits32)));
        EXPECT_EQ(Shown(conversion::DecimalFromHex(hex, Format::Binary64)),
                  Shown(conversion::DecimalFromHex(hex, WidthMode::Bits64)));
    }
}

}  // namespace
