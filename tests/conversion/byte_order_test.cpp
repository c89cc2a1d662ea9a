// Hex digits <-> bytes in memory order, and in each of the four byte orders.
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "conversion/integers.h"

using conversion::BinaryFromHex;
using conversion::ByteOrder;
using conversion::Format;
using conversion::ReverseHexBytes;
using conversion::WidthMode;

namespace {

// Short names for the two widths taken by the width-based overloads.
constexpr auto k32 = WidthMode::Bits32;
constexpr auto k64 = WidthMode::Bits64;

// With a width, the two-digit pairs are reversed, giving memory order on a little-endian machine:
// "12345678" becomes 78 56 34 12, and the bool puts one space between pairs.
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

// Only exactly 8 digits for 32 bits or 16 for 64 bits are accepted; one digit short or over, or
// the other width's length, gives "".
TEST(BinaryFromHex, WrongLengthGivesEmptyText) {
    for (const char *hex : {"", "3F80000", "3F8000000", "3FF0000000000000"}) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(BinaryFromHex(hex, k32, true), "");
    }
    EXPECT_EQ(BinaryFromHex("3F800000", k64, false), "");
}

// Spaces are stripped first; if exactly the width's digit count remains, the pairs are reversed,
// and otherwise the original text comes back untouched.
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

// 100000 characters is not 8 digits, so the text returns unchanged; the 600 spaces around eight
// digits are stripped and the pairs reversed.
TEST(ReverseHexBytes, WorksOnTextOfAnyLength) {
    // Longer than any fixed buffer: unchanged, and no read or write past the text.
    const std::string longText(100000, 'A');
    EXPECT_EQ(ReverseHexBytes(longText, k32), longText);
    // Spaces around the digits do not count towards the length, however many there are.
    const std::string padded = std::string(300, ' ') + "0000803F" + std::string(300, ' ');
    EXPECT_EQ(ReverseHexBytes(padded, k32), "3F800000");
}

// Judging by the rows below, ABCD keeps the hex order, DCBA reverses every byte, BADC swaps the
// bytes inside each 16-bit word, and CDAB reverses the word order but keeps the bytes in each
// word.
constexpr auto kDCBA = ByteOrder::DCBA;
constexpr auto kABCD = ByteOrder::ABCD;
constexpr auto kBADC = ByteOrder::BADC;
constexpr auto kCDAB = ByteOrder::CDAB;

// Bytes of distinct values, so that every misplaced byte shows.
TEST(BinaryFromHexInOrder, LaysOutEveryFormatInEveryOrder) {
    struct Row {
        Format format;
        const char *hex;
        const char *dcba, *abcd, *badc, *cdab;
    };
    // A1B2C3D4 in BADC swaps within the words A1B2 and C3D4 to give B2A1D4C3; in CDAB the two
    // words swap places to give C3D4A1B2.
    const Row rows[] = {
        {Format::Binary32, "3F800000", "0000803F", "3F800000", "803F0000", "00003F80"},
        {Format::Binary32, "A1B2C3D4", "D4C3B2A1", "A1B2C3D4", "B2A1D4C3", "C3D4A1B2"},
        // 16-bit: one word, so BADC is DCBA and CDAB is ABCD.
        {Format::Binary16, "A1B2", "B2A1", "A1B2", "B2A1", "A1B2"},
        {Format::BFloat16, "3F80", "803F", "3F80", "803F", "3F80"},
        {Format::Binary64, "0102030405060708", "0807060504030201", "0102030405060708",
         "0201040306050807", "0708050603040102"},
        // 80-bit: five words.
        {Format::X87Extended, "0102030405060708090A", "0A090807060504030201",
         "0102030405060708090A", "02010403060508070A09", "090A0708050603040102"},
        {Format::Binary128, "000102030405060708090A0B0C0D0E0F", "0F0E0D0C0B0A09080706050403020100",
         "000102030405060708090A0B0C0D0E0F", "010003020504070609080B0A0D0C0F0E",
         "0E0F0C0D0A0B08090607040502030001"},
    };
    // Each order is checked both ways: laying the hex out, then reading the layout back to the
    // same hex.
    for (const Row &row : rows) {
        const std::pair<ByteOrder, const char *> expected[] = {
            {kDCBA, row.dcba}, {kABCD, row.abcd}, {kBADC, row.badc}, {kCDAB, row.cdab}};
        for (const auto &[order, bytes] : expected) {
            SCOPED_TRACE(std::string(row.hex) + " " + std::string(OrderName(order)));
            EXPECT_EQ(BinaryFromHex(row.hex, row.format, order, false), bytes);
            EXPECT_EQ(ReverseHexBytes(bytes, row.format, order), row.hex);
        }
    }
}

TEST(BinaryFromHexInOrder, SpacesPairsAndRefusesOtherLengths) {
    // Spacing is applied after reordering; the digit count must match the format, so 7 digits for
    // Binary32, or 8 for Binary64, give "".
    EXPECT_EQ(BinaryFromHex("3F800000", Format::Binary32, kCDAB, true), "00 00 3F 80");
    EXPECT_EQ(BinaryFromHex("3F800000", Format::Binary32, kBADC, true), "80 3F 00 00");
    EXPECT_EQ(BinaryFromHex("3F80000", Format::Binary32, kABCD, false), "");
    EXPECT_EQ(BinaryFromHex("3F800000", Format::Binary64, kCDAB, false), "");
    // DCBA is the memory order of the overloads without an order.
    EXPECT_EQ(BinaryFromHex("0102030405060708090A", Format::X87Extended, kDCBA, true),
              BinaryFromHex("0102030405060708090A", Format::X87Extended, true));
}

TEST(ReverseHexBytesInOrder, ReadsPastedBytesAndKeepsOtherTexts) {
    struct Row {
        std::string text;
        Format format;
        ByteOrder order;
        std::string expected;
    };
    // As with the width overload, spaces are stripped but a line break counts toward the length,
    // so that row's text comes back unchanged.
    const Row rows[] = {
        {"3F 80 00 00", Format::Binary32, kABCD, "3F800000"},
        {"00 00 3F 80", Format::Binary32, kCDAB, "3F800000"},
        {"80 3F 00 00", Format::Binary32, kBADC, "3F800000"},
        {"00 00 80 3F", Format::Binary32, kDCBA, "3F800000"},
        {"GH IJ KL MN", Format::Binary32, kCDAB, "KLMNGHIJ"},  // digits are not checked here
        {"00 00 3F 80\r\n", Format::Binary32, kCDAB, "00 00 3F 80\r\n"},
        {"00003F80", Format::Binary64, kCDAB, "00003F80"},
        {"", Format::Binary32, kABCD, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE("\"" + row.text + "\" " + std::string(OrderName(row.order)));
        EXPECT_EQ(ReverseHexBytes(row.text, row.format, row.order), row.expected);
    }
}

// Every order, every format: laying a pattern out and reading it back gives the pattern, and
// no two orders that lay the bytes out differently give the same text.
TEST(ByteOrders, RoundTripAndDifferWhereTheyShould) {
    for (const auto &facts : conversion::kFormats) {
        std::string hex;
        // Byte i is the i-th hex digit followed by F, such as 0F 1F 2F 3F for four bytes, so every
        // byte differs and any move shows.
        for (int i = 0; i < facts.byteCount; ++i) hex += "0123456789ABCDEF"[i] + std::string("F");
        for (ByteOrder order : conversion::kByteOrders) {
            SCOPED_TRACE(std::string(facts.name) + " " + std::string(OrderName(order)));
            const std::string laidOut = BinaryFromHex(hex, facts.format, order, false);
            EXPECT_EQ(ReverseHexBytes(laidOut, facts.format, order), hex);
            for (ByteOrder other : conversion::kByteOrders) {
                // SameLayout says whether two orders place bytes identically for that byte count,
                // and the texts must be equal exactly then.
                const bool same = conversion::SameLayout(order, other, facts.byteCount);
                EXPECT_EQ(laidOut == BinaryFromHex(hex, facts.format, other, false), same)
                    << OrderName(other);
            }
        }
    }
    // Only the two-byte formats fold orders together.
    EXPECT_TRUE(conversion::SameLayout(kBADC, kDCBA, 2));
    EXPECT_TRUE(conversion::SameLayout(kCDAB, kABCD, 2));
    EXPECT_FALSE(conversion::SameLayout(kBADC, kDCBA, 4));
    // With a single byte, every order gives the same layout.
    EXPECT_TRUE(conversion::SameLayout(kABCD, kDCBA, 1));
}

// Names convert both ways; lookup is case-sensitive ("abcd" fails) and accepts only the four order
// names ("ABDC" fails).
TEST(ByteOrders, NamesReadBack) {
    for (ByteOrder order : conversion::kByteOrders)
        EXPECT_EQ(conversion::OrderFromName(OrderName(order)), order);
    EXPECT_EQ(conversion::OrderFromName("abcd"), std::nullopt);
    EXPECT_EQ(conversion::OrderFromName("ABDC"), std::nullopt);
}

// The pattern as integers, and its words as a register table shows them.
TEST(PatternIntegers, WholePatternAndRegistersInEachWordOrder) {
    struct Row {
        Format format;
        const char *hex;
        const char *unsignedText, *signedText;
        const char *mostFirst, *leastFirst;  // ABCD and BADC; DCBA and CDAB
    };
    // The whole pattern is read as one integer, signed in two's complement: BF800001 is 3212836865
    // unsigned, or 3212836865 − 4294967296 = −1082130431 signed.
    const Row rows[] = {
        {Format::Binary32, "3F800000", "1065353216", "1065353216", "16256 0", "0 16256"},
        {Format::Binary32, "BF800001", "3212836865", "-1082130431", "49024 1", "1 49024"},
        {Format::Binary32, "80000000", "2147483648", "-2147483648", "32768 0", "0 32768"},
        {Format::Binary32, "FFFFFFFF", "4294967295", "-1", "65535 65535", "65535 65535"},
        {Format::Binary16, "C000", "49152", "-16384", "49152", "49152"},
        {Format::Binary64, "0001000200030004", "281483566841860", "281483566841860", "1 2 3 4",
         "4 3 2 1"},
        {Format::X87Extended, "0001000200030004FFFF", "18447307036548202495",
         "18447307036548202495", "1 2 3 4 65535", "65535 4 3 2 1"},
        {Format::Binary128, "80000000000000000000000000000000",
         "170141183460469231731687303715884105728", "-170141183460469231731687303715884105728",
         "32768 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 32768"},
        {Format::Binary128, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFE",
         "340282366920938463463374607431768211454", "-2",
         "65535 65535 65535 65535 65535 65535 65535 65534",
         "65534 65535 65535 65535 65535 65535 65535 65535"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.hex);
        EXPECT_EQ(conversion::UnsignedText(row.hex, row.format), row.unsignedText);
        EXPECT_EQ(conversion::SignedText(row.hex, row.format), row.signedText);
        // Registers are 16-bit words as unsigned decimals; swapping bytes inside words (BADC,
        // CDAB) changes no value shown, only the word order does. For 3F800000, 0x3F80 = 16256 and
        // then 0.
        EXPECT_EQ(conversion::RegistersText(row.hex, row.format, kABCD), row.mostFirst);
        EXPECT_EQ(conversion::RegistersText(row.hex, row.format, kBADC), row.mostFirst);
        EXPECT_EQ(conversion::RegistersText(row.hex, row.format, kDCBA), row.leastFirst);
        EXPECT_EQ(conversion::RegistersText(row.hex, row.format, kCDAB), row.leastFirst);
    }
    // Here a wrong length or a non-hex digit gives nullopt, unlike ReverseHexBytes, which passes
    // letters such as G through.
    EXPECT_EQ(conversion::UnsignedText("3F80000", Format::Binary32), std::nullopt);
    EXPECT_EQ(conversion::RegistersText("3F80000G", Format::Binary32, kABCD), std::nullopt);
}

}  // namespace
