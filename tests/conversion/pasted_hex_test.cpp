// A pattern pasted into the hex field: what goes in, and why a paste is refused rather than cut.
#include "conversion/pasted_hex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using conversion::Format;
using conversion::ReadPastedHex;

namespace {

// Each row is one paste: the text, the format whose pattern it fills, how many digits the field
// already holds, and either the expected digits or the refusal text.
struct PasteRow {
    std::string text;
    Format format;
    // Digits already in the field, which share the format's digit count with the paste. "00 00"
    // with 4 kept fits binary32's 8 (4 + 4), but "3C00" with 1 kept is refused for binary16's 4 (4
    // + 1 = 5).
    int kept;
    std::string digits;  // what goes in; empty with a reason
    std::string reason;
};

// Spaces, tabs, colons, dashes and commas between digits, underscores and one leading 0x or 0X are
// dropped, and letter case is kept as typed, so "3f:80:00:00" gives "3f800000".
TEST(ReadPastedHex, BigEndianSpellingsGiveTheDigits) {
    const PasteRow rows[] = {
        {"3F800000", Format::Binary32, 0, "3F800000", ""},
        {"3F 80 00 00", Format::Binary32, 0, "3F800000", ""},
        {"3f:80:00:00", Format::Binary32, 0, "3f800000", ""},
        {"0x3F80_0000", Format::Binary32, 0, "3F800000", ""},
        {"0X3F800000", Format::Binary32, 0, "3F800000", ""},
        {" \t3F-80-00-00 ", Format::Binary32, 0, "3F800000", ""},
        {"3F,\t80, 00, 00", Format::Binary32, 0, "3F800000", ""},
        {"3FF0 0000 0000 0000", Format::Binary64, 0, "3FF0000000000000", ""},
        {"3FFF 8000 0000 0000 0000", Format::X87Extended, 0, "3FFF8000000000000000", ""},
        // Fewer digits go in as typed: half a pattern, or the rest of one beside kept digits.
        {"3F8", Format::Binary32, 0, "3F8", ""},
        {"00 00", Format::Binary32, 4, "0000", ""},
        {"", Format::Binary32, 0, "", ""},
        {"0x", Format::Binary32, 0, "", ""},
    };
    for (const PasteRow &row : rows) {
        // Labels any failure with the quoted paste so the failing row can be found.
        SCOPED_TRACE("\"" + row.text + "\"");
        const conversion::PastedHex reading = ReadPastedHex(row.text, row.format, row.kept);
        // Every accepted row must read, even an empty paste or a bare "0x" that leaves no digits;
        // on failure the reason is printed.
        EXPECT_TRUE(reading.Read()) << reading.reason;
        EXPECT_EQ(reading.digits, row.digits);
    }
}

// The count in the reason is taken after separators are dropped: "3F 80 00 00 00" counts 10. The
// field's count is named only when digits are kept.
TEST(ReadPastedHex, APatternThatDoesNotFitIsRefusedNeverCut) {
    const PasteRow rows[] = {
        {"3FF0000000000000", Format::Binary32, 0, "", "16 hex digits; 32-bit takes 8"},
        {"3F8000001", Format::Binary32, 0, "", "9 hex digits; 32-bit takes 8"},
        {"3F 80 00 00 00", Format::Binary32, 0, "", "10 hex digits; 32-bit takes 8"},
        {"3C00", Format::Binary16, 1, "", "4 hex digits; 16-bit takes 4 and the field has 1"},
        {"1", Format::BFloat16, 4, "", "1 hex digit; bfloat16 takes 4 and the field has 4"},
        {"3FF00000000000000", Format::Binary64, 0, "", "17 hex digits; 64-bit takes 16"},
    };
    for (const PasteRow &row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        const conversion::PastedHex reading = ReadPastedHex(row.text, row.format, row.kept);
        // Checking the digits as well shows that a refusal leaves none of the paste's digits
        // behind, not even a leading 8.
        EXPECT_EQ(reading.reason, row.reason);
        EXPECT_EQ(reading.digits, "");
    }
}

// Positions start at 1 and count every character of the pasted text, separators included. In
// "3F.80" the dot is third, and the second "x" of "0x0x" is fourth because only one prefix is
// removed.
TEST(ReadPastedHex, ACharacterThatIsNoHexDigitIsNamedWithItsPosition) {
    const PasteRow rows[] = {
        {"3F800000G", Format::Binary32, 0, "", "'G' at position 9 is not a hex digit"},
        {"XYZ1", Format::Binary32, 0, "", "'X' at position 1 is not a hex digit"},
        // A dash before the digits would be a minus sign, which a pattern has not.
        {"-3F800000", Format::Binary32, 0, "", "'-' at position 1 is not a hex digit"},
        {"3F800000-", Format::Binary32, 0, "", "'-' at position 9 is not a hex digit"},
        // Only one prefix goes; a second one is a digit and an x.
        {"0x0x3F800000", Format::Binary32, 0, "", "'x' at position 4 is not a hex digit"},
        {"3F.80", Format::Binary32, 0, "", "'.' at position 3 is not a hex digit"},
        // Positions count characters, not bytes.
        {"３F80", Format::Binary32, 0, "", "'３' at position 1 is not a hex digit"},
        {"é3F8G", Format::Binary32, 0, "", "'é' at position 1 is not a hex digit"},
        {"3F８", Format::Binary32, 0, "", "'８' at position 3 is not a hex digit"},
    };
    for (const PasteRow &row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        EXPECT_EQ(ReadPastedHex(row.text, row.format, row.kept).reason, row.reason);
    }
}

// Typed text has no separators removed, so a space is refused. A valid text or an empty one gives
// an empty reason text, and this message carries no position.
TEST(TypedHexReason, NamesTheFirstCharacterThatIsNoHexDigit) {
    const std::pair<std::string, std::string> rows[] = {{"XYZ1", "'X' is not a hex digit"},
                                                        {"3F8G", "'G' is not a hex digit"},
                                                        {"3F 8", "' ' is not a hex digit"},
                                                        {"3Fé", "'é' is not a hex digit"},
                                                        {"3F8", ""},
                                                        {"", ""},
                                                        {"3f800000", ""}};
    for (const auto &[text, reason] : rows)
        EXPECT_EQ(conversion::ReasonText(conversion::TypedHexReason(text, Format::Binary32)),
                  reason)
            << text;
}

// The window words the reason from its code and item; the position counts characters.
TEST(TypedHexReason, CarriesTheCharacterAndItsPosition) {
    // The é is the third character, however many bytes it takes. Only the first offending
    // character is reported, so the later G is not.
    const conversion::Reason why = conversion::TypedHexReason("3Fé8G", Format::Binary16);
    EXPECT_EQ(why.code, conversion::ReasonCode::TypedNotHexDigit);
    EXPECT_EQ(why.item, "'é'");
    EXPECT_EQ(why.position, 3u);
    EXPECT_EQ(why.format, Format::Binary16);
    // A valid text gives code None, which matches the empty reason texts above.
    EXPECT_EQ(conversion::TypedHexReason("3F8", Format::Binary32).code,
              conversion::ReasonCode::None);
}

}  // namespace
