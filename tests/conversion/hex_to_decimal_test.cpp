// Hex digits of a pattern -> the "%f" decimal text.
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::DecimalFromHex;
using conversion::WidthMode;

namespace {

constexpr auto k32 = WidthMode::Bits32;
constexpr auto k64 = WidthMode::Bits64;
constexpr const char *kFail = "<fail>";

struct Row {
    const char *hex;
    WidthMode mode;
    const char *expected;
};

void CheckRows(std::initializer_list<Row> rows) {
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string("hex \"") + row.hex + "\" in " + (row.mode == k32 ? "32" : "64") +
                     "-bit mode");
        EXPECT_EQ(Shown(DecimalFromHex(row.hex, row.mode)), row.expected);
    }
}

TEST(DecimalFromHex, WorkedValues) {
    CheckRows({
        {"3F800000", k32, "1.000000"},
        {"3DCCCCCD", k32, "0.100000"},
        {"7F7FFFFF", k32, "340282346638528859800000000000000000000.0"},
        {"7F800000", k32, "+INF"},
        {"FFC00000", k32, "-NAN"},
        {"3FB999999999999A", k64, "0.100000"},
        {"3EB0C6F7A0B5ED8D", k64, "0.000001"},
        {"8000000000000000", k64, "-0.000000"},
        {"7FEFFFFFFFFFFFFF", k64, "1.797693134862315708000000000000000000000e+308"},
        {"7FF8000000000000", k64, "+NAN"},
    });
}

TEST(DecimalFromHex, SignsZerosAndSpecials) {
    CheckRows({
        {"80000000", k32, "-0.000000"},
        {"00000001", k32, "0.000000"},
        {"80000001", k32, "-0.000000"},
        {"0000000000000001", k64, "0.000000"},
        {"800FFFFFFFFFFFFF", k64, "-0.000000"},
        {"BEB0C6F7A0B5ED8D", k64, "-0.000001"},
        {"FF800000", k32, "-INF"},
        {"FFF0000000000000", k64, "-INF"},
        {"7FC00000", k32, "+NAN"},
        {"FFFFFFFF", k32, "-NAN"},
        {"7FF0000000000001", k64, "+NAN"},  // signalling NaNs show like quiet ones
        {"7F800001", k32, "+NAN"},
        {"FFBFFFFF", k32, "-NAN"},
        {"FFF4000000000000", k64, "-NAN"},
        {"bf800000", k32, "-1.000000"},  // lower-case digits are read too
    });
}

TEST(DecimalFromHex, SixthDecimalTiesToEven) {
    CheckRows({
        {"3C000000", k32, "0.007812"},          // 0.0078125, a tie: 2 is even
        {"3CC00000", k32, "0.023438"},          // 0.0234375, a tie: 8 is even
        {"3F800008", k32, "1.000001"},          // 1.00000095...
        {"3FF0000010C6F7A1", k64, "1.000000"},  // 1.0000000625
        {"3FEFFFFFFDF3B646", k64, "1.000000"},  // 0.99999999618... rounds up into the integer
        {"3FEFFFFEF390859B", k64, "0.999999"},  // 0.99999949999999
        {"3EA0C6F7A0B5ED8D", k64, "0.000000"},  // 5e-7 is stored a little below the half
        {"3EC4F8B588E368F1", k64, "0.000003"},  // 2.5e-6 is stored a little above it
        {"3E112E0BE826D695", k64, "0.000000"},  // 1e-9
    });
}

// The expected texts come from an exact decimal expansion of each pattern, rounded once.
TEST(DecimalFromHex, NineteenSignificantDigits) {
    CheckRows({
        {"42A2309CE53FFF00", k64, "9999999999999.500000"},   // 13 integer digits: six decimals
        {"42A2309CE5400000", k64, "10000000000000.000000"},  // 14: five carry the value
        {"42A2309CE5400008", k64, "10000000000000.015620"},  // .015625 is a tie at the 19th digit
        {"42A2309CE5400018", k64, "10000000000000.046880"},  // .046875: the tie goes up to even
        {"42D6BCC41E90000F", k64, "100000000000000.234400"},
        {"42DC12218377DE60", k64, "123456789012345.500000"},
        {"4341C37937E08001", k64, "10000000000000002.000000"},
        {"43E0000000000000", k64, "9223372036854775808.000000"},   // 2^63: 19 digits exactly
        {"43F0000000000000", k64, "18446744073709551620.000000"},  // 2^64: the 20th digit shows 0
        {"4484EA15B273B38A", k64, "12345678901234567740000.000000"},
    });
}

TEST(DecimalFromHex, FortyDigitLimit) {
    CheckRows({
        {"46FED09BEAD87C03", k64, "9999999999999999456000000000000000.000000"},  // 34 digits
        {"46FED09BEAD87C04", k64, "10000000000000000610000000000000000.00000"},  // 35
        {"476812F9CF7920E3", k64, "1000000000000000042000000000000000000.000"},  // 37
        {"47D2CED32A16A1B1", k64, "99999999999999997750000000000000000000.00"},  // 38
        {"48078287F49C4A1D", k64, "999999999999999939700000000000000000000.0"},  // 39
        {"483D6329F1C35CA4", k64, "9999999999999999095000000000000000000000"},   // 40: no point
        {"483D6329F1C35CA5", k64, "1.000000000000000030000000000000000000000e+40"},
        {"7FE1CCF385EBC8A0", k64, "1.000000000000000011000000000000000000000e+308"},
        {"FFEFFFFFFFFFFFFF", k64, "-1.797693134862315708000000000000000000000e+308"},
        {"FF7FFFFF", k32, "-340282346638528859800000000000000000000.0"},
    });
}

TEST(DecimalFromHex, RejectsMalformedText) {
    CheckRows({
        {"1234567G", k32, kFail},
        {"1234 678", k32, kFail},
        {"3F80000", k32, kFail},
        {"3F8000000", k32, kFail},
        {"", k32, kFail},
        {"3F800000", k64, kFail},
        {"3FF000000000000", k64, kFail},
        {"3FF00000000000000", k64, kFail},
        {"3FF000000000000G", k64, kFail},
        {"+3F80000", k32, kFail},
        {"-3F80000", k32, kFail},
        {"0x3F8000", k32, kFail},
        {" 3F80000", k32, kFail},
        {"\xEF\xBC\x93"
         "F8000",
         k32, kFail},  // full-width 3 is three bytes
    });
}

}  // namespace
