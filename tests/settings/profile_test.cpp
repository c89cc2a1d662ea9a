// The INI text format: reading values and integers, and writing keys into existing text.
#include "settings/profile.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

namespace settings {
namespace {

// Exact qint32 bounds, which the parser must accept. One beyond either bound gives nullopt.
constexpr qint32 kMinInt = std::numeric_limits<qint32>::min();
constexpr qint32 kMaxInt = std::numeric_limits<qint32>::max();

// Percent-encoding shows CR, LF, NUL and non-ASCII bytes in failure messages. Because the encoding
// is reversible, comparing encoded strings still compares the bytes exactly.
std::string printable(const QByteArray &bytes) { return bytes.toPercentEncoding().toStdString(); }

// ---- Integers -----------------------------------------------------------------------------

struct IntegerCase {
    const char *value;
    // nullopt means the text must be rejected as a whole, not read as some partial number.
    std::optional<qint32> expected;
};

void checkIntegers(std::initializer_list<IntegerCase> cases) {
    for (const IntegerCase &row : cases) {
        // Each row is traced with its input, so a failure names the value that broke.
        SCOPED_TRACE(::testing::Message() << "value \"" << row.value << "\"");
        EXPECT_EQ(ParseProfileInteger(row.value), row.expected);
    }
}

// Decimal accepts one optional sign, leading spaces and any number of leading zeros. The zeros do
// not count toward any length limit.
TEST(ParseProfileInteger, Decimal) {
    checkIntegers({
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"-1", -1},
        {"+7", 7},
        {"-0", 0},
        {"   42", 42},  // leading spaces only
        {"000000000000000000012", 12},
        {"2147483647", kMaxInt},
        {"-2147483648", kMinInt},
    });
}

// Out-of-range values are rejected, not clamped. The overflow check must hold for any digit count,
// not just for numbers that fit 64 bits.
TEST(ParseProfileInteger, DecimalOutsideTheRangeIsNoInteger) {
    checkIntegers({
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"18446744073709551617", std::nullopt},  // would wrap a 64-bit accumulator to 1
        {"-99999999999999999999999", std::nullopt},
    });
}

// Accepted prefixes are $, x, X, 0x and 0X. Up to 32 bits are read unsigned and then taken as
// qint32, so $80000000 gives kMinInt and $FFFFFFFF gives -1. A sign applies afterwards: -$80000000
// negates kMinInt and wraps back to kMinInt.
TEST(ParseProfileInteger, Hexadecimal) {
    checkIntegers({
        {"$0", 0},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x0", 0},
        {"0X1F", 31},
        {"0xff", 255},
        {"-$1", -1},
        {"+x2", 2},
        {"-$0", 0},
        {"$7FFFFFFF", kMaxInt},
        {"$80000000", kMinInt},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFF", -1},
        {"-$80000000", kMinInt},
        {"$000000000001", 1},
    });
}

// Any value needing a 33rd significant bit is rejected. $100000000 is 2^32, and nine F digits are
// 36 bits.
TEST(ParseProfileInteger, HexadecimalOutsideTheRangeIsNoInteger) {
    checkIntegers({
        {"$100000000", std::nullopt},
        {"0x100000000", std::nullopt},
        {"$FFFFFFFFF", std::nullopt},
    });
}

// A prefix or sign with no digits fails, and so does anything after the digits, a trailing space
// included. A sign must come before the prefix, and a prefix may appear only once.
TEST(ParseProfileInteger, NotAnInteger) {
    checkIntegers({
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"true", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"X", std::nullopt},
        {"0x", std::nullopt},  // two bytes: no prefix, and "0x" is no decimal number
        {"0X", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"-$", std::nullopt},
        {"1 ", std::nullopt},
        {"- 1", std::nullopt},
        {"\t1", std::nullopt},  // only spaces may lead
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x-1", std::nullopt},
        {"0x 1", std::nullopt},
        {"$ 1", std::nullopt},
        {"$G", std::nullopt},
        {"0x0x1", std::nullopt},
        {"-0x1", std::nullopt},  // "0x" counts only at the very start
        {"00x1", std::nullopt},
        {"$$1", std::nullopt},
        {"--1", std::nullopt},
        {"0b1", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // full-width digit one
    });
}

// ---- Reading values ------------------------------------------------------------------------

struct ReadCase {
    const char *name;
    QByteArray text;
    const char *section;
    const char *key;
    // nullopt means the key was not found, which differs from an empty value.
    std::optional<QByteArray> expected;
};

void checkReads(std::initializer_list<ReadCase> cases) {
    for (const ReadCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The text is parsed afresh for each row. Nothing is shared between lookups.
        EXPECT_EQ(ReadProfileString(row.text, row.section, row.key), row.expected);
    }
}

// A section runs until the next header. A key counts only inside its section, and lines before any
// header belong to no section. The value is split off at the first '=', so "K=a=b" reads "a=b".
TEST(ReadProfileString, FindsSectionsAndKeys) {
    const QByteArray file =
        "[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=1\nOPT_02=0\nOPT_03=1\n[Other]\nOPT_04=7\n";
    checkReads({
        {"first key of a section", file, "OPTION", "OPT_01", "1"},
        {"last key of a section", file, "OPTION", "OPT_03", "1"},
        {"key of another section", file, "QORV", "Version", "1.3"},
        {"key that lives in another section", file, "OPTION", "OPT_04", std::nullopt},
        {"key missing", file, "OPTION", "OPT_09", std::nullopt},
        {"section missing", file, "Missing", "OPT_01", std::nullopt},
        {"empty text", "", "OPTION", "OPT_01", std::nullopt},
        {"key before any section", "OPT_01=0\n[OPTION]\n", "OPTION", "OPT_01", std::nullopt},
        {"unterminated last line", "[OPTION]\nOPT_01=0", "OPTION", "OPT_01", "0"},
        {"empty value", "[OPTION]\nOPT_01=\n", "OPTION", "OPT_01", ""},
        {"value holding =", "[S]\nK=a=b\n", "S", "K", "a=b"},
    });
}

// Names compare case-insensitively in ASCII only, so a two-byte UTF-8 letter does not match its
// other case. Spaces and tabs around the key and value are trimmed, but those inside the value and
// inside the brackets stay.
TEST(ReadProfileString, IgnoresCaseAndBlanks) {
    checkReads({
        {"section and key in other case", "[option]\nopt_01=0\n", "OPTION", "OPT_01", "0"},
        {"mixed case", "[OpTiOn]\nOpT_01=0\n", "OPTION", "OPT_01", "0"},
        {"blanks around key and value", "[OPTION]\n  OPT_01 \t=  0 \t\n", "OPTION", "OPT_01", "0"},
        {"blanks around the header", " \t[OPTION] \nOPT_01=0\n", "OPTION", "OPT_01", "0"},
        {"blanks inside a value stay", "[S]\nK= a  b \n", "S", "K", "a  b"},
        {"blanks inside the brackets are part of the name", "[ OPTION ]\nOPT_01=0\n", "OPTION",
         "OPT_01", std::nullopt},
        {"case folds ASCII only", "[\xC3\x84]\nK=1\n", "\xC3\xA4", "K", std::nullopt},
    });
}

// LF, CRLF and a lone CR each end a line. "\r\r\n" is a CR line followed by an empty CRLF line. A
// leading UTF-8 byte-order mark and a trailing Ctrl+Z are skipped.
TEST(ReadProfileString, LineEndings) {
    checkReads({
        {"CRLF", "[QORV]\r\nVersion=1.3\r\n[OPTION]\r\nOPT_01=0\r\nOPT_02=1\r\n", "OPTION",
         "OPT_02", "1"},
        {"CRLF, value before the break", "[OPTION]\r\nOPT_01=0\r\n", "OPTION", "OPT_01", "0"},
        {"mixed LF and CRLF", "[A]\nK=1\r\n[OPTION]\r\nOPT_01=0\n", "OPTION", "OPT_01", "0"},
        {"UTF-8 byte-order mark before the first header", "\xEF\xBB\xBF[OPTION]\nOPT_01=0\n",
         "OPTION", "OPT_01", "0"},
        {"Ctrl+Z at the end of a DOS file", "[OPTION]\r\nOPT_01=0\r\n\x1A", "OPTION", "OPT_01",
         "0"},
        {"CR alone (old Macintosh)", "[QORV]\rVersion=1.3\r[OPTION]\rOPT_01=0\rOPT_02=1\r",
         "OPTION", "OPT_02", "1"},
        {"CR alone ends the section's header", "[OPTION]\rOPT_01=0", "OPTION", "OPT_01", "0"},
        {"CR alone ends the value", "[S]\rK=0\rL=1\r", "S", "K", "0"},
        {"CR, then CRLF", "[S]\r\r\nK=0\r\n", "S", "K", "0"},
        {"CR alone ends the section", "[S]\rA=1\r[T]\rK=0\r", "S", "K", std::nullopt},
    });
}

// Only the first section of a name is searched, even when it lacks the key. A later section with
// the same name is never searched.
TEST(ReadProfileString, FirstMatchWins) {
    checkReads({
        {"first of two keys", "[OPTION]\nOPT_01=0\nopt_01=1\n", "OPTION", "OPT_01", "0"},
        {"only the first section of a name counts",
         "[OPTION]\nOPT_02=1\n[Other]\n[option]\nOPT_01=0\n", "OPTION", "OPT_01", std::nullopt},
        {"first section's key, not the second's", "[OPTION]\nOPT_01=0\n[OPTION]\nOPT_01=1\n",
         "OPTION", "OPT_01", "0"},
    });
}

// Lines starting with ';' or '#' are comments, and a line without '=' is skipped. A line starting
// with '[' is a header only if it holds a ']'. The name runs from the first '[' to the last ']',
// so "[OPTION] ; [x]" names "OPTION] ; [x".
TEST(ReadProfileString, LinesThatAreNoKeys) {
    checkReads({
        {"comment", "[OPTION]\n;OPT_01=0\n", "OPTION", "OPT_01", std::nullopt},
        {"hash comment", "[OPTION]\n# OPT_01=0\n", "OPTION", "OPT_01", std::nullopt},
        {"key without =", "[OPTION]\nOPT_01\nOPT_01=0\n", "OPTION", "OPT_01", "0"},
        {"a [ without ] does not end the section", "[OPTION]\n[broken\nOPT_01=0\n", "OPTION",
         "OPT_01", "0"},
        {"text after the ] is no part of the name", "[OPTION] ; the options\nOPT_01=0\n", "OPTION",
         "OPT_01", "0"},
        {"name runs to the last ]", "[OPTION] ; [x]\nOPT_01=0\n", "OPTION", "OPT_01", std::nullopt},
        {"name holding a ]", "[OPTION]]\nOPT_01=0\n", "OPTION]", "OPT_01", "0"},
    });
}

// One matching pair of quotes around the trimmed value is removed, and what lies between them is
// kept exactly. Mismatched quotes and a single quote stay part of the value.
TEST(ReadProfileString, QuotesAroundTheValueGo) {
    checkReads({
        {"double quotes", "[S]\nK=\"0\"\n", "S", "K", "0"},
        {"single quotes", "[S]\nK='0'\n", "S", "K", "0"},
        {"blanks inside quotes stay", "[S]\nK=\" 0 \"\n", "S", "K", " 0 "},
        {"unmatched quotes stay", "[S]\nK=\"0'\n", "S", "K", "\"0'"},
        {"a lone quote stays", "[S]\nK=\"\n", "S", "K", "\""},
        {"empty quotes", "[S]\nK=\"\"\n", "S", "K", ""},
    });
}

TEST(ReadProfileString, CutsLongValues) {
    // Exactly kMaxProfileValueLength bytes are kept in full.
    const QByteArray longest(kMaxProfileValueLength, '7');
    // One byte beyond the limit, so the trailing '1' is the byte that is cut.
    const QByteArray tooLong = QByteArray(kMaxProfileValueLength, '0') + "1";
    checkReads({
        {"2047 bytes", "[S]\nK=" + longest + "\n", "S", "K", longest},
        {"2048 bytes lose the last", "[S]\nK=" + tooLong + "\n", "S", "K",
         QByteArray(kMaxProfileValueLength, '0')},
    });
    // Read as an integer, the cut value is 0, not 1.
    EXPECT_FALSE(ReadProfileBool("[S]\nK=" + tooLong + "\n", "S", "K", true));
}

// ---- Reading booleans ----------------------------------------------------------------------

TEST(ReadProfileBool, NonZeroIntegersAreTrueAnythingElseTheDefault) {
    // Each value is checked against both defaults. Rows where the two columns differ are the
    // values that are no integer, for which the default decides.
    struct Case {
        const char *value;
        bool whenDefaultOn;
        bool whenDefaultOff;
    };
    // "\"0\"" reads false under both defaults because quotes are stripped before the integer
    // parse. 99999999999 is out of range, so the default applies.
    const Case cases[] = {
        {"1", true, true},
        {"0", false, false},
        {"2", true, true},
        {"-1", true, true},
        {"0x0", false, false},
        {"$0", false, false},
        {"-0", false, false},
        {"0x10", true, true},
        {"yes", true, false},
        {"", true, false},
        {"0x", true, false},
        {"$", true, false},
        {"99999999999", true, false},
        {"on", true, false},
        {"\"0\"", false, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(::testing::Message() << "OPT_01=" << row.value);
        const QByteArray text = QByteArray("[OPTION]\nOPT_01=") + row.value + "\n";
        EXPECT_EQ(ReadProfileBool(text, "OPTION", "OPT_01", true), row.whenDefaultOn);
        EXPECT_EQ(ReadProfileBool(text, "OPTION", "OPT_01", false), row.whenDefaultOff);
    }
    // A missing key returns the default unchanged.
    EXPECT_TRUE(ReadProfileBool("[OPTION]\n", "OPTION", "OPT_01", true));
    EXPECT_FALSE(ReadProfileBool("[OPTION]\n", "OPTION", "OPT_01", false));
}

// ---- Writing -------------------------------------------------------------------------------

struct WriteCase {
    const char *name;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    // The exact bytes expected after the write.
    QByteArray after;
};

void checkWrites(std::initializer_list<WriteCase> cases) {
    for (const WriteCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The input is not modified. Each write returns new text.
        const QByteArray written = WriteProfileString(row.before, row.section, row.key, row.value);
        EXPECT_EQ(printable(written), printable(row.after));
        // Round trip: reading the written key back must return exactly the value that was written.
        EXPECT_EQ(ReadProfileString(written, row.section, row.key), QByteArray(row.value));
    }
}

// The old value's bytes are replaced, up to the line's own terminator. The key's spelling and the
// blanks before the value stay, while trailing blanks are dropped: "  k \t= 0  \t\n" becomes "  k
// \t= 1\n".
TEST(WriteProfileString, ReplacesTheValueInPlace) {
    checkWrites({
        {"plain", "[S]\nK=0\nL=2\n", "S", "K", "1", "[S]\nK=1\nL=2\n"},
        {"CRLF line keeps its break", "[S]\r\nK=0\r\nL=2\r\n", "S", "K", "1",
         "[S]\r\nK=1\r\nL=2\r\n"},
        {"CR line keeps its break", "[S]\rK=0\rL=2\r", "S", "K", "1", "[S]\rK=1\rL=2\r"},
        {"key's spelling and the blanks before the value stay", "[s]\n  k \t= 0  \t\n", "S", "K",
         "1", "[s]\n  k \t= 1\n"},
        {"empty value", "[S]\nK=\nL=2\n", "S", "K", "1", "[S]\nK=1\nL=2\n"},
        {"blanks-only value", "[S]\nK=   \n", "S", "K", "1", "[S]\nK=1\n"},
        {"longer value", "[S]\nK=0\n", "S", "K", "1.3", "[S]\nK=1.3\n"},
        {"unterminated last line stays unterminated", "[S]\nK=0", "S", "K", "1", "[S]\nK=1"},
        {"only the first of two keys", "[S]\nK=0\nK=0\n", "S", "K", "1", "[S]\nK=1\nK=0\n"},
        {"only in the first section of the name", "[S]\nK=0\n[S]\nK=0\n", "S", "K", "1",
         "[S]\nK=1\n[S]\nK=0\n"},
        {"same key in another section untouched", "[T]\nK=0\n[S]\nK=0\n", "S", "K", "1",
         "[T]\nK=0\n[S]\nK=1\n"},
        {"same value gives the same bytes", "[S]\nK=1\n", "S", "K", "1", "[S]\nK=1\n"},
    });
}

// A new key goes after the section's last non-blank line, comments included, and before the blank
// lines that close the section. An unterminated last line first gets the break the file already
// uses. A lone header at the end uses "\n".
TEST(WriteProfileString, AddsAMissingKeyAfterTheSectionsLastLine) {
    checkWrites({
        {"after the last key", "[S]\nA=1\n[T]\nB=2\n", "S", "K", "1", "[S]\nA=1\nK=1\n[T]\nB=2\n"},
        {"before the blank lines that end the section", "[S]\nA=1\n\n\n[T]\n", "S", "K", "1",
         "[S]\nA=1\nK=1\n\n\n[T]\n"},
        {"after a comment that is the section's last line", "[S]\nA=1\n; note\n\n[T]\n", "S", "K",
         "1", "[S]\nA=1\n; note\nK=1\n\n[T]\n"},
        {"right after an empty section's header", "[S]\n\n[T]\n", "S", "K", "1",
         "[S]\nK=1\n\n[T]\n"},
        {"last section", "[T]\n[S]\nA=1\n", "S", "K", "1", "[T]\n[S]\nA=1\nK=1\n"},
        {"last section before trailing blank lines", "[S]\nA=1\n\n", "S", "K", "1",
         "[S]\nA=1\nK=1\n\n"},
        {"CRLF file", "[S]\r\nA=1\r\n", "S", "K", "1", "[S]\r\nA=1\r\nK=1\r\n"},
        {"CR-only file", "[S]\rA=1\r[T]\r", "S", "K", "1", "[S]\rA=1\rK=1\r[T]\r"},
        {"header in other case", "[s]\nA=1\n", "S", "K", "1", "[s]\nA=1\nK=1\n"},
        {"unterminated header at the end", "[S]", "S", "K", "1", "[S]\nK=1\n"},
        {"unterminated key line at the end", "[S]\r\nA=1", "S", "K", "1", "[S]\r\nA=1\r\nK=1\r\n"},
    });
}

// A missing section and its key are appended at the end. The line break comes from the file's
// first line, and empty text uses "\n". A byte-order mark stays in front, and a header with inner
// blanks or keys outside any section do not count as the section.
TEST(WriteProfileString, AddsAMissingSectionAtTheEnd) {
    checkWrites({
        {"empty text", "", "S", "K", "1", "[S]\nK=1\n"},
        {"after other sections", "[T]\nA=1\n", "S", "K", "1", "[T]\nA=1\n[S]\nK=1\n"},
        {"after trailing blank lines and comments", "[T]\nA=1\n\n; end\n", "S", "K", "1",
         "[T]\nA=1\n\n; end\n[S]\nK=1\n"},
        {"unterminated last line gets its break", "[T]\r\nA=1", "S", "K", "1",
         "[T]\r\nA=1\r\n[S]\r\nK=1\r\n"},
        {"CRLF file", "[T]\r\nA=1\r\n", "S", "K", "1", "[T]\r\nA=1\r\n[S]\r\nK=1\r\n"},
        {"CR-only file", "[T]\rA=1", "S", "K", "1", "[T]\rA=1\r[S]\rK=1\r"},
        {"line break taken from the first line", "; x\r\n[T]\nA=1\n", "S", "K", "1",
         "; x\r\n[T]\nA=1\n[S]\r\nK=1\r\n"},
        {"byte-order mark only", "\xEF\xBB\xBF", "S", "K", "1", "\xEF\xBB\xBF[S]\nK=1\n"},
        {"a header with inner blanks is another section", "[ S ]\nK=0\n", "S", "K", "1",
         "[ S ]\nK=0\n[S]\nK=1\n"},
        {"keys before any section are no section", "K=0\n", "S", "K", "1", "K=0\n[S]\nK=1\n"},
    });
}

TEST(WriteProfileString, KeepsBinaryBytes) {
    QByteArray binary;
    // Since 73 is odd, i*73+11 modulo 256 visits every byte value once. The text therefore holds
    // each byte, NUL and line breaks included, in a scrambled order.
    for (int i = 0; i < 256; ++i) binary += char((i * 73 + 11) & 0xFF);
    const QByteArray written = WriteProfileString(binary, "S", "K", "1");
    // The original bytes stay untouched as a prefix. Only new bytes are appended.
    ASSERT_TRUE(written.startsWith(binary));
    EXPECT_EQ(ReadProfileString(written, "S", "K"), QByteArray("1"));
}

// ---- Several keys in one pass ------------------------------------------------------------

// Texts with every arrangement the writer meets: sections present, missing, repeated, empty,
// last, unbroken at the end; blank lines and comments at a section's end; every line break.
const QByteArray kManyShapes[] = {
    "",
    "\xEF\xBB\xBF",
    "; only a comment, no line break",
    "[QORV]\r\nVersion=1.2\r\n[OPTION]\r\nOPT_01=1\r\nOPT_02=0\r\nOPT_03=1\r\n",
    "[OPTION]\nOPT_02=1",
    "[OPTION]\nOPT_02=",
    // Already holding the first set of entries: nothing to change.
    "[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=0\nOPT_02=1\nOPT_03=0\n",
    "[option]\n\n; note\n\n[Other]\nOPT_01=0\n[OPTION]\nOPT_01=1\n",
    "[OPTION]\rOPT_03=0\r\r[QORV]\r",
    "K=0\n[QORV]\n[OPTION]\n[QORV]\nVersion=0\n\n",
    "[Other]\nA = 1\n\n[OPTION]\n  opt_01 = 0  \n; end\n\n",
};

// ProfileRewrite applies a whole set of entries in one pass over the text. Its result must equal
// calling WriteProfileString once per entry, in order.
TEST(ProfileStrings, WritingSeveralKeysAtOnceIsWritingThemOneAfterAnother) {
    // Set 0 matches one text in kManyShapes exactly, so the no-change case is covered.
    const std::vector<ProfileEntry> entrySets[] = {
        {{"QORV", "Version", "1.3"},
         {"OPTION", "OPT_01", "0"},
         {"OPTION", "OPT_02", "1"},
         {"OPTION", "OPT_03", "0"}},
        // Sections interleaved, and one spelled in two cases.
        {{"OPTION", "OPT_03", "1"},
         {"QORV", "Version", "1.3"},
         {"option", "OPT_01", ""},
         {"New", "K", "v"}},
        {{"OPTION", "OPT_01", "1"}},
    };
    for (const QByteArray &text : kManyShapes) {
        for (size_t set = 0; set < std::size(entrySets); ++set) {
            SCOPED_TRACE(::testing::Message() << printable(text) << " with set " << set);
            // The reference result, built by writing the entries one after another.
            QByteArray oneByOne = text;
            for (const ProfileEntry &entry : entrySets[set])
                oneByOne = WriteProfileString(oneByOne, entry.section, entry.key, entry.value);
            const ProfileRewrite rewrite(text, entrySets[set]);
            EXPECT_EQ(printable(rewrite.text()), printable(oneByOne));
            // changesText must be true exactly when the bytes differ, so writing values that are
            // already there reports no change.
            EXPECT_EQ(rewrite.changesText(), oneByOne != text);
            QByteArray joined;
            // The pieces, joined in order, must give the same bytes as text().
            for (const QByteArrayView piece : rewrite.pieces()) joined += piece;
            EXPECT_EQ(printable(joined), printable(oneByOne));
        }
    }
}

// The batch reader gives one result per key, in the order of the keys, and each result must equal
// a separate single read.
TEST(ProfileStrings, ReadingSeveralKeysAtOnceIsReadingThemOneByOne) {
    // The list includes a lowercase "option" to test case folding, a key found only in another
    // section, and a section that is missing.
    const ProfileKey keys[] = {{"OPTION", "OPT_01"}, {"QORV", "Version"},  {"OPTION", "OPT_03"},
                               {"Other", "OPT_01"},  {"option", "OPT_02"}, {"Missing", "K"}};
    for (const QByteArray &text : kManyShapes) {
        SCOPED_TRACE(printable(text));
        const std::vector<std::optional<QByteArray>> values = ReadProfileStrings(text, keys);
        ASSERT_EQ(values.size(), std::size(keys));
        for (size_t i = 0; i < std::size(keys); ++i)
            EXPECT_EQ(values[i], ReadProfileString(text, keys[i].section, keys[i].key)) << i;
    }
}

}  // namespace
}  // namespace settings
