// Decimal text -> hex digits of the binary32/binary64 pattern.
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::HexFromDecimal;
using conversion::WidthMode;

namespace {

// Shorthands keep each row on one line. CheckRows labels every mode other than Bits32 as 64-bit in
// its trace.
constexpr auto k32 = WidthMode::Bits32;
constexpr auto k64 = WidthMode::Bits64;
// This must match what Shown gives for a rejected conversion. The corpus test compares rejected
// lines against the same text.
constexpr const char *kFail = "<fail>";

// One case: the input text, the target width, and the expected pattern as upper-case hex (8 digits
// for Bits32, 16 for Bits64) or kFail.
struct Row {
    const char *text;
    WidthMode mode;
    const char *expected;  // kFail when the text must be rejected
};

// Every row uses the same decimal separator, '.' by default. It is a string view, so a separator
// of more than one byte works, as RegionalSeparator needs. EXPECT_EQ does not stop the loop, so
// one run reports every failing row.
void CheckRows(std::initializer_list<Row> rows, std::string_view separator = ".") {
    for (const Row &row : rows) {
        // Without this trace a failure would show only the two hex strings, not which text and
        // width produced them.
        SCOPED_TRACE(std::string("text \"") + row.text + "\" in " +
                     (row.mode == k32 ? "32" : "64") + "-bit mode");
        EXPECT_EQ(Shown(HexFromDecimal(row.text, row.mode, separator)), row.expected);
    }
}

// Known anchors. 0.1 in binary32 ends in CD, not CC, so it was rounded to nearest, not truncated.
// 3.4028235E38, 1.4E-45 and 4.9E-324 land on the largest finite and smallest subnormal patterns.
TEST(HexFromDecimal, WorkedValues) {
    CheckRows({
        {"1", k32, "3F800000"},
        {"1", k64, "3FF0000000000000"},
        {"0.1", k32, "3DCCCCCD"},
        {"0.1", k64, "3FB999999999999A"},
        {"-0", k32, "80000000"},
        {"3.4028235E38", k32, "7F7FFFFF"},
        {"1.4E-45", k32, "00000001"},
        {"1E308", k64, "7FE1CCF385EBC8A0"},
        {"4.9E-324", k64, "0000000000000001"},
        {"-1", k32, "BF800000"},
        {"2", k64, "4000000000000000"},
    });
}

// The grammar is lenient at its edges. A lone separator, signed or not, reads as zero. An exponent
// marker without digits acts as exponent zero. Spaces may surround the text, and leading zeros in
// digits or exponent are skipped. Zero with any exponent stays zero and keeps its sign.
TEST(HexFromDecimal, GrammarAccepts) {
    CheckRows({
        {".", k32, "00000000"},
        {"-.", k32, "80000000"},
        {"+.", k64, "0000000000000000"},
        {"1E", k32, "3F800000"},
        {"1E+", k32, "3F800000"},
        {"1e-", k32, "3F800000"},
        {" 12 ", k32, "41400000"},
        {"   -12.5e0   ", k32, "C1480000"},
        {"5.", k32, "40A00000"},
        {".5", k32, "3F000000"},
        {"+.5E1", k32, "40A00000"},
        {"1E0000000000000000000000000000000001", k32, "41200000"},
        {"0000000000000000000000000001", k64, "3FF0000000000000"},
        {"1.e2", k32, "42C80000"},
        {"0E4999", k64, "0000000000000000"},
        {"-0.000E-4999", k64, "8000000000000000"},
    });
}

// Only ASCII spaces are trimmed. Tabs, other spaces, group marks, hex floats and infinity or NaN
// words are rejected. A sign may appear once before the digits and once after the exponent marker,
// each directly attached.
TEST(HexFromDecimal, GrammarRejects) {
    CheckRows({
        {"", k32, kFail},
        {" ", k32, kFail},
        {"-", k32, kFail},
        {"+-1", k32, kFail},
        {"--1", k32, kFail},
        {"E5", k32, kFail},
        {".E5", k32, "00000000"},  // a lone separator is a number, so its exponent is fine
        {"1 E5", k32, kFail},
        {"1E 5", k32, kFail},
        {"1,5", k32, kFail},
        {"1.5.", k32, kFail},
        {"\t1", k32, kFail},
        {"1\t", k32, kFail},
        {"\xEF\xBC\x91", k32, kFail},  // full-width digit one
        {"\xE3\x80\x80"
         "1",
         k32, kFail},  // ideographic space
        {"INFX", k32, kFail},
        {"in f", k64, kFail},
        {"NAN1", k32, kFail},
        {"0x1q3", k64, kFail},
        {"1E+-5", k32, kFail},
        {"1e5x", k32, kFail},
        {"1_000", k32, kFail},
        {"1'000", k32, kFail},
        {"- 1", k32, kFail},
    });
    // The explicit length keeps the NUL inside the view, which a const char* would end before. The
    // row checks that the whole view is read, so the NUL is a stray character.
    EXPECT_FALSE(HexFromDecimal(std::string_view("1\0", 2), k32));
}

// Any exponent is read; its value decides, as the same value written out in full would.
TEST(HexFromDecimal, HugeExponents) {
    // The exponent decides by its value even when it is far wider than any integer. If it wrapped,
    // 1E99999999999999999999999999999 could turn from overflow into underflow. The leading zeros
    // in 1E00000000000000000000004999 change nothing.
    CheckRows({
        {"1E4999", k64, kFail},  // beyond every range
        {"1E5000", k64, kFail},
        {"1E-5000", k64, "0000000000000000"},
        {"-1E-5000", k32, "80000000"},
        {"0E5000", k64, "0000000000000000"},
        {"1E-4999", k64, "0000000000000000"},
        {"1E-400", k64, "0000000000000000"},
        {"-1E-400", k64, "8000000000000000"},
        {"1E00000000000000000000004999", k64, kFail},
        {"1E-00000000000000000000004999", k32, "00000000"},
        {"1E99999999999999999999999999999", k64, kFail},
        {"1E-99999999999999999999999999999", k64, "0000000000000000"},
    });
}

// Overflow is judged after rounding. 3.4028235677973362E38 rounds down to the largest binary32,
// while anything rounding to 2^128 - 2^103 or beyond fails rather than giving infinity. Underflow
// never fails: tiny values become a signed zero or a subnormal.
TEST(HexFromDecimal, RangeEdges) {
    CheckRows({
        {"3.40282357E38", k32, kFail},
        {"3.4028235677973366E38", k32, kFail},  // exactly 2^128 - 2^103 after rounding to binary64
        {"3.4028235677973362E38", k32, "7F7FFFFF"},
        {"-3.40282357E38", k32, kFail},
        {"1E39", k32, kFail},
        {"1.7976931348623159E308", k64, kFail},
        {"1.7976931348623158E308", k64, "7FEFFFFFFFFFFFFF"},
        {"-1.7976931348623158E308", k64, "FFEFFFFFFFFFFFFF"},
        {"1.7976931348623159E308", k32, kFail},
        {"1E-50", k32, "00000000"},
        {"-1E-50", k32, "80000000"},
        {"1.1754943E-38", k32, "00800000"},  // smallest normal
        {"1.1754942E-38", k32, "007FFFFF"},  // largest subnormal
        {"7E-46", k32, "00000000"},          // below half the smallest subnormal
        {"2.2250738585072014E-308", k64, "0010000000000000"},
        {"2.2250738585072011E-308", k64, "000FFFFFFFFFFFFF"},
        {"2.4703282292062328E-324", k64, "0000000000000001"},
        {"2.4703282292062327E-324", k64, "0000000000000000"},
    });
}

// Every expected pattern rounds the full decimal. If the second 9007199254740993 text were cut to
// its leading digits, it would become an exact tie and round to even, giving ...000 instead of
// ...001.
TEST(HexFromDecimal, CorrectRoundingFromTheExactDecimal) {
    CheckRows({
        {"312365.450E-15", k64, "3DF57730EC99E7E7"},
        {"1e126", k64, "5A17A2ECC414A03F"},
        // 2^53 + 1 is a tie: even wins; one more digit far away breaks it upwards.
        {"9007199254740993", k64, "4340000000000000"},
        {"9007199254740993.000000000000000000000000000000000000000001", k64, "4340000000000001"},
        {"0.1000000000000000055511151231257827021181583404541015625", k64, "3FB999999999999A"},
    });
}

// Bits32 rounds to binary64 first, then to binary32, as Expected32 in the corpus test does.
// 1.0000000596046448 lies just above 1 + 2^-24 but rounds to exactly that binary64. That value is
// the tie between 3F800000 and 3F800001, so even wins. 16777219 is a tie between 2^24 + 2 and 2^24
// + 4, and takes 4B800002.
TEST(HexFromDecimal, Binary32IsRoundedFromBinary64) {
    CheckRows({
        {"1.0000000596046448", k32, "3F800000"},  // straight rounding would give 3F800001
        {"1.0000000596046451", k32, "3F800001"},  // next binary64 up
        {"1.00000005960464477539062501", k32, "3F800000"},
        {"16777217", k32, "4B800000"},  // tie goes to even
        {"16777219", k32, "4B800002"},
    });
}

// The separator replaces '.' entirely, so with ',' a dot is rejected. Overflow still fails
// independently of the separator, as 1e400 shows.
TEST(HexFromDecimal, RegionalSeparator) {
    CheckRows(
        {
            {"1,5", k32, "3FC00000"},
            {"1.5", k32, kFail},
            {",", k32, "00000000"},
            {"-,", k32, "80000000"},
            {"1,5E1", k64, "402E000000000000"},
            {"1e400", k64, kFail},
            {"0,1", k64, "3FB999999999999A"},
        },
        ",");
    // A separator of more than one byte must appear whole; its first byte alone is a stray
    // character.
    CheckRows(
        {
            {"1\xD9\xAB"
             "5",
             k32, "3FC00000"},  // Arabic decimal separator
            {"1.5", k32, kFail},
            {"1\xD9", k32, kFail},
        },
        "\xD9\xAB");
}

TEST(HexFromDecimal, LongTexts) {
    // A million digits: still exact, and no hang. The tail decides the rounding direction.
    const std::string zeros(1 << 20, '0');
    // The digits after the separator are all part of the exact value. A million zeros leave the
    // tie intact, and the single trailing 1 below breaks it upwards.
    EXPECT_EQ(Shown(HexFromDecimal("9007199254740993." + zeros, k64)), "4340000000000000");
    EXPECT_EQ(Shown(HexFromDecimal("9007199254740993." + zeros + "1", k64)), "4340000000000001");
    // Without a separator the zeros are integer digits and scale the value by 10^1048576.
    EXPECT_EQ(Shown(HexFromDecimal("9007199254740993" + zeros, k64)), kFail);  // about 9e1048591
    // The value is 10^-1048577 times 10^4999, about 10^-1043578, which rounds to zero. The digit
    // position and the exponent must be combined exactly, or this would not come out as zero.
    EXPECT_EQ(Shown(HexFromDecimal("0." + std::string(1 << 20, '0') + "1E4999", k64)),
              "0000000000000000");
    // Leading spaces of any length are trimmed before the number.
    EXPECT_EQ(Shown(HexFromDecimal(std::string(1 << 20, ' ') + "1", k32)), "3F800000");
    // One stray character at the very end rejects a megabyte of otherwise valid digits.
    EXPECT_EQ(Shown(HexFromDecimal(std::string(1 << 20, '1') + "x", k32)), kFail);
}

}  // namespace
