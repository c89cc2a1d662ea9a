// Hex digits <-> bytes in memory order.
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"

using conversion::BinaryFromHex;
using conversion::ReverseHexBytes;
using conversion::WidthMode;

namespace {

constexpr auto k32 = WidthMode::Bits32;
constexpr auto k64 = WidthMode::Bits64;

TEST(BinaryFromHex, ReversesBytePairs) {
    struct Row {
        const char *hex;
        WidthMode mode;
        const char *plain;
        const char *spaced;
    };
    const Row rows[] = {
        {"3F800000", k32, "0000803F", "00 00 80 3F"},
        {"12345678", k32, "78563412", "78 56 34 12"},
        {"3FF0000000000000", k64, "000000000000F03F", "00 00 00 00 00 00 F0 3F"},
        {"0123456789ABCDEF", k64, "EFCDAB8967452301", "EF CD AB 89 67 45 23 01"},
        {"ab00cd00", k32, "00cd00ab", "00 cd 00 ab"},  // characters move as they are
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.hex);
        EXPECT_EQ(BinaryFromHex(row.hex, row.mode, false), row.plain);
        EXPECT_EQ(BinaryFromHex(row.hex, row.mode, true), row.spaced);
    }
}

TEST(BinaryFromHex, WrongLengthGivesEmptyText) {
    for (const char *hex : {"", "3F80000", "3F8000000", "3FF0000000000000"}) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(BinaryFromHex(hex, k32, true), "");
    }
    EXPECT_EQ(BinaryFromHex("3F800000", k64, false), "");
}

TEST(ReverseHexBytes, TurnsMemoryDumpsBack) {
    struct Row {
        std::string text;
        WidthMode mode;
        std::string expected;
    };
    const Row rows[] = {
        {"00 00 80 3F", k32, "3F800000"},
        {"0000803F", k32, "3F800000"},
        {"  00 0 0803 F ", k32, "3F800000"},  // every space goes, wherever it stands
        {"GH IJ KL MN", k32, "MNKLIJGH"},     // digits are not checked here
        {"00 00 00 00 00 00 F0 3F", k64, "3FF0000000000000"},
        {"AB", k32, "AB"},
        {"", k32, ""},
        {"", k64, ""},
        // Any other length comes back exactly as it came, spaces and line breaks included.
        {"00 00 80 3F\r\n", k32, "00 00 80 3F\r\n"},
        {"00\t00 80 3F", k32, "00\t00 80 3F"},
        {"000000000000F03F", k32, "000000000000F03F"},
        {"0000803F", k64, "0000803F"},
        {"3F800000FF", k32, "3F800000FF"},
        {"        ", k32, "        "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        EXPECT_EQ(ReverseHexBytes(row.text, row.mode), row.expected);
    }
}

TEST(ReverseHexBytes, WorksOnTextOfAnyLength) {
    // Longer than any fixed buffer: unchanged, and no read or write past the text.
    const std::string longText(100000, 'A');
    EXPECT_EQ(ReverseHexBytes(longText, k32), longText);
    // Spaces around the digits do not count towards the length, however many there are.
    const std::string padded = std::string(300, ' ') + "0000803F" + std::string(300, ' ');
    EXPECT_EQ(ReverseHexBytes(padded, k32), "3F800000");
}

}  // namespace
