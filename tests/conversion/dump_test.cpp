// Reading pasted dumps, and the copy-as texts. Rows are what users paste: lines from xxd,
// hexdump -C, od and gdb were taken from the real tools.
#include "conversion/dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/conversion.h"

using conversion::BigEndianText;
using conversion::ByteOrder;
using conversion::CArrayText;
using conversion::CLiteralText;
using conversion::DumpReading;
using conversion::Format;
using conversion::HexNumberText;
using conversion::MemoryOrderText;
using conversion::PythonBytesText;
using conversion::ReadDump;

namespace {

// The six formats under short names. TakesEachFormatsByteCount ties each one to the word refusal
// reasons use for it.
constexpr auto k16 = Format::Binary16;
constexpr auto kBF = Format::BFloat16;
constexpr auto k32 = Format::Binary32;
constexpr auto k64 = Format::Binary64;
constexpr auto k80 = Format::X87Extended;
constexpr auto k128 = Format::Binary128;

// The bytes of a hex pattern in memory order, for checking DumpReading::bytes.
std::vector<uint8_t> MemoryOrder(const std::string &hex) {
    // Walks the hex from its end two digits at a time, so "3F800000" gives 00 00 80 3F: least
    // significant byte first, the order a default read keeps in DumpReading::bytes. The i >= 2
    // test stops before size_t wraps. With an odd length, the first digit is left out.
    std::vector<uint8_t> bytes;
    for (size_t i = hex.size(); i >= 2; i -= 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i - 2, 2), nullptr, 16)));
    return bytes;
}

// Joins texts; also keeps GCC 12 from a false -Wrestrict warning on "literal" + string.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    // Appending each part to one std::string avoids the operator+ chains that trigger the warning.
    for (std::string_view part : parts) text += part;
    return text;
}

// Folds a reading into one string, so a mismatch shows either the pattern or the refusal reason. A
// refused reading can then never equal an expected hex pattern.
std::string Shown(const DumpReading &reading) {
    return reading.Read() ? reading.hex : Cat({"<refused: ", reading.reason, ">"});
}

// The text as pasted, the format it is read as, and the expected pattern written most significant
// byte first.
struct ReadRow {
    std::string text;
    Format format;
    std::string hex;
};

// A successful read is checked on both outputs. The byte vector must hold the same bytes as the
// pattern, in memory order.
void ExpectReads(const std::vector<ReadRow> &rows) {
    for (const ReadRow &row : rows) {
        SCOPED_TRACE(Cat({"\"", row.text, "\""}));
        const DumpReading reading = ReadDump(row.text, row.format);
        EXPECT_EQ(Shown(reading), row.hex);
        EXPECT_EQ(reading.bytes, MemoryOrder(row.hex));
    }
}

// The reason is compared word for word, as the reader phrases it.
struct RefuseRow {
    std::string text;
    Format format;
    std::string reason;
};

// A refusal must leave both hex and bytes empty, so no partial result survives a failed read.
void ExpectRefusals(const std::vector<RefuseRow> &rows) {
    for (const RefuseRow &row : rows) {
        // The trace is cut to 200 characters so the megabyte texts in RefusesMegabytesOfText do
        // not flood a failure log.
        SCOPED_TRACE(Cat({"\"", std::string_view(row.text).substr(0, 200), "\""}));
        const DumpReading reading = ReadDump(row.text, row.format);
        EXPECT_EQ(Shown(reading), Cat({"<refused: ", row.reason, ">"}));
        EXPECT_TRUE(reading.hex.empty());
        EXPECT_TRUE(reading.bytes.empty());
    }
}

// "3F800000" -> "0000803F".
std::string ReversedPairs(const std::string &hex) {
    // The same walk as MemoryOrder, but the result stays hex text. It is the reading expected when
    // big-endian text is read in the default order.
    std::string reversed;
    for (size_t i = hex.size(); i >= 2; i -= 2) reversed += hex.substr(i - 2, 2);
    return reversed;
}

std::string Repeated(const std::string &piece, size_t times) {
    std::string text;
    // Reserving the final size first lets megabyte inputs grow without repeated reallocation.
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Unprefixed items are bytes in memory order. Any mix of spaces, tabs, line breaks, colons, dashes
// and commas separates them. A longer run splits into bytes in the order written: "12345678" is
// the bytes 12 34 56 78, whose pattern reads 78563412.
TEST(ReadDump, ReadsSeparatedBytesInMemoryOrder) {
    ExpectReads({
        {"0000803F", k32, "3F800000"},
        {"0000803f", k32, "3F800000"},
        {"00 00 80 3F", k32, "3F800000"},
        {"00 00 80 3f\n", k32, "3F800000"},  // a terminal line with its line break
        {"  \r\n00 00 80 3f\r\n\r\n", k32, "3F800000"},
        {"00\t00\t80\t3f", k32, "3F800000"},
        {"00:00:80:3f", k32, "3F800000"},
        {"00-00-80-3F", k32, "3F800000"},  // .NET's BitConverter.ToString
        {"00, 00, 80, 3F", k32, "3F800000"},
        {"00 00:80-3f", k32, "3F800000"},
        {"00,00 ,\t80 - 3f", k32, "3F800000"},
        {"00 00\n80 3f", k32, "3F800000"},  // lines simply go on
        {"0000 80 3f", k32, "3F800000"},    // runs and single bytes mix: all in memory order
        {"12345678", k32, "78563412"},
        {"1 2 3 4", k32, "04030201"},  // a one-digit item is one byte
        {"a b c d", k32, "0D0C0B0A"},
        {"000000000000f03f", k64, "3FF0000000000000"},
    });
}

// When every item is a single byte, prefixes 0x, \x and $ and a trailing h change nothing about
// order. The items are still bytes in memory order, and a one-digit item is still a whole byte.
TEST(ReadDump, ReadsPrefixedAndSuffixedBytes) {
    ExpectReads({
        {"0x00, 0x00, 0x80, 0x3F", k32, "3F800000"},
        {"0X00 0X00 0X80 0X3F", k32, "3F800000"},
        {"0x0, 0x0, 0x80, 0x3f", k32, "3F800000"},
        {"0x00,0x00,\n0x80,0x3f", k32, "3F800000"},
        {"\\x00\\x00\\x80\\x3f", k32, "3F800000"},
        {"\\x00 \\x00 \\x80 \\x3f", k32, "3F800000"},
        {"\\X0\\X0\\X80\\X3F", k32, "3F800000"},
        {"00h 00h 80h 3Fh", k32, "3F800000"},
        {"0h, 0h, 80H, 03Fh", k32, "3F800000"},  // assemblers' leading 0 before a letter
        {"$00 $00 $80 $3F", k32, "3F800000"},
    });
}

// A single prefixed or suffixed item as wide as the format is the number itself, most significant
// digit first. This is why 0x0000803F is not reversed. Text ending in '=' before it is skipped,
// and so is an assignment's closing ';'.
TEST(ReadDump, ReadsOneNumberMostSignificantFirst) {
    ExpectReads({
        {"0x3F800000", k32, "3F800000"},
        {"0x3f800000", k32, "3F800000"},
        {"  0x3F800000\r\n", k32, "3F800000"},
        {"$3F800000", k32, "3F800000"},
        {"3F800000h", k32, "3F800000"},
        {"03F800000h", k32, "3F800000"},
        {"0x0000803F", k32, "0000803F"},       // the number's order wins over memory order
        {"$1 = 0x3f800000", k32, "3F800000"},  // gdb's print /x
        {"f = 0x3F800000;", k32, "3F800000"},
        {"0x3C00", k16, "3C00"},
        {"0x3ff0000000000000", k64, "3FF0000000000000"},
    });
}

// Braces and brackets switch to list reading. A list of plain decimal items without leading zeros
// is read as decimal byte values: [0, 0, 80, 63] is 00 00 50 3F. One leading zero makes the whole
// list hex. Bytes literals decode their escapes, and a printable character such as '?' stands for
// its own code, 0x3F.
TEST(ReadDump, ReadsCodeLiterals) {
    ExpectReads({
        {"{0x00, 0x00, 0x80, 0x3f}", k32, "3F800000"},
        {"{0x00, 0x00, 0x80, 0x3f};", k32, "3F800000"},
        {"{ 0x00, 0x00, 0x80, 0x3f, }", k32, "3F800000"},
        {"unsigned char v[] = {0x00, 0x00, 0x80, 0x3f};", k32, "3F800000"},
        {"unsigned char f4[] = {\n  0x00, 0x00, 0x80, 0x3f\n};", k32, "3F800000"},  // xxd -i
        {"$2 = {0x0, 0x0, 0x80, 0x3f}", k32, "3F800000"},  // gdb's print /x of an array
        {"[0x00, 0x00, 0x80, 0x3f]", k32, "3F800000"},
        {"[0, 0, 128, 63]", k32, "3F800000"},  // Python's list(b)
        {"{0, 0, 128, 63}", k32, "3F800000"},
        {"[0, 0, 80, 63]", k32, "3F500000"},  // every item plain decimal: decimal
        {"[10, 20, 30, 40]", k32, "281E140A"},
        {"[00, 00, 80, 63]", k32, "63800000"},  // leading zeros: a hex dump
        {"[00, 00, 80, 3f]", k32, "3F800000"},
        {"[0000, 803f]", k32, "3F800000"},         // two items, not the byte count: hex
        {"b'\\x00\\x00\\x80?'", k32, "3F800000"},  // Python's repr
        {"b'\\x00\\x00\\x80\\x3f'", k32, "3F800000"},
        {"B\"\\x00\\x00\\x80?\"", k32, "3F800000"},
        {"x = b'\\x00\\x00\\x80?'", k32, "3F800000"},
        {"b'\\0\\0\\200?'", k32, "3F800000"},   // octal escapes
        {"b'\\n\\t\\\\\\''", k32, "275C090A"},  // \n \t \\ \'
        {"b'\\a\\b\\f\\v'", k32, "0B0C0807"},
        {"b'AB\\r\"'", k32, "220D4241"},  // the other quote stands for itself
        {"b\"'\\\"=\\x00\"", k32, "003D2227"},
        {"b'\\q\\x80?'", k32, "3F80715C"},  // unknown escape: Python keeps the '\'
        {"b'ab\\\ncd'", k32, "64636261"},   // backslash-newline continues the line
        {"b'\\x00\\x3c'", k16, "3C00"},
        {"'0000803f'", k32, "3F800000"},  // Python's bytes.hex() as the REPL shows it
        {"\"00 00 80 3f\"", k32, "3F800000"},
        {"\"\\x00\\x00\\x80\\x3f\"", k32, "3F800000"},  // a C string of escapes
    });
}

// The address and the trailing text column are removed line by line, even when the text could pass
// for hex bytes or separators. xxd's four-digit groups are two bytes each in memory order, not
// 16-bit numbers. The end-offset lines that hexdump and od print add no bytes.
TEST(ReadDump, ReadsDumpLinesWithoutAddressAndText) {
    ExpectReads({
        // xxd, xxd -g1
        {"00000000: 0000 803f                                ...?", k32, "3F800000"},
        {"00000000: 0000 803f                                ...?\n", k32, "3F800000"},
        {"00000000: 00 00 80 3f                                      ...?", k32, "3F800000"},
        {"00000000: 003c                                     .<", k16, "3C00"},
        {"00000000: 0000 0000 0000 f03f                      .......?", k64, "3FF0000000000000"},
        {"00000000: 0000 0000 0000 0080 ff3f                 .........?", k80,
         "3FFF8000000000000000"},
        {"00000000: 0000 0000 0000 0000 0000 0000 0000 ff3f  ...............?", k128,
         "3FFF0000000000000000000000000000"},
        {"00000000: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff 3f  ...............?", k128,
         "3FFF0000000000000000000000000000"},
        // Text columns that look like bytes, start with a separator, or lost a trailing blank.
        {"00000000: 4142 4344                                ABCD", k32, "44434241"},
        {"00000000: 41 42 43 44                                      ABCD", k32, "44434241"},
        {"00000000: 2d00 803f                                -..?", k32, "3F80002D"},
        {"00000000: 0000 8020                                ... ", k32, "20800000"},
        {"00000000: 0000 8020                                ...", k32, "20800000"},
        {"00000000: 7c3e 3c7c                                |><|", k32, "7C3C3E7C"},
        // hexdump -C, with its end-offset line; its two blanks after eight bytes
        {"00000000  00 00 80 3f                                       |...?|\n00000004\n", k32,
         "3F800000"},
        {"00000000  7c 3e 3c 7c                                       ||><||", k32, "7C3C3E7C"},
        {"00000000  00 3c                                             |.<|", k16, "3C00"},
        {"00000000  00 00 00 00 00 00 00 80  ff 3f                    |.........?|\n0000000a", k80,
         "3FFF8000000000000000"},
        {"00000000  00 00 00 00 00 00 00 80  ff 3f", k80, "3FFF8000000000000000"},
        {"00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 ff 3f  |...............?|\n"
         "00000010",
         k128, "3FFF0000000000000000000000000000"},
        {"00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 ff 3f", k128,
         "3FFF0000000000000000000000000000"},
        // od -A x -t x1z, od -A x -t x1, od -t x1 (octal addresses)
        {"000000 00 00 80 3f                                      >...?<\n000004\n", k32,
         "3F800000"},
        {"000000 7c 3e 3c 7c                                      >|><|<", k32, "7C3C3E7C"},
        {"000000 80 3f                                            >.?<\n000002", kBF, "3F80"},
        {"000000 00 00 80 3f\n000004", k32, "3F800000"},
        {"0000000 00 00 80 3f\n0000004", k32, "3F800000"},
        {"000000 00 00 00 00 00 00 f0 3f\n000008", k64, "3FF0000000000000"},
    });
}

// Addresses in each debugger's style are removed, with or without a <symbol>, including WinDbg's
// backtick form. WinDbg's dash after the eighth byte is removed too. gdb's wider units are numbers
// laid out least significant byte first and joined in memory order. For example, 0x00000000
// 0x3ff00000 gives 00 00 00 00 00 00 f0 3f.
TEST(ReadDump, ReadsDebuggerMemoryViews) {
    ExpectReads({
        // gdb: x/4xb, without a symbol, x/8xb over two lines, x/2xw, x/xg, x/4xh
        {"0x555555558010 <f>:\t0x00\t0x00\t0x80\t0x3f", k32, "3F800000"},
        {"0x7fffffffe3ac:\t0x00\t0x00\t0x80\t0x3f", k32, "3F800000"},
        {"0x555555558020 <buf>:\t0x00\t0x00\t0x00\t0x00\t0x00\t0x00\t0x00\t0x00\n"
         "0x555555558028 <buf+8>:\t0x00\t0x00\t0x00\t0x00\t0x00\t0x00\t0xff\t0x3f",
         k128, "3FFF0000000000000000000000000000"},
        {"0x555555558018 <d>:\t0x00000000\t0x3ff00000", k64, "3FF0000000000000"},
        {"0x555555558018 <d>:\t0x3ff0000000000000", k64, "3FF0000000000000"},
        {"0x555555558018 <d>:\t0x0000\t0x0000\t0x0000\t0x3ff0", k64, "3FF0000000000000"},
        // gdb's tabs turned into spaces by a terminal: 0x items never have a text column
        {"0x555555558018 <d>:     0x00    0x00    0x00    0x00    0x00    0x00    0xf0    0x3f",
         k64, "3FF0000000000000"},
        // lldb, a memory window, WinDbg
        {"0x7ff7bfeff4cc: 00 00 80 3f                                      ...?", k32, "3F800000"},
        {"0x00AFF8D4  00 00 80 3f  ...?", k32, "3F800000"},
        {"00000000`0012ff40  00 00 00 00-00 00 f0 3f  .......?", k64, "3FF0000000000000"},
        {"0012ff40  00 00 80 3f  ...?", k32, "3F800000"},
    });
}

// The reader never pads or trims to fit: any count except the format's exact size is refused. An
// odd-length lone run is counted in hex digits, not bytes. One byte takes the singular, and an
// empty or blank text says "no bytes".
TEST(ReadDump, RefusesWrongCounts) {
    ExpectRefusals({
        {"", k32, "no bytes; 32-bit takes 4"},
        {" \r\n\t ", k32, "no bytes; 32-bit takes 4"},
        {"3F", k32, "1 byte; 32-bit takes 4"},
        {"000000000000F03F", k32, "8 bytes; 32-bit takes 4"},  // a 64-bit dump in 32-bit mode
        {"0000803F", k64, "4 bytes; 64-bit takes 8"},
        {"00 00 80 3F 00 00 00 00 00", k32, "9 bytes; 32-bit takes 4"},
        {"0000803", k32, "7 hex digits; 32-bit takes 8"},
        {"0x3F80000", k32, "7 hex digits; 32-bit takes 8"},  // never padded to 03F80000
        {"0x3F8000000", k32, "9 hex digits; 32-bit takes 8"},
        {"0x3F800000", k64, "4 bytes; 64-bit takes 8"},
        {"0x3F800000", k16, "4 bytes; 16-bit takes 2"},
        {"0x3F800000", kBF, "4 bytes; bfloat16 takes 2"},
        {"0x3F800000", k80, "4 bytes; 80-bit takes 10"},
        {"0x3F800000", k128, "4 bytes; 128-bit takes 16"},
        {"0x3FF0000000000000", k32, "8 bytes; 32-bit takes 4"},
        {"[0, 0, 128, 63]", k64, "4 bytes; 64-bit takes 8"},
        {"[10, 20, 30, 40]", k64, "4 bytes; 64-bit takes 8"},
        {"b'\\x00\\x00\\x80'", k32, "3 bytes; 32-bit takes 4"},
        {"00000000: 0102 0304 0506 0708 090a 0b0c 0d0e 0f10  ................", k32,
         "16 bytes; 32-bit takes 4"},  // an xxd line of another width
        {"00000000  01 02 03 04 05 06 07 08  09 0a 0b 0c 0d 0e 0f 10  |................|\n"
         "00000010  11 12 13 14                                       |....|\n00000014",
         k32, "20 bytes; 32-bit takes 4"},
        {"00000000:", k32, "no bytes; 32-bit takes 4"},
        {"00000000  00 00 00 00 00 00 00 80  ff", k80, "9 bytes; 80-bit takes 10"},
        {"000004", k32, "3 bytes; 32-bit takes 4"},  // an offset alone is not a dump line
    });
}

// Positions count from 1 and by characters, so they match what the user pasted. Control characters
// are named by code point. Items longer than 20 characters are cut to 20 and marked with "...". An
// empty prefix, an odd digit count among bytes, and a \x run wider than one byte each get their
// own wording.
TEST(ReadDump, RefusesStrayCharacters) {
    ExpectRefusals({
        {"0000G03F", k32, "'G' at position 5 is not a hex digit"},
        {"00 00 80 3G", k32, "'G' at position 11 is not a hex digit"},
        {"00 00 8O 3F", k32, "'O' at position 8 is not a hex digit"},  // letter O
        {"00 00 80 3f.", k32, "'.' at position 12 is not a hex digit"},
        {"00 00 80 3f;", k32, "';' at position 12 is not a hex digit"},
        {"\u00e90 00 80 3f", k32, "'\u00e9' at position 1 is not a hex digit"},
        // Positions count characters, not bytes: "größe = " is 8 characters, 10 bytes.
        {"gr\u00f6\u00dfe = 00 00 80 3G", k32, "'G' at position 19 is not a hex digit"},
        {"00 00 \x01 3f", k32, "'U+0001' at position 7 is not a hex digit"},
        {"(gdb) x/4xb &f", k32, "'(' at position 1 is not a hex digit"},
        {"0x80h", k32, "'h' at position 5 is not a hex digit"},
        {"=00 00 80 3f", k32, "'=' at position 1 is not a hex digit"},
        {"-0x3F800000", k32, "'-' at position 1 is not a hex digit"},  // a sign, not a dash
        {"00 00 -80 3f", k32, "'-' at position 7 is not a hex digit"},
        {"[0, 0, -128, 63]", k32, "'-' at position 8 is not a hex digit"},  // Java's bytes
        {"00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n*\n"
         "00000020",
         k32, "'*' at position 80 is not a hex digit"},  // hexdump's "same again" line
        {"0x, 00", k32, "'0x' at position 1 has no digits"},
        {"$ 00 80 3f", k32, "'$' at position 1 has no digits"},
        {"00 803 00", k32, "'803' at position 4 has an odd number of hex digits"},
        {"\\x3F800000", k32, "'\\x3F800000' at position 1 is more than one byte"},
        {"00 00 80 0123456789abcdef0123456789abcdef0", k32,
         "'0123456789abcdef0123...' at position 10 has an odd number of hex digits"},
    });
}

// A prefixed number wider than a byte beside byte items is refused, even when it is as wide as the
// format. Numbers of unequal widths are refused too. In both cases no layout follows from the text
// alone.
TEST(ReadDump, RefusesMixedOrders) {
    ExpectRefusals({
        {"0x3F80 00 00", k32, "'0x3F80' at position 1 is a number among bytes: byte order unclear"},
        {"00 00 0x3F80", k32, "'0x3F80' at position 7 is a number among bytes: byte order unclear"},
        {"0x3F80 0000", k32, "'0x3F80' at position 1 is a number among bytes: byte order unclear"},
        {"0x3F800000 00 00", k32,
         "'0x3F800000' at position 1 is a number among bytes: byte order unclear"},
        {"0x00 0x00 0x3F80", k32,
         "'0x3F80' at position 11 is a number among bytes: byte order unclear"},
        {"0x3F80 0x00000000", k64,
         "numbers of different widths ('0x3F80', '0x00000000'): byte order unclear"},
    });
}

// Lists must close, end the text, hold no nested list, and keep values at 255 or below. Bytes
// literals must close with their own quote and hold only ASCII without raw line breaks. Each \x
// needs exactly two digits and each octal escape must stay within 255. A backslash before the last
// quote escapes it, so that literal counts as unclosed.
TEST(ReadDump, RefusesBrokenLiterals) {
    ExpectRefusals({
        {"{0x00, 0x00, 0x80, 0x3f", k32, "'{' at position 1 has no closing '}'"},
        {"[0, 0, 128, 63", k32, "'[' at position 1 has no closing ']'"},
        {"{0x00, 0x00, 0x80, 0x3f} x", k32, "'x' at position 26 follows the list"},
        {"{0x00, {0x00}, 0x80}", k32, "'{' at position 8 is not a hex digit"},
        {"[0, 0, 128, 300]", k32, "'300' at position 13 is more than 255"},
        {"[0, 0, 128, 63, 1]", k32, "5 bytes; 32-bit takes 4"},
        {"b'\\x00\\x00\\x80?", k32, "the bytes literal has no closing quote"},
        {"b'\\x00\\x00\\x80?\\'", k32, "the bytes literal has no closing quote"},
        {"b'\\x00'\\x80?'", k32, "the quote at position 7 ends the bytes literal early"},
        {"b'\\x0g\\x00\\x80?'", k32, "'\\x0g' at position 3 needs two hex digits"},
        {"b'\\x0'", k32, "'\\x0' at position 3 needs two hex digits"},
        {"b'\\777\\x00\\x80?'", k32, "'\\777' at position 3 is more than 255"},
        {"b'\u00e9\\x00\\x80?'", k32, "'\u00e9' at position 3 is not an ASCII character"},
        {"b'\\x00\n\\x00\\x80?'", k32, "'U+000A' at position 7 is not allowed in a bytes literal"},
    });
}

TEST(ReadDump, TakesEachFormatsByteCount) {
    struct Row {
        Format format;
        const char *name;
        size_t bytes;
    };
    // The name is the word ReasonName gives for the format, so the expected reasons below are
    // built from it.
    const Row rows[] = {{k16, "16-bit", 2}, {kBF, "bfloat16", 2}, {k32, "32-bit", 4},
                        {k64, "64-bit", 8}, {k80, "80-bit", 10},  {k128, "128-bit", 16}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(conversion::ReasonName(row.format), row.name);
        // Bytes 01 02 03 ...: the pattern is the same bytes from the last to the first.
        std::string spaced, hex;
        // For 4 bytes this builds spaced "01 02 03 04" and hex "04030201". Each new pair goes in
        // front of hex.
        for (size_t i = 1; i <= row.bytes; ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(i));
            spaced += Cat({i > 1 ? " " : "", pair});
            hex = Cat({pair, hex});
        }
        const DumpReading exact = ReadDump(spaced, row.format);
        EXPECT_EQ(Shown(exact), hex);
        const std::string count = std::to_string(row.bytes);
        // One byte too many, FF, appended after the exact text.
        EXPECT_EQ(ReadDump(spaced + " FF", row.format).reason,
                  Cat({std::to_string(row.bytes + 1), " bytes; ", row.name, " takes ", count}));
        // substr(3) removes the first item and its space, leaving one byte too few. For a 2-byte
        // format that leaves one, hence the singular.
        EXPECT_EQ(ReadDump(spaced.substr(3), row.format).reason,
                  Cat({std::to_string(row.bytes - 1), row.bytes == 2 ? " byte; " : " bytes; ",
                       row.name, " takes ", count}));
        // The same pattern as one 0x number reads back unchanged for every width.
        EXPECT_EQ(Shown(ReadDump(Cat({"0x", hex}), row.format)), hex);
    }
}

// Every text here is a megabyte or more and is refused; the reader scans each once, so the
// test stays quick even under the sanitizers (its speed is not asserted here).
TEST(ReadDump, RefusesMegabytesOfText) {
    constexpr size_t kMegabyte = 1 << 20;
    // 349525 items of "00 ": a megabyte-long text whose reason must still count every byte.
    const size_t items = kMegabyte / 3;
    // Each reason proves the text was read to its end or to its first bad character. The
    // 26-character xxd line adds 4 bytes per repeat, each 0x3F80 counts as two bytes, and a run of
    // 'A's is counted in bytes when even and in hex digits when odd.
    ExpectRefusals({
        {Repeated("00 ", items), k32, std::to_string(items) + " bytes; 32-bit takes 4"},
        {std::string(kMegabyte, 'A'), k32,
         std::to_string(kMegabyte / 2) + " bytes; 32-bit takes 4"},
        {std::string(kMegabyte - 1, 'A'), k32,
         std::to_string(kMegabyte - 1) + " hex digits; 32-bit takes 8"},
        {Repeated("00 ", items) + "G", k32,
         Cat({"'G' at position ", std::to_string(3 * items + 1), " is not a hex digit"})},
        {Repeated("00000000: 0000 803f  ...?\n", kMegabyte / 26), k32,
         std::to_string(4 * (kMegabyte / 26)) + " bytes; 32-bit takes 4"},
        {Cat({"{", Repeated("0x00, ", kMegabyte / 6)}), k32,
         "'{' at position 1 has no closing '}'"},
        {Cat({"[", Repeated("0, ", items), "]"}), k32,
         std::to_string(items) + " bytes; 32-bit takes 4"},
        {Cat({"b'", Repeated("\\x00", kMegabyte / 4), "'"}), k32,
         std::to_string(kMegabyte / 4) + " bytes; 32-bit takes 4"},
        {Repeated("0x3F80 ", kMegabyte / 7), k32,
         std::to_string(2 * (kMegabyte / 7)) + " bytes; 32-bit takes 4"},
        {std::string(kMegabyte, '='), k32, "'=' at position 1 is not a hex digit"},
        {Repeated(" \r\n", items), k32, "no bytes; 32-bit takes 4"},
    });
    // One dump line with a gap after every byte: each gap weighs the rest of the line as a
    // text column, which must not mean rescanning it.
    const DumpReading gaps = ReadDump(Cat({"00000000: ", Repeated("00  ", kMegabyte / 4)}), k32);
    EXPECT_FALSE(gaps.Read());
    // Only the count wording is checked; how the gaps split bytes from text columns is left open.
    EXPECT_NE(gaps.reason.find(" bytes; 32-bit takes 4"), std::string::npos) << gaps.reason;
}

// One pattern and every copy-as text expected for it. shortest and literal are checked apart,
// since CLiteralText takes a decimal text, not the pattern.
struct CopyRow {
    std::string hex;
    Format format;
    std::string number, memoryOrder, bigEndian, cArray, python;
    std::string shortest, literal;  // a shortest decimal text and its C/C++ literal
};

void ExpectCopyTexts(const CopyRow &row) {
    SCOPED_TRACE(row.hex);
    const auto shown = [](const std::optional<std::string> &text) {
        return text ? *text : std::string("<none>");
    };
    EXPECT_EQ(shown(HexNumberText(row.hex, row.format)), row.number);
    EXPECT_EQ(shown(MemoryOrderText(row.hex, row.format)), row.memoryOrder);
    EXPECT_EQ(shown(BigEndianText(row.hex, row.format)), row.bigEndian);
    EXPECT_EQ(shown(CArrayText(row.hex, row.format)), row.cArray);
    EXPECT_EQ(shown(PythonBytesText(row.hex, row.format)), row.python);
    EXPECT_EQ(shown(CLiteralText(row.shortest, row.format)), row.literal);
}

TEST(CopyAsTexts, OneInBinary32) {
    // Memory-order and big-endian texts use spaced upper-case pairs. The C array and Python texts
    // use lower-case digits.
    ExpectCopyTexts({"3F800000", k32, "0x3F800000", "00 00 80 3F", "3F 80 00 00",
                     "{0x00, 0x00, 0x80, 0x3f}", "b'\\x00\\x00\\x80\\x3f'", "1", "1.0f"});
}

TEST(CopyAsTexts, SubnormalInBinary64) {
    // The largest subnormal; the hex field may hold it in lower case.
    ExpectCopyTexts({"000fffffffffffff", k64, "0x000FFFFFFFFFFFFF", "FF FF FF FF FF FF 0F 00",
                     "00 0F FF FF FF FF FF FF", "{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x0f, 0x00}",
                     "b'\\xff\\xff\\xff\\xff\\xff\\xff\\x0f\\x00'", "2.225073858507201E-308",
                     "2.225073858507201E-308"});
    // For the smallest subnormal the shortest decimal has no separator but has an exponent, so the
    // literal keeps it without adding ".0".
    ExpectCopyTexts({"0000000000000001", k64, "0x0000000000000001", "01 00 00 00 00 00 00 00",
                     "00 00 00 00 00 00 00 01", "{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}",
                     "b'\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00'", "5E-324", "5E-324"});
}

TEST(CopyAsTexts, OneInEachFormat) {
    // Only the literal's suffix tells the formats apart: f16, bf16, f, none for binary64, L for
    // the 80-bit format, and f128. The 80-bit memory order puts the sign and exponent in the last
    // two bytes.
    const CopyRow rows[] = {
        {"3C00", k16, "0x3C00", "00 3C", "3C 00", "{0x00, 0x3c}", "b'\\x00\\x3c'", "1", "1.0f16"},
        {"3F80", kBF, "0x3F80", "80 3F", "3F 80", "{0x80, 0x3f}", "b'\\x80\\x3f'", "1", "1.0bf16"},
        {"3F800000", k32, "0x3F800000", "00 00 80 3F", "3F 80 00 00", "{0x00, 0x00, 0x80, 0x3f}",
         "b'\\x00\\x00\\x80\\x3f'", "1", "1.0f"},
        {"3FF0000000000000", k64, "0x3FF0000000000000", "00 00 00 00 00 00 F0 3F",
         "3F F0 00 00 00 00 00 00", "{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f}",
         "b'\\x00\\x00\\x00\\x00\\x00\\x00\\xf0\\x3f'", "1", "1.0"},
        {"3FFF8000000000000000", k80, "0x3FFF8000000000000000", "00 00 00 00 00 00 00 80 FF 3F",
         "3F FF 80 00 00 00 00 00 00 00",
         "{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xff, 0x3f}",
         "b'\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x80\\xff\\x3f'", "1", "1.0L"},
        {"3FFF0000000000000000000000000000", k128, "0x3FFF0000000000000000000000000000",
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 3F",
         "3F FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
         "{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
         "0xff, 0x3f}",
         "b'\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\xff\\x3f'", "1",
         "1.0f128"},
    };
    for (const CopyRow &row : rows) ExpectCopyTexts(row);
}

TEST(CopyAsTexts, NeedAWholePattern) {
    // Copy texts need exactly the format's number of hex digits and nothing else. Short, long,
    // non-hex, spaced and 64-bit patterns in 32-bit mode all give no text.
    const std::string notPatterns[] = {"",         "3F80000",  "3F8000000",
                                       "3F80000G", "3F80 000", "3FF0000000000000"};
    for (const std::string &hex : notPatterns) {
        SCOPED_TRACE(Cat({"\"", hex, "\""}));
        EXPECT_FALSE(HexNumberText(hex, k32));
        EXPECT_FALSE(MemoryOrderText(hex, k32));
        EXPECT_FALSE(BigEndianText(hex, k32));
        EXPECT_FALSE(CArrayText(hex, k32));
        EXPECT_FALSE(PythonBytesText(hex, k32));
    }
    // The digit count is checked against the format passed, so a valid 32-bit pattern is refused
    // under the 80-bit format.
    EXPECT_FALSE(MemoryOrderText("3F800000", k80));
}

TEST(CopyAsTexts, LiteralIsFloatingWithTheTypesSuffix) {
    struct Row {
        const char *decimal;
        Format format;
        const char *literal;
    };
    // The decimal is kept as written and only completed into a floating literal. ".0" is added
    // when there is neither a separator nor an exponent, so 65504 becomes 65504.0f16, while 1E-45,
    // 5. and .5 keep their form.
    const Row rows[] = {
        {"1", k32, "1.0f"},
        {"-0", k64, "-0.0"},
        {"0.1", k64, "0.1"},
        {"-0.1", k80, "-0.1L"},
        {"1E-45", k32, "1E-45f"},
        {"6E-8", k16, "6E-8f16"},
        {"3.4028235E38", k32, "3.4028235E38f"},
        {"9.2E-41", kBF, "9.2E-41bf16"},
        {"1e+10", k128, "1e+10f128"},
        {"5.", k32, "5.f"},
        {".5", k32, ".5f"},
        {"65504", k16, "65504.0f16"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.decimal);
        const auto literal = CLiteralText(row.decimal, row.format);
        EXPECT_EQ(literal.value_or("<none>"), row.literal);
    }
    // Infinities, NaNs and anything else that is not a finite decimal get no literal.
    for (const char *text : {"+INF", "-INF", "+NAN", "-NAN", "inf", "nan", "", "-", ".", "E5", "1E",
                             "1E+", "1.2.3", "0x1p0", "1 ", " 1", "1f", "--1"}) {
        SCOPED_TRACE(Cat({"\"", text, "\""}));
        // CLiteralText is stricter than HexFromDecimal's grammar. "1E", "1E+", "." and " 1"
        // convert there but get no literal here.
        EXPECT_FALSE(CLiteralText(text, k32));
    }
}

TEST(CopyAsTexts, ReadBackByTheDumpReader) {
    // Every byte text the copy-as menu writes is one the paste-reversed reader takes back;
    // big-endian text is the one it reads the other way round.
    const std::pair<Format, std::string> patterns[] = {
        {k16, "C0DE"},
        {kBF, "80A1"},
        {k32, "3DCCCCCD"},
        {k64, "C05EDD2F1A9FBE77"},
        {k80, "BFFEC90FDAA22168C235"},
        {k128, "40000921FB54442D18469898CC51701B"},
    };
    for (const auto &[format, hex] : patterns) {
        SCOPED_TRACE(hex);
        // Every text the copy-as menu writes must read back to the same pattern under the default
        // order.
        for (const auto &text : {HexNumberText(hex, format), MemoryOrderText(hex, format),
                                 CArrayText(hex, format), PythonBytesText(hex, format)}) {
            ASSERT_TRUE(text);
            EXPECT_EQ(Shown(ReadDump(*text, format)), hex) << *text;
        }
        const auto bigEndian = BigEndianText(hex, format);
        ASSERT_TRUE(bigEndian);
        // Big-endian text holds the pattern's own byte order, which the default reading reverses
        // pair by pair.
        EXPECT_EQ(Shown(ReadDump(*bigEndian, format)), ReversedPairs(hex));
    }
}

// Dumps read in each byte order: bytes as the text holds them, numbers laid out as the order
// lays out a value of their width.
TEST(ReadDumpInOrder, ReadsBytesAndNumbersInEachOrder) {
    struct Row {
        std::string text;
        Format format;
        ByteOrder order;
        std::string hex;
        std::vector<uint8_t> bytes;  // as the text holds them
    };
    // Orders name where the pattern's bytes, from A (most significant) to D, sit in the text. CDAB
    // swaps the 16-bit words, and BADC swaps the bytes within each word. For the 80-bit row, CDAB
    // reverses its five words: 01 02 ... 09 0A becomes 090A0708050603040102.
    const Row rows[] = {
        {"3F 80 00 00", k32, ByteOrder::ABCD, "3F800000", {0x3F, 0x80, 0x00, 0x00}},
        {"00 00 3F 80", k32, ByteOrder::CDAB, "3F800000", {0x00, 0x00, 0x3F, 0x80}},
        {"80 3F 00 00", k32, ByteOrder::BADC, "3F800000", {0x80, 0x3F, 0x00, 0x00}},
        {"00 00 80 3F", k32, ByteOrder::DCBA, "3F800000", {0x00, 0x00, 0x80, 0x3F}},
        {"a1b2c3d4", k32, ByteOrder::BADC, "B2A1D4C3", {0xA1, 0xB2, 0xC3, 0xD4}},
        {"00000000: 0102 0304 0506 0708",
         k64,
         ByteOrder::CDAB,
         "0708050603040102",
         {1, 2, 3, 4, 5, 6, 7, 8}},
        // One number as wide as the format is its pattern in every order.
        {"0x3F800000", k32, ByteOrder::CDAB, "3F800000", {0x00, 0x00, 0x3F, 0x80}},
        {"0x3F800000", k32, ByteOrder::BADC, "3F800000", {0x80, 0x3F, 0x00, 0x00}},
        {"0x3F800000", k32, ByteOrder::ABCD, "3F800000", {0x3F, 0x80, 0x00, 0x00}},
        // A row of 16-bit numbers is a row of registers in the order's word order.
        {"0x0000 0x3F80", k32, ByteOrder::CDAB, "3F800000", {0x00, 0x00, 0x3F, 0x80}},
        {"0x3F80 0x0000", k32, ByteOrder::BADC, "3F800000", {0x80, 0x3F, 0x00, 0x00}},
        {"0x3F80 0x0000", k32, ByteOrder::ABCD, "3F800000", {0x3F, 0x80, 0x00, 0x00}},
        {"0x0000 0x3F80", k32, ByteOrder::DCBA, "3F800000", {0x00, 0x00, 0x80, 0x3F}},
        // A big-endian machine's words: gdb's x/2xw on PowerPC.
        {"0x10000000:\t0x3ff00000\t0x00000000",
         k64,
         ByteOrder::ABCD,
         "3FF0000000000000",
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"[0, 0, 128, 63]", k32, ByteOrder::CDAB, "803F0000", {0, 0, 128, 63}},
        {"3C 00", k16, ByteOrder::CDAB, "3C00", {0x3C, 0x00}},  // one word: as ABCD
        {"00 3C", k16, ByteOrder::BADC, "3C00", {0x00, 0x3C}},  // one word: as DCBA
        {"01 02 03 04 05 06 07 08 09 0A",
         k80,
         ByteOrder::CDAB,
         "090A0708050603040102",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(Cat({"\"", row.text, "\" ", OrderName(row.order)}));
        // bytes must come back as the text held them in every order; only hex is rebuilt by the
        // order.
        const DumpReading reading = ReadDump(row.text, row.format, row.order);
        EXPECT_EQ(Shown(reading), row.hex);
        EXPECT_EQ(reading.bytes, row.bytes);
    }
    // A short text is refused in a chosen order with the same wording the default reader uses.
    EXPECT_EQ(Shown(ReadDump("00 00 3F", k32, ByteOrder::CDAB)),
              "<refused: 3 bytes; 32-bit takes 4>");
}

// What BinaryFromHex lays out in an order, the reader takes back in that order.
TEST(ReadDumpInOrder, ReadsBackWhatEachOrderLaysOut) {
    for (const auto &[format, hex] :
         {std::pair{k32, "3DCCCCCD"}, std::pair{k64, "C05EDD2F1A9FBE77"},
          std::pair{k80, "BFFEC90FDAA22168C235"}}) {
        // BinaryFromHex lays the pattern out in each order of kByteOrders, with its last argument
        // true. Reading it back in the same order must restore the pattern for each of the three
        // formats.
        for (ByteOrder order : conversion::kByteOrders) {
            SCOPED_TRACE(Cat({hex, " ", OrderName(order)}));
            const std::string text = conversion::BinaryFromHex(hex, format, order, true);
            EXPECT_EQ(Shown(ReadDump(text, format, order)), hex);
        }
    }
}

}  // namespace
