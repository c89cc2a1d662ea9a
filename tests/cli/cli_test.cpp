// The built tamsel program, run as a process: each input form and format, standard input, dump
// files, JSON read back by Python's json module, every error with its exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

// Every run of the program in this file that needs no other output path goes through here, with
// the text given as its standard input; an empty input is the default, so a case that names no
// input gives the program none to read.
ProgramRun Tamsel(const std::vector<std::string> &args, std::string_view input = {}) {
    return RunProgram(TAMSEL_PROGRAM, args, input);
}

// Builds the label for SCOPED_TRACE, with each argument in brackets so that blanks, tabs and empty
// arguments show: {"--", " 12 "} becomes "tamsel [--] [ 12 ]".
std::string Joined(const std::vector<std::string> &args) {
    std::string text = "tamsel";
    for (const std::string &arg : args) text += " [" + arg + "]";
    return text;
}

// One run and all it must produce: out is the whole standard output, compared exactly. A case that
// gives only args and out also demands status 0 and nothing at all on standard error, through the
// defaults.
struct Case {
    std::vector<std::string> args;
    std::string out;
    int status = 0;
    std::string err = {};
    std::string input = {};
};

// Each case runs as its own process. EXPECT_EQ rather than ASSERT_EQ lets a failing case report
// and the later cases still run; the trace names the arguments and input of whichever case failed.
void Check(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        // The input is added to the label only when there is one, and as raw bytes, so control
        // bytes in it reach the failure message unescaped.
        SCOPED_TRACE(Joined(c.args) + (c.input.empty() ? "" : " < \"" + c.input + "\""));
        const ProgramRun run = Tamsel(c.args, c.input);
        // All three results are compared exactly: a missing trailing newline on standard output,
        // or any warning on standard error, fails the case.
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

// Each JSON line as Python's json module reads it: "key=value" per member in order (strings in
// quotes, numbers bare, both as Python's ascii() writes them), objects separated by "--".
std::string ParsedJson(const std::string &lines) {
    // The script decodes standard input as UTF-8 and splits it on '\n'. It drops the piece after
    // the last '\n', so a final line without its newline is not checked. Each line must be one
    // whole JSON object; its members print in the order they were read, because Python dicts keep
    // insertion order. ascii() escapes non-ASCII, so é comes out as '\xe9'.
    const ProgramRun run = RunProgram(
        PYTHON3,
        {"-c",
         "import json, sys\n"
         "for line in sys.stdin.buffer.read().decode('utf-8').split('\\n')[:-1]:\n"
         "    for key, value in json.loads(line).items(): print(key + '=' + ascii(value))\n"
         "    print('--')\n"},
        lines);
    // A line that is not valid JSON makes Python end with an exception, so the status check fails
    // with its traceback as the message. The partial output is still returned for the comparison
    // that follows.
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// The second line of every usage error.
constexpr char kTryHelp[] = "Try 'tamsel --help' for more information.\n";

// The whole standard error of a usage error: UsageError("-Q: unknown option") is "tamsel: -Q:
// unknown option\n" followed by kTryHelp. Every case that uses it expects status 2.
std::string UsageError(const std::string &message) {
    return "tamsel: " + message + "\n" + kTryHelp;
}

// Each form a VALUE may take, checked against the three default fields: the decimal with six
// places, the hex pattern, and the bytes least significant first. So 1 gives 3F800000 and
// 0000803F.
TEST(Tamsel, InputForms) {
    // 1e-50 lies below binary32's smallest subnormal and prints as a zero that keeps its sign. -x
    // makes later bare texts such as "3dcccccd" patterns. The largest binary32 value prints 19
    // significant digits, then zeros and ".0". Of the three dump spellings, only the xxd line
    // carries an address, and only its output gains an offset column. "--" lets "-1" be a value.
    Check({
        {{"1"}, "1.000000\t3F800000\t0000803F\n"},
        {{"0.1", "-1.5", "-.5"},
         "0.100000\t3DCCCCCD\tCDCCCC3D\n-1.500000\tBFC00000\t0000C0BF\n"
         "-0.500000\tBF000000\t000000BF\n"},
        {{"1e-50", "-1E-50", " 12 "},
         "0.000000\t00000000\t00000000\n-0.000000\t80000000\t00000080\n"
         "12.000000\t41400000\t00004041\n"},
        {{"0x3f800000", "0XBF800000"},
         "1.000000\t3F800000\t0000803F\n-1.000000\tBF800000\t000080BF\n"},
        {{"-x", "3dcccccd", "0x7F800000", "FFC00000"},
         "0.100000\t3DCCCCCD\tCDCCCC3D\n+INF\t7F800000\t0000807F\n-NAN\tFFC00000\t0000C0FF\n"},
        {{"--hex", "7F7FFFFF"}, "340282346638528859800000000000000000000.0\t7F7FFFFF\tFFFF7F7F\n"},
        {{"-b", "00 00 80 3F", "0000803f"},
         "1.000000\t3F800000\t0000803F\n1.000000\t3F800000\t0000803F\n"},
        {{"--bytes", "CD CC CC 3D"}, "0.100000\t3DCCCCCD\tCDCCCC3D\n"},
        // The spellings of dumps that people paste: C, Python, xxd.
        {{"-b", "{0x00, 0x00, 0x80, 0x3f}", "b'\\x00\\x00\\x80?'",
          "00000000: 0000 803f                                ...?"},
         "1.000000\t3F800000\t0000803F\n1.000000\t3F800000\t0000803F\n"
         "000000\t1.000000\t3F800000\t0000803F\n"},
        {{"--", "-1", "0x40000000"},
         "-1.000000\tBF800000\t000080BF\n2.000000\t40000000\t00000040\n"},
    });
}

// --fields chooses the fields and their order, and may repeat one (decimal twice). --spaced puts a
// blank between the bytes of the bytes field only. With -f f64, 1 takes eight bytes,
// 3FF0000000000000, shown least significant first.
TEST(Tamsel, FieldsAndSpacing) {
    Check({
        {{"--spaced", "1"}, "1.000000\t3F800000\t00 00 80 3F\n"},
        {{"--fields", "hex", "0.1"}, "3DCCCCCD\n"},
        {{"--fields=bytes,decimal,hex,decimal", "2"}, "00000040\t2.000000\t40000000\t2.000000\n"},
        {{"--fields", "bytes", "--spaced", "-f", "f64", "1"}, "00 00 00 00 00 00 F0 3F\n"},
    });
}

// exact writes every digit of the stored binary value, and shortest the fewest digits that read
// back to it. 0x00000001 is 2^-149: 105 exact decimals, but shortest "1E-45". -0 is "-0" in both
// fields, of class zero. The x87 cases use the explicit integer bit: exponent 7FFF with that bit
// clear is a pseudo-infinity, and exponent 0 with it set is a pseudo-denormal.
TEST(Tamsel, ExactShortestAndClass) {
    Check({
        {{"--fields", "exact,shortest,class", "0.1", "0x00000001", "-0"},
         "0.100000001490116119384765625\t0.1\tnormal\n"
         "0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128"
         "026194187651577175706828388979108268586060148663818836212158203125\t1E-45\tsubnormal\n"
         "-0\t-0\tzero\n"},
        // Through binary64, as the decimal field reads it: the binary32 digits would not do.
        {{"--fields", "shortest", "-x", "15AE43FD"}, "7.0385307E-26\n"},
        {{"-f", "f64", "--fields", "class,shortest,decimal", "-x", "0000000000000001",
          "7FF0000000000000"},
         "subnormal\t5E-324\t0.000000\ninfinity\t+INF\t+INF\n"},
        {{"--fields", "class,exact", "-x", "7FC00000", "7FA00000"},
         "quiet NaN\t+NAN\nsignalling NaN\t+NAN\n"},
        {{"-f", "x87", "--fields", "class", "-x", "7FFF0000000000000000", "00008000000000000000"},
         "pseudo-infinity\npseudo-denormal\n"},
    });
}

TEST(Tamsel, Formats) {
    Check({
        {{"-f", "f64", "0.1"}, "0.100000\t3FB999999999999A\t9A9999999999B93F\n"},
        {{"--format", "binary64", "1e308"},
         "1.000000000000000011000000000000000000000e+308\t7FE1CCF385EBC8A0\tA0C8EB85F3CCE17F\n"},
        {{"--format=binary64", "0x7FEFFFFFFFFFFFFF"},
         "1.797693134862315708000000000000000000000e+308\t7FEFFFFFFFFFFFFF\tFFFFFFFFFFFFEF7F\n"},
        {{"-ff64", "-x", "8000000000000000", "0x0000000000000001"},
         "-0.000000\t8000000000000000\t0000000000000080\n"
         "0.000000\t0000000000000001\t0100000000000000\n"},
        {{"-f", "binary64", "-b", "00 00 00 00 00 00 F0 3F"},
         "1.000000\t3FF0000000000000\t000000000000F03F\n"},
        {{"-f", "f32", "3.4028235E38"},
         "340282346638528859800000000000000000000.0\t7F7FFFFF\tFFFF7F7F\n"},
        {{"-f", "binary16", "1", "65504", "-0.1"},
         "1.000000\t3C00\t003C\n65504.000000\t7BFF\tFF7B\n-0.099976\tAE66\t66AE\n"},
        {{"-f", "bf16", "0.1", "0x7F7F"},  // 255 * 2^120, rounded at the 19th digit
         "0.100098\t3DCD\tCD3D\n338953138925153547600000000000000000000.0\t7F7F\t7F7F\n"},
        {{"-f", "f80", "0.1"}, "0.100000\t3FFBCCCCCCCCCCCCCCCD\tCDCCCCCCCCCCCCCCFB3F\n"},
        {{"-f", "f80", "-b", "00 00 00 00 00 00 00 80 FF 3F"},
         "1.000000\t3FFF8000000000000000\t0000000000000080FF3F\n"},
        {{"--format", "x87", "0x7FFF0000000000000000"},  // pseudo-infinity: no number to the FPU
         "+NAN\t7FFF0000000000000000\t0000000000000000FF7F\n"},
        {{"-f", "f128", "0.1", "1e4932"},
         "0.100000\t3FFB999999999999999999999999999A\t9A99999999999999999999999999FB3F\n"
         "1.000000000000000000000000000000000000000e+4932\t7FFEAE596552B8FDED99D037E3D04B75"
         "\t754BD0E337D099EDFDB8526559AEFE7F\n"},
    });
}

// With no VALUE, each line of standard input is one value, and each input line gives exactly one
// output line. A bad line gives an empty line, so the output stays aligned with the input, and a
// message naming the line and status 1. "\r\n" is stripped, and a last line without a newline is
// still read. An empty line is itself not a number. Empty input gives no output and status 0.
TEST(Tamsel, StandardInputIsAFilter) {
    Check({
        {{}, "1.000000\t3F800000\t0000803F\n0.100000\t3DCCCCCD\tCDCCCC3D\n", 0, "", "1\n0.1\n"},
        // Windows line breaks, a last line without one, the input forms per line.
        {{},
         "2.000000\t40000000\t00000040\n1.000000\t3F800000\t0000803F\n",
         0,
         "",
         "2\r\n0x3F800000"},
        {{"-b", "--fields", "decimal"}, "1.000000\n-2.000000\n", 0, "", "00 00 80 3F\n000000C0\n"},
        // A bad line is an empty line; the others go on.
        {{},
         "1.000000\t3F800000\t0000803F\n\n3.000000\t40400000\t00004040\n",
         1,
         "tamsel: \"abc\" (line 2): not a decimal number\n",
         "1\nabc\n3\n"},
        {{}, "\n", 1, "tamsel: \"\" (line 1): not a decimal number\n", "\n"},
        {{}, "", 0, "", ""},
    });
}

// Little-endian 1.0f, -2.0f, 0.1f, then two stray bytes.
const std::string kDump32("\x00\x00\x80\x3F\x00\x00\x00\xC0\xCD\xCC\xCC\x3D\xAB\xCD", 14);
// The same three values most significant byte first.
const std::string kDump32BigEndian("\x3F\x80\x00\x00\xC0\x00\x00\x00\x3D\xCC\xCC\xCD", 12);

// Dump output: a six-digit hex offset, then the fields. --count and -N count bytes, so 12 is three
// binary32 values. With two bytes left over, the run prints an empty line for them and names
// offset 00000c (12). As x87, the first 10 bytes read least significant first give
// CCCDC00000003F800000. The 4 bytes left at 00000a (10) are refused. As f16, bytes 80 3F read as
// 3F80, that is 1.875.
TEST(Tamsel, DumpFile) {
    const TempFile little(kDump32), big(kDump32BigEndian);
    const std::string &file = little.Path();
    // Shared by the --count 12 case and the whole-file case; the latter adds the empty line for
    // the two stray bytes.
    const std::string lines =
        "000000\t1.000000\t3F800000\t0000803F\n"
        "000004\t-2.000000\tC0000000\t000000C0\n"
        "000008\t0.100000\t3DCCCCCD\tCDCCCC3D\n";
    // "-j0x8" is the skip option with its value attached and written in hex. --skip 1K asks for
    // 1024 bytes of a 14-byte file and ends with nothing printed. --count 0 prints nothing and
    // still succeeds.
    Check({
        {{"--dump", file, "--count", "12"}, lines},
        // --big-endian is --order ABCD: the bytes field shows the bytes as the file holds them.
        {{"--dump", big.Path(), "--big-endian"},
         "000000\t1.000000\t3F800000\t3F800000\n"
         "000004\t-2.000000\tC0000000\tC0000000\n"
         "000008\t0.100000\t3DCCCCCD\t3DCCCCCD\n"},
        {{"--dump=" + file, "--skip", "4", "--count", "4"},
         "000004\t-2.000000\tC0000000\t000000C0\n"},
        {{"--dump", file, "-j0x8", "-N", "4", "--fields", "hex"}, "000008\t3DCCCCCD\n"},
        {{"--dump", big.Path(), "--order", "ABCD", "--skip", "8"},
         "000008\t0.100000\t3DCCCCCD\t3DCCCCCD\n"},
        // The two bytes at the end are less than a value.
        {{"--dump", file},
         lines + "\n",
         1,
         "tamsel: " + file + " at 00000c: 2 bytes left; binary32 takes 4\n"},
        {{"--dump", file, "-f", "f64", "--count", "8"},
         "000000\t-2.000000\tC00000003F800000\t0000803F000000C0\n"},
        {{"--dump", file, "--skip", "1K"},
         "",
         1,
         "tamsel: " + file + ": cannot skip 1024 bytes: it ends after 14\n"},
        {{"--dump", file, "--count", "0"}, ""},
        {{"--dump", file, "--count", "8", "--fields", "exact,class,hex"},
         "000000\t1\tnormal\t3F800000\n000004\t-2\tnormal\tC0000000\n"},
        {{"--dump", file, "-f", "f16", "-N", "4", "--fields", "decimal"},
         "000000\t0.000000\n000002\t1.875000\n"},
        {{"--dump", file, "-f", "x87", "--fields", "hex"},
         "000000\tCCCDC00000003F800000\n\n",
         1,
         "tamsel: " + file + " at 00000a: 4 bytes left; x87 takes 10\n"},
    });
}

// "-" as the dump file reads standard input. Skipping past its end reports how many bytes it held
// (14), as for a file.
TEST(Tamsel, DumpFromStandardInput) {
    Check({
        {{"--dump", "-", "--skip", "4", "--count", "8", "--fields", "decimal"},
         "000004\t-2.000000\n000008\t0.100000\n",
         0,
         "",
         kDump32},
        {{"--dump", "-", "--skip", "20"},
         "",
         1,
         "tamsel: standard input: cannot skip 20 bytes: it ends after 14\n",
         kDump32},
    });
}

// --json writes one object per value, the "input" text first and then the chosen fields in order.
// A refused value gets an "error" member in place of its fields, and the status is still 1.
TEST(Tamsel, JsonReadsBack) {
    const ProgramRun values = Tamsel({"--json", "1", "abc", "-0.5"});
    EXPECT_EQ(values.status, 1);
    EXPECT_EQ(ParsedJson(values.out),
              "input='1'\ndecimal='1.000000'\nhex='3F800000'\nbytes='0000803F'\n--\n"
              "input='abc'\nerror='not a decimal number'\n--\n"
              "input='-0.5'\ndecimal='-0.500000'\nhex='BF000000'\nbytes='000000BF'\n--\n");

    // With -b, "input" keeps the text as given (CDCCCC3D) while hex shows the value's pattern,
    // 3DCCCCCD.
    const ProgramRun inspected =
        Tamsel({"--json", "--fields", "shortest,class,hex", "-b", "CDCCCC3D"});
    EXPECT_EQ(inspected.status, 0);
    EXPECT_EQ(ParsedJson(inspected.out),
              "input='CDCCCC3D'\nshortest='0.1'\nclass='normal'\nhex='3DCCCCCD'\n--\n");

    const TempFile dump(kDump32);
    // Dump objects carry "offset" as a JSON number (8, then 12) in place of "input". The leftover
    // two bytes at 12 become an object with only an error.
    const ProgramRun offsets = Tamsel(
        {"--dump", dump.Path(), "--json", "--skip", "8", "--fields", "hex,decimal", "--spaced"});
    EXPECT_EQ(offsets.status, 1);
    EXPECT_EQ(ParsedJson(offsets.out),
              "offset=8\nhex='3DCCCCCD'\ndecimal='0.100000'\n--\n"
              "offset=12\nerror='2 bytes left; binary32 takes 4'\n--\n");
}

// Quotes, backslashes, control characters, UTF-8 and bytes that are not UTF-8 in the input
// text all come back as they went in (the stray byte as U+FFFD).
TEST(Tamsel, JsonEscapesTheInputText) {
    // The line ends at its '\n'. The quote, backslash, tab and \x01 come back as those characters,
    // and \xC3\xA9 as é (U+00E9). The expected text holds one U+FFFD for each byte that is not
    // part of a whole UTF-8 character: \xFF, \xE2 and \x82.
    const ProgramRun run = Tamsel({"--json"}, "a\"b\\c\td\x01\xC3\xA9\xFF\xE2\x82\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ParsedJson(run.out),
              "input='a\"b\\\\c\\td\\x01\\xe9\\ufffd\\ufffd\\ufffd'\n"
              "error='not a decimal number'\n--\n");
}

// Refusals and their messages. 65520 lies exactly halfway between binary16's 65504 and 65536, and
// rounding to even would give 65536, so it is too large. Positions count from 1 and include any
// "0x": in "0x3F8O0000" the 'O' is the sixth character. In "00 00 8G 3F" the blanks count too, so
// 'G' is at 8. A short pattern is never padded: "0x3F80" has 4 of 8 digits.
TEST(Tamsel, ValuesThatAreNotConverted) {
    Check({
        {{"1e39"}, "\n", 1, "tamsel: \"1e39\": too large for binary32 (largest 3.4028235E+38)\n"},
        {{"-f", "f64", "1e309"},
         "\n",
         1,
         "tamsel: \"1e309\": too large for binary64 (largest 1.7976931348623157E+308)\n"},
        {{"-f", "f16", "65520"},
         "\n",
         1,
         "tamsel: \"65520\": too large for binary16 (largest 65504)\n"},
        {{"1,5"}, "\n", 1, "tamsel: \"1,5\": not a decimal number\n"},
        {{"0x3F80"}, "\n", 1, "tamsel: \"0x3F80\": 4 hex digits; binary32 takes 8\n"},
        {{"-x", "3F80000G"},
         "\n",
         1,
         "tamsel: \"3F80000G\": 'G' at position 8 is not a hex digit\n"},
        {{"0x3F8O0000"}, "\n", 1, "tamsel: \"0x3F8O0000\": 'O' at position 6 is not a hex digit\n"},
        {{"-f", "f64", "0x3F800000"},
         "\n",
         1,
         "tamsel: \"0x3F800000\": 8 hex digits; binary64 takes 16\n"},
        {{"-b", "00 00 80"},
         "\n",
         1,
         "tamsel: \"00 00 80\": 3 bytes; binary32 takes 4 per value\n"},
        {{"-b", "00 00 8G 3F"},
         "\n",
         1,
         "tamsel: \"00 00 8G 3F\": 'G' at position 8 is not a hex digit\n"},
        // The others are still printed, in their places.
        {{"1", "x", "2"},
         "1.000000\t3F800000\t0000803F\n\n2.000000\t40000000\t00000040\n",
         1,
         "tamsel: \"x\": not a decimal number\n"},
    });
}

// Decimal texts are read strictly: a digit at least, an exponent marker only with digits after
// it; blanks around are allowed.
TEST(Tamsel, TextsWithoutDigitsAreNotNumbers) {
    // Each text needs "--" in front of it, or "-." and "-.e5" would be read as options. Each is a
    // separate Check call, so a failure names its text.
    for (const std::string text : {".", ".e1", "-.", "+.", "-.e5", ".e", "1e", "1E+", "0x1p"}) {
        Check({{{"--", text}, "\n", 1, "tamsel: \"" + text + "\": not a decimal number\n"}});
    }
    Check({
        {{"--fields", "hex", " 1 ", "\t-.5e+0\t", "5.", "1E-3"},
         "3F800000\nBF000000\n40A00000\n3A83126F\n"},
        {{"--fields", "hex"},
         "\n3F800000\n",
         1,
         "tamsel: \"1e\" (line 1): not a decimal number\n",
         "1e\n 1 \n"},
    });
}

// Beyond the format's largest finite value is said as such, with that value, for any exponent;
// a tiny exponent reads as the same value written out in full does.
TEST(Tamsel, RangeAndSpecialsAreSaidAsSuch) {
    // 10^-5000, written out with 4999 zeros after the point: it lies below binary128's smallest
    // subnormal (about 6.5E-4966), so it must give the all-zero pattern, like 1e-5000.
    const std::string tiny = "0." + std::string(4999, '0') + "1";
    // "too large" names the format asked for, whatever the exponent: 1e4933 is past even
    // binary128, yet the message gives binary32's largest. A negative overflow (-1e5000) uses the
    // same message. Infinity and NaN words are read in any case; nan gives the quiet 7FC00000.
    // float8_e4m3fn has NaN (7F) but no infinity, float4_e2m1fn has no NaN, and e8m0 refuses zero
    // and negatives while 0.5 becomes 7E.
    Check({
        {{"-f", "f128", "1.2e4932"},
         "\n",
         1,
         "tamsel: \"1.2e4932\": too large for binary128 (largest "
         "1.189731495357231765085759326628007E+4932)\n"},
        {{"1e4933"},
         "\n",
         1,
         "tamsel: \"1e4933\": too large for binary32 (largest 3.4028235E+38)\n"},
        {{"-f", "f64", "1e4999"},
         "\n",
         1,
         "tamsel: \"1e4999\": too large for binary64 (largest 1.7976931348623157E+308)\n"},
        {{"-f", "x87", "-1e5000"},
         "\n",
         1,
         "tamsel: \"-1e5000\": too large for x87 (largest 1.189731495357231765E+4932)\n"},
        {{"-f", "e4m3", "500"},
         "\n",
         1,
         "tamsel: \"500\": too large for float8_e4m3fn (largest 448)\n"},
        {{"-f", "f128", "--fields", "hex", "1e-5000", "-1E-99999999999", tiny},
         "00000000000000000000000000000000\n80000000000000000000000000000000\n"
         "00000000000000000000000000000000\n"},
        // The words of infinities and NaNs where the format has them, and where it has not.
        {{"--fields", "hex", "--", "inf", "-Infinity", "nan", "-NAN"},
         "7F800000\nFF800000\n7FC00000\nFFC00000\n"},
        {{"-f", "e4m3", "--fields", "hex", "nan"}, "7F\n"},
        {{"-f", "e4m3", "inf"}, "\n", 1, "tamsel: \"inf\": float8_e4m3fn has no infinity\n"},
        {{"-f", "e4m3", "--", "-infinity"},
         "\n",
         1,
         "tamsel: \"-infinity\": float8_e4m3fn has no infinity\n"},
        {{"-f", "e2m1", "nan"}, "\n", 1, "tamsel: \"nan\": float4_e2m1fn has no NaN\n"},
        {{"-f", "e8m0", "--", "-1", "0", "0.5"},
         "\n\n0.500000\t7E\t7E\n",
         1,
         "tamsel: \"-1\": float8_e8m0fnu holds only positive values\n"
         "tamsel: \"0\": float8_e8m0fnu holds only positive values\n"},
    });
    // With --json, every refusal goes into its object and standard error stays empty; -1 in e4m3
    // is B8.
    const ProgramRun json = Tamsel({"--json", "-f", "e4m3", "--", "inf", "1e4933", ".", "-1"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(ParsedJson(json.out),
              "input='inf'\nerror='float8_e4m3fn has no infinity'\n--\n"
              "input='1e4933'\nerror='too large for float8_e4m3fn (largest 448)'\n--\n"
              "input='.'\nerror='not a decimal number'\n--\n"
              "input='-1'\ndecimal='-1.000000'\nhex='B8'\nbytes='B8'\n--\n");
    const ProgramRun e8m0 = Tamsel({"--json", "-f", "e8m0", "--", "-1"});
    EXPECT_EQ(ParsedJson(e8m0.out),
              "input='-1'\nerror='float8_e8m0fnu holds only positive values'\n--\n");
}

// A 0x text with a point or a power of two is a C99 hex float; any other is a pattern.
TEST(Tamsel, HexFloatsBesidePatterns) {
    // A "0x" text is a hex float when it has a point or a p exponent. 0x1.8p+1 is 1.5 × 2 = 3,
    // that is 40400000. 0X1P-149 is the smallest subnormal, 00000001. 0x.8 is 0.5, that is
    // 3F000000. 0x1p128 = 2^128 is one step past binary32's range. Under -x, the '.' is position
    // 4, counting the "0x".
    Check({
        {{"--fields", "hex", "0x1.8p+1", "0X1P-149", " 0x.8 ", "--", "-0x1p0", "0x3F800000"},
         "40400000\n00000001\n3F000000\nBF800000\n3F800000\n"},
        {{"-f", "f64", "--fields", "hex", "0x1.fffffffffffffp+1023"}, "7FEFFFFFFFFFFFFF\n"},
        {{"0x1p128"},
         "\n",
         1,
         "tamsel: \"0x1p128\": too large for binary32 (largest 3.4028235E+38)\n"},
        // -x reads patterns only.
        {{"-x", "0x1.8p+1"},
         "\n",
         1,
         "tamsel: \"0x1.8p+1\": '.' at position 4 is not a hex digit\n"},
    });
}

// Messages quote a bad text safely: short, escaped, closed, with its line.
TEST(Tamsel, MessagesQuoteTheTextSafely) {
    // 1 + 100 '2's + the five bytes of "\x1B[31m" makes 106 bytes.
    const std::string longText = "1" + std::string(100, '2') + "\x1B[31m";
    // Bytes are quoted so no terminal acts on them. A NUL read from standard input shows as \x00.
    // Control bytes show as \xNN (\r as \x0D), quote and backslash are escaped, and the invalid
    // \xFF and the C1 control \xC2\x9B show byte by byte, while é is kept. A long text keeps its
    // first 28 and last 28 raw bytes around "…" and gives its length: 106 bytes, and 61 for the 60
    // '9's plus x.
    Check({
        {{},
         "\n",
         1,
         "tamsel: \"2\\x00x\" (line 1): not a decimal number\n",
         std::string("2\0x\n", 4)},
        {{"--", "\x1B]0;title\x07\rA\xFF\"\\\xC2\x9B\xC3\xA9"},
         "\n",
         1,
         "tamsel: \"\\x1B]0;title\\x07\\x0DA\\xFF\\\"\\\\\\xC2\\x9B\xC3\xA9\": not a decimal "
         "number\n"},
        {{longText},
         "\n",
         1,
         "tamsel: \"1" + std::string(27, '2') + "\xE2\x80\xA6" + std::string(23, '2') +
             "\\x1B[31m\" (106 bytes): not a decimal number\n"},
        {{},
         "\n",
         1,
         "tamsel: \"" + std::string(28, '9') + "\xE2\x80\xA6" + std::string(27, '9') +
             "x\" (61 bytes, line 1): not a decimal number\n",
         std::string(60, '9') + "x\n"},
    });
}

// A line longer than the decimal field holds is refused without keeping it; one with NUL bytes
// is likely raw memory.
TEST(Tamsel, LongLinesAreRefused) {
    const std::string longLine = std::string(3 << 20, '1') + "\n";
    Check({
        {{"--fields", "hex"},
         "3F800000\n\n40000000\n",
         1,
         "tamsel: line 2: a line of 3145728 bytes; at most 1048576 are read\n",
         "1\n" + longLine + "2\n"},
        {{"--fields", "hex"},
         "\n",
         1,
         "tamsel: line 1: a line of 2000000 bytes; at most 1048576 are read (it holds NUL bytes: "
         "raw memory is read with --dump)\n",
         std::string(2000000, '\0')},
        {{"--fields", "hex"}, "3F800000\n", 0, "", std::string((1 << 20) - 1, ' ') + "1"},
    });
}

// With --json a refusal is said in its line alone; -q says nothing; the status still tells.
TEST(Tamsel, QuietAndJsonErrors) {
    // -q drops every message, but still prints the empty line for a bad value and still exits 1,
    // even when the dump file cannot be opened. With --json the refusal appears only in the JSON
    // line.
    Check({
        {{"-q", "1", "x"}, "1.000000\t3F800000\t0000803F\n\n", 1, ""},
        {{"--quiet", "--dump", "/nonexistent"}, "", 1, ""},
        {{"--json", "--fields", "hex"},
         "{\"input\":\"x\",\"error\":\"not a decimal number\"}\n",
         1,
         "",
         "x\n"},
    });
}

TEST(Tamsel, SmallMatters) {
    const TempFile dump(kDump32);
    Check({
        // A UTF-8 byte order mark before the first line (only there).
        {{"--fields", "hex"},
         "3F800000\n\n",
         1,
         "tamsel: \"\xEF\xBB\xBF"
         "2\" (line 2): not a decimal number\n",
         "\xEF\xBB\xBF"
         "1\n\xEF\xBB\xBF"
         "2\n"},
        // A field named twice is one JSON key; the tab-separated line repeats it.
        {{"--json", "--fields", "hex,hex", "1"}, "{\"input\":\"1\",\"hex\":\"3F800000\"}\n"},
        {{"--fields", "hex,hex", "1"}, "3F800000\t3F800000\n"},
        // Byte counts as od takes them; a leading 0 is still decimal.
        {{"--dump", dump.Path(), "--skip", "010", "--fields", "hex", "-N", "4"},
         "00000a\tCDAB3DCC\n"},
    });
}

// K and KiB are 1024 bytes and KB is 1000. Skipping 1024 with count 8 puts the last value at 1028
// (0x404). Skipping 1024 with count 1000 puts it at 2020 (0x7e4). The file is 3000 zero bytes,
// enough for both.
TEST(Tamsel, ByteCountSuffixes) {
    const TempFile zeros(std::string(3000, '\0'));
    const auto lastOffset = [&](const std::string &skip, const std::string &count) {
        const ProgramRun run =
            Tamsel({"--dump", zeros.Path(), "--fields", "hex", "-j", skip, "-N", count});
        EXPECT_EQ(run.status, 0) << run.err;
        // The search for '\n' starts before the final newline, so what follows is the last line
        // with its newline. With a single line, rfind gives npos, and npos + 1 wraps to 0, which
        // keeps the whole output.
        return run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    };
    EXPECT_EQ(lastOffset("1k", "8"), "000404\t00000000\n");
    EXPECT_EQ(lastOffset("1K", "1KB"), "0007e4\t00000000\n");  // 1024 + 1000 - 4
    EXPECT_EQ(lastOffset("1KiB", "8"), "000404\t00000000\n");
}

// Several files in turn, each with a header as head writes it; - is standard input.
TEST(Tamsel, SeveralDumps) {
    // Three four-byte pieces of kDump32: two files and standard input. Each file gets a "==> name
    // <==" header, the outputs are separated by a blank line, and offsets restart at 000000 in
    // each file. A missing file still gets its header, then the error; the earlier output stays
    // and the status is 1.
    const TempFile first(kDump32.substr(0, 4)), second(kDump32.substr(4, 4));
    Check({
        {{"--dump", first.Path(), second.Path(), "-", "--fields", "decimal"},
         "==> " + first.Path() + " <==\n000000\t1.000000\n\n==> " + second.Path() +
             " <==\n000000\t-2.000000\n\n==> standard input <==\n000000\t0.100000\n",
         0,
         "",
         kDump32.substr(8, 4)},
        {{"--dump", first.Path(), "--dump", "/nonexistent", "--fields", "hex"},
         "==> " + first.Path() + " <==\n000000\t3F800000\n\n==> /nonexistent <==\n",
         1,
         "tamsel: /nonexistent: No such file or directory\n"},
    });
    // In JSON there are no headers: each object starts with a "file" member.
    const ProgramRun json =
        Tamsel({"--json", "--fields", "hex", "--dump", first.Path(), second.Path()});
    EXPECT_EQ(ParsedJson(json.out), "file='" + first.Path() +
                                        "'\noffset=0\nhex='3F800000'\n--\nfile='" + second.Path() +
                                        "'\noffset=0\nhex='C0000000'\n--\n");
}

// A -b text of several values (a line of xxd or hexdump -C) gives a line per value, with its
// offset: from the dump line's address when it has one.
TEST(Tamsel, DumpLinesOfSeveralValues) {
    // Several values in one -b text each get a line with their own offset. The offset counts from
    // the dump line's address (xxd's 00000010 gives 000010, 000014, ...), or from 0 without one.
    // The trailing address-only lines of hexdump -C and od, in hex or octal, are read as ends, not
    // as values. The Python list gives bytes in decimal: 240 and 63 are F0 and 3F.
    Check({
        {{"-b", "--fields", "decimal",
          "00000010: 0000 803f 0000 0040 cdcc cc3d 0000 c0bf  ...?...@...=...."},
         "000010\t1.000000\n000014\t2.000000\n000018\t0.100000\n00001c\t-1.500000\n"},
        {{"-b", "--fields", "hex", "00 00 80 3F 00 00 00 40"},
         "000000\t3F800000\n000004\t40000000\n"},
        {{"-b", "--json", "--fields", "hex", "0000803f00000040"},
         "{\"input\":\"0000803f00000040\",\"offset\":0,\"hex\":\"3F800000\"}\n"
         "{\"input\":\"0000803f00000040\",\"offset\":4,\"hex\":\"40000000\"}\n"},
        {{"-b", "-f", "f64", "--fields", "decimal",
          "[0, 0, 0, 0, 0, 0, 240, 63, 0, 0, 0, 0, 0, 0, 0, 64]"},
         "000000\t1.000000\n000008\t2.000000\n"},
        // hexdump -C piped in; its last line, the end offset alone, holds no bytes.
        {{"-b", "--fields", "decimal"},
         "000000\t1.000000\n000004\t2.000000\n000008\t1.000000\n",
         0,
         "",
         "00000000  00 00 80 3f 00 00 00 40  00 00 80 3f              |...?...@...?|\n0000000c\n"},
        // od -A x -t x1 and od's octal end line.
        {{"-b", "--fields", "decimal"},
         "000000\t1.000000\n",
         0,
         "",
         "000000 00 00 80 3f\n000004\n"},
        {{"-b", "--fields", "decimal"},
         "000000\t1.000000\n000004\t2.000000\n000008\t1.000000\n00000c\t0.000000\n"
         "000010\t-2.000000\n",
         0,
         "",
         "000000 00 00 80 3f 00 00 00 40 00 00 80 3f 00 00 00 00\n000010 00 00 00 c0\n000014\n"},
        {{"-b", "--fields", "decimal"},
         "000000\t1.000000\n",
         0,
         "",
         "0000000 00 00 80 3f\n0000004\n"},
        {{"-b", "00 00 80"},
         "\n",
         1,
         "tamsel: \"00 00 80\": 3 bytes; binary32 takes 4 per value\n"},
    });
}

// --stride: x86-64's long double (x87 in 16 bytes), interleaved channels; the last value is
// read when its own bytes are there, even without the padding after it.
TEST(Tamsel, Strides) {
    // Two x87 values, 1 and -2, each padded with six 0x55 bytes to 16. cut ends right after the
    // second value's 10 bytes (16 + 10 = 26), so the second value is still read. cutShort leaves
    // only 9 bytes at 0x10, and that value is refused.
    std::string longDoubles;
    for (const char *value :
         {"\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F", "\x00\x00\x00\x00\x00\x00\x00\x80\x00\xC0"})
        longDoubles += std::string(value, 10) + std::string(6, '\x55');
    const TempFile ld(longDoubles), cut(longDoubles.substr(0, 26)),
        cutShort(longDoubles.substr(0, 25));
    // With skip 2 and stride 4, values are read at 2 and 6: bytes 00 3C give 3C00 = 1, and 00 40
    // give 4000 = 2.
    Check({
        {{"--dump", ld.Path(), "-f", "f80", "--stride", "16", "--fields", "decimal"},
         "000000\t1.000000\n000010\t-2.000000\n"},
        {{"--dump", cut.Path(), "-f", "longdouble", "--stride", "16", "--fields", "decimal"},
         "000000\t1.000000\n000010\t-2.000000\n"},
        {{"--dump", cutShort.Path(), "-f", "f80", "--stride", "16", "--fields", "decimal"},
         "000000\t1.000000\n\n",
         1,
         "tamsel: " + cutShort.Path() + " at 000010: 9 bytes left; x87 takes 10\n"},
        // The right channel of 16-bit stereo: skip 2, stride 4.
        {{"--dump", "-", "-f", "f16", "--skip", "2", "--stride", "4", "--fields", "decimal"},
         "000002\t1.000000\n000006\t2.000000\n",
         0,
         "",
         std::string("\x00\x00\x00\x3C\x00\x00\x00\x40", 8)},
        {{"--dump", ld.Path(), "--stride", "0"}, "", 2, UsageError("--stride: must be at least 1")},
        {{"--stride", "16", "1"}, "", 2, UsageError("--stride: only with --dump")},
    });
}

// --big-endian makes the bytes field equal the hex field and reads -b bytes most significant
// first. In NumPy names, '>' means big-endian, '<' little-endian, and f2/f4/f8 give the size in
// bytes.
TEST(Tamsel, BigEndianBytesAndNumPyNames) {
    Check({
        {{"-b", "--big-endian", "3F 80 00 00"}, "1.000000\t3F800000\t3F800000\n"},
        {{"-b", "-f", ">f8", "--fields", "decimal", "3F F0 00 00 00 00 00 00"}, "1.000000\n"},
        {{"-b", "-f", "<f4", "--fields", "decimal", "00 00 80 3F"}, "1.000000\n"},
        {{"-f", "float16", "1"}, "1.000000\t3C00\t003C\n"},
        {{"-f", "half", "--fields", "hex", "1"}, "3C00\n"},
        {{"-f", "float64", "--fields", "hex", "1"}, "3FF0000000000000\n"},
        {{"-f", "double", "--fields", "hex", "1"}, "3FF0000000000000\n"},
        {{"-f", "float32", "--fields", "hex", "1"}, "3F800000\n"},
        {{"-f", "longdouble", "--fields", "hex", "1"}, "3FFF8000000000000000\n"},
        {{"--big-endian", "1"}, "1.000000\t3F800000\t3F800000\n"},
    });
    const TempFile big(std::string("\x3F\xF0\0\0\0\0\0\0", 8));
    Check({{{"--dump", big.Path(), "-f", ">f8", "--fields", "decimal"}, "000000\t1.000000\n"}});
}

// The inspector's cells and neighbours.
TEST(Tamsel, InspectorFields) {
    // -1.5 is sign 1, exponent 127 (01111111), and a fraction of 1 then 22 zeros. The smallest
    // subnormal's 23-bit fraction, aligned to whole hex digits, prints as 0x0.000002p-126. x87's
    // 64-bit fraction includes the integer bit. next and prev step one code: from -0, next is
    // 00000001 and prev is 80000001; next of the largest value is +INF; from +INF, next stays
    // +INF; a NaN stays itself.
    Check({
        {{"--fields", "hexfloat,sign,exponent,fraction", "-1.5", "0x00000001"},
         "-0x1.8p+0\t1\t01111111\t10000000000000000000000\n"
         "0x0.000002p-126\t0\t00000000\t00000000000000000000001\n"},
        {{"-f", "f80", "--fields", "fraction", "1"},
         "1000000000000000000000000000000000000000000000000000000000000000\n"},
        // The fast writers (all fields fast) and the general path (with class) agree.
        {{"-f", "f128", "--fields", "sign,exponent,fraction", "-x",
          "C0008000000000000000000000000001"},
         "1\t100000000000000\t" + std::string(1, '1') + std::string(110, '0') + "1\n"},
        {{"-f", "f128", "--fields", "class,sign,exponent,fraction", "-x",
          "C0008000000000000000000000000001"},
         "normal\t1\t100000000000000\t" + std::string(1, '1') + std::string(110, '0') + "1\n"},
        {{"--fields", "next,prev", "1", "-0", "0x7F7FFFFF", "0x7F800000", "0x7FC00000"},
         "3F800001\t3F7FFFFF\n00000001\t80000001\n7F800000\t7F7FFFFE\n"
         "7F800000\t7F7FFFFF\n7FC00000\t7FC00000\n"},
    });
}

// Hex digits counted as hex digits; formats named as --format names them; blanks around.
TEST(Tamsel, PatternMessages) {
    // Blanks around a pattern are ignored (the 3 digits of "0x3F8 "), but inside it a blank is a
    // bad digit at its position. -b counts bytes: 4 of the 8 that binary64 needs.
    Check({
        {{"0x3F8 "}, "\n", 1, "tamsel: \"0x3F8 \": 3 hex digits; binary32 takes 8\n"},
        {{" 0x3F800000\t"}, "1.000000\t3F800000\t0000803F\n"},
        {{"-x", "3F80 0000"},
         "\n",
         1,
         "tamsel: \"3F80 0000\": ' ' at position 5 is not a hex digit\n"},
        {{"-b", "-f", "f64", "00 00 80 3F"},
         "\n",
         1,
         "tamsel: \"00 00 80 3F\": 4 bytes; binary64 takes 8 per value\n"},
    });
}

TEST(Tamsel, UsageErrors) {
    // The list every unknown format name is answered with; both format cases below expect it in
    // full.
    const std::string formats =
        "binary16, bfloat16, binary32, binary64, x87, binary128, float8_e4m3fn, float8_e5m2, "
        "float8_e4m3fnuz, float8_e5m2fnuz, float6_e3m2fn, float6_e2m3fn, float4_e2m1fn, "
        "float8_e8m0fnu; or f16, bf16, f32, f64, f80, f128, e4m3, e5m2, e4m3fnuz, e5m2fnuz, "
        "e3m2, e2m3, e2m1, e8m0; or NumPy's float16, half, float32, single, float64, double, "
        "longdouble, <f2, >f2, <f4, >f4, <f8, >f8, f2, f4, f8";
    // Every usage error exits 2 before any output. Names are case-sensitive ("Binary32" is
    // refused), and an empty name between commas is quoted as ''. Where two options conflict, the
    // later one is named (-b after -x). 99999999999999999999 is above 2^64 − 1
    // (18446744073709551615) and is not a byte count.
    Check({
        {{"-Q", "1"}, "", 2, UsageError("-Q: unknown option")},
        {{"--frobnicate"}, "", 2, UsageError("--frobnicate: unknown option")},
        {{"--format", "f99", "1"},
         "",
         2,
         UsageError("--format: 'f99' is not a format (" + formats + ")")},
        {{"-f", "Binary32", "1"},
         "",
         2,
         UsageError("-f: 'Binary32' is not a format (" + formats + ")")},
        {{"1", "--format"}, "", 2, UsageError("--format: needs a value")},
        {{"--fields", "decimal,,hex", "1"},
         "",
         2,
         UsageError("--fields: '' is not a field (decimal, hex, bytes, exact, shortest, class, "
                    "hexfloat, sign, exponent, fraction, next, prev, registers, uint, int)")},
        {{"--json=yes", "1"}, "", 2, UsageError("--json: takes no value")},
        {{"-x", "-b", "1"}, "", 2, UsageError("-b: --hex and --bytes exclude each other")},
        {{"--dump", "f", "-x"},
         "",
         2,
         UsageError("--dump: reads raw bytes; --hex and --bytes are for VALUEs")},
        {{"--skip", "4", "1"}, "", 2, UsageError("--skip: only with --dump")},
        {{"--order", "ABDC", "1"},
         "",
         2,
         UsageError("--order: 'ABDC' is not a byte order (DCBA, ABCD, BADC, CDAB)")},
        {{"--order", "ABCD,CDAB", "1"}, "", 2, UsageError("--order: one order, except with --find")},
        {{"--within", "1", "1"}, "", 2, UsageError("--within: only with --find or --find-hex")},
        {{"--count-only", "1"}, "", 2, UsageError("--count-only: only with --find or --find-hex")},
        {{"--find", "1", "--find-hex", "3F800000"},
         "",
         2,
         UsageError("--find-hex: --find and --find-hex: one search at a time")},
        {{"--find", "1", "--dump", "f"}, "", 2, UsageError("--find: reads its own FILEs, not --dump's")},
        {{"--find-hex", "3F800000", "--within", "1", "f"},
         "",
         2,
         UsageError("--within: not with --find-hex")},
        {{"--find", "pi", "f"}, "", 2, UsageError("--find: 'pi' is not a decimal number")},
        {{"--find", ".", "f"}, "", 2, UsageError("--find: '.' is not a decimal number")},
        {{"--find", "1e", "--within", "1", "f"},
         "",
         2,
         UsageError("--find: '1e' is not a decimal number")},
        {{"--find", "1", "--within", "1%%", "f"},
         "",
         2,
         UsageError("--within: '1%%' is not a tolerance (a decimal of 0 or more, or a percentage "
                    "such as 0.1%)")},
        {{"--find-hex", "3F80000", "f"},
         "",
         2,
         UsageError("--find-hex: '3F80000' has no format's number of hex digits")},
        {{"--find-hex", "3F800000", "-f", "f64", "f"},
         "",
         2,
         UsageError("--find-hex: '3F800000' is not a binary64 pattern (16 hex digits)")},
        {{"--dump", "f", "--count", "-1"}, "", 2, UsageError("--count: '-1' is not a byte count")},
        {{"--dump", "f", "--skip", "99999999999999999999"},
         "",
         2,
         UsageError("--skip: '99999999999999999999' is not a byte count")},
    });
}

// An unreadable dump is reported with the system's error text, and the run exits 1, not the 2 of a
// usage error.
TEST(Tamsel, FilesThatCannotBeRead) {
    Check({
        {{"--dump", "/nonexistent/dump.bin"},
         "",
         1,
         "tamsel: /nonexistent/dump.bin: No such file or directory\n"},
        {{"--dump", "/"}, "", 1, "tamsel: /: Is a directory\n"},
    });
}

// With standard output on /dev/full every write fails. The run must report it and exit 1 rather
// than exit 0 with its output lost.
TEST(Tamsel, FullOutputIsAnError) {
    const ProgramRun run = RunProgram(TAMSEL_PROGRAM, {"1"}, {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tamsel: standard output: No space left on device\n");
}

// After the first failed write the run ends, even when the input never does.
TEST(Tamsel, FailedWriteEndsTheRunAtOnce) {
    // Dumping /dev/zero never ends by itself, so only the failed write can end the run.
    const ProgramRun full =
        RunProgram(TAMSEL_PROGRAM, {"--dump", "/dev/zero"}, {}, "/dev/full", 10);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tamsel: standard output: No space left on device\n");

    // A reader that has gone (head -1), with SIGPIPE ignored as some shells and services do.
    LiveProgram dump(TAMSEL_PROGRAM, {"--dump", "/dev/zero"}, true);
    // The first line proves the dump has started. Closing the read end then makes its next write
    // fail with EPIPE, which the run must report and end on.
    EXPECT_EQ(dump.ReadLine(), "000000\t0.000000\t00000000\t00000000");
    dump.CloseOutput();
    const ProgramRun run = dump.Finish();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tamsel: standard output: Broken pipe\n");

    // With SIGPIPE as it normally is, the signal ends it.
    LiveProgram killed(TAMSEL_PROGRAM, {"--dump", "/dev/zero"});
    EXPECT_EQ(killed.ReadLine(), "000000\t0.000000\t00000000\t00000000");
    killed.CloseOutput();
    // The test expects -1 as the status when SIGPIPE ends the process, since it then exits with no
    // status of its own.
    EXPECT_EQ(killed.Finish().status, -1);
}

// Each line comes out as soon as its input is in, while the input stays open (a terminal,
// tail -f): for standard input's lines and for a dump read from a pipe.
TEST(Tamsel, OutputIsLiveWhileTheInputWaits) {
    // Each answer is read while standard input is still open, so the program must write each line
    // out as soon as its input line is in.
    LiveProgram filter(TAMSEL_PROGRAM, {});
    filter.Send("1.5\n");
    EXPECT_EQ(filter.ReadLine(), "1.500000\t3FC00000\t0000C03F");
    filter.Send("abc\n0x40000000\n");
    // The bad line "abc" answers with its empty line before the next value's line.
    EXPECT_EQ(filter.ReadLine(), "");
    EXPECT_EQ(filter.ReadLine(), "2.000000\t40000000\t00000040");
    const ProgramRun run = filter.Finish();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tamsel: \"abc\" (line 2): not a decimal number\n");

    LiveProgram dump(TAMSEL_PROGRAM, {"--dump", "-", "--fields", "decimal"});
    // Six bytes are one binary32 value and two bytes of the next. The first line must come out
    // now; the second only once two more bytes complete its value.
    dump.Send(std::string("\x00\x00\x80\x3F\x00\x00", 6));
    EXPECT_EQ(dump.ReadLine(), "000000\t1.000000");
    dump.Send(std::string("\x00\xC0", 2));
    EXPECT_EQ(dump.ReadLine(), "000004\t-2.000000");
    EXPECT_EQ(dump.Finish().status, 0);
}

TEST(Tamsel, HelpAndVersion) {
    const ProgramRun help = Tamsel({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tamsel [OPTION]... VALUE...\n")) << help.out;
    // -h comes first and wins, so the unknown option after it is never reported.
    EXPECT_EQ(Tamsel({"-h", "--frobnicate"}).out, help.out);  // help wins, as it comes first
    Check({{{"--version"}, "tamsel " TAMSEL_VERSION "\n"}});
}

// --order lays out the bytes field and reads -b and --dump; registers, uint and int.
TEST(Tamsel, ByteOrders) {
    // The letters name the bytes of the pattern from the most significant: for A1B2C3D4, DCBA
    // gives D4C3B2A1 and CDAB gives C3D4A1B2. registers lists two 16-bit words: for -1 (BF800000)
    // by default "0 49024", where 49024 = 0xBF80. uint is 3212836864; int is that minus 2^32,
    // -1082130432. For f16 -2 (C000), 49152 - 65536 = -16384.
    Check({
        {{"--order", "DCBA", "-x", "A1B2C3D4", "--fields", "bytes"}, "D4C3B2A1\n"},
        {{"--order", "ABCD", "-x", "A1B2C3D4", "--fields", "bytes"}, "A1B2C3D4\n"},
        {{"--order", "badc", "-x", "A1B2C3D4", "--fields", "bytes"}, "B2A1D4C3\n"},
        {{"--order=CDAB", "-x", "A1B2C3D4", "--fields", "bytes", "--spaced"}, "C3 D4 A1 B2\n"},
        {{"--order", "CDAB", "-f", "f64", "-x", "0102030405060708", "--fields", "bytes"},
         "0708050603040102\n"},
        {{"--order", "CDAB", "-b", "00 00 3F 80"}, "1.000000\t3F800000\t00003F80\n"},
        {{"--order", "BADC", "-b", "80 3F 00 00", "--fields", "decimal"}, "1.000000\n"},
        {{"--fields", "registers,uint,int", "-1"}, "0 49024\t3212836864\t-1082130432\n"},
        {{"--order", "CDAB", "--fields", "registers", "1"}, "0 16256\n"},
        {{"--order", "BADC", "--fields", "registers", "1"}, "16256 0\n"},
        {{"-f", "f16", "--order", "CDAB", "--fields", "bytes,registers,int", "-2"},
         "C000\t49152\t-16384\n"},
    });
    // Bytes laid out CDAB: 00 00 3F 80 read back as 3F800000, that is 1.
    const TempFile wordSwapped(std::string("\x00\x00\x3F\x80\xCC\xCD\x3D\xCC", 8));
    Check({{{"--dump", wordSwapped.Path(), "--order", "CDAB", "--fields", "decimal,bytes"},
            "000000\t1.000000\t00003F80\n000004\t0.100000\tCCCD3DCC\n"}});
}

// A file with 3.14 (binary32 4048F5C3) in every order at odd offsets, across the reader's
// 1 MiB blocks and at the very end.
std::string FileWithHits() {
    // 3 MiB + 10 bytes of 0x11, which contain no hit. The hits sit at 1, at 0x0FFFFF (spanning
    // 0x100000), at 0x1FFFFE, and in the last four bytes, at 3145734 = 0x300006.
    std::string bytes(3 * (1 << 20) + 10, '\x11');
    // Copies exactly 4 bytes of the 5-char literal, leaving out its terminating NUL.
    const auto put = [&bytes](size_t at, const char (&laidOut)[5]) {
        bytes.replace(at, 4, laidOut, 4);
    };
    put(1, "\xC3\xF5\x48\x40");                   // DCBA
    put((1 << 20) - 1, "\x40\x48\xF5\xC3");       // ABCD, straddling the first block's end
    put(2 * (1 << 20) - 2, "\x48\x40\xC3\xF5");   // BADC, straddling the second
    put(bytes.size() - 4, "\xF5\xC3\x40\x48");    // CDAB, the last four bytes
    return bytes;
}

// A hit line gives the offset, format, order, shortest decimal and pattern. All four orders are
// searched unless --order, repeated or comma-separated, names some. With two files each line
// starts with its path, and --count-only gives "path\tcount" per file but only the count for one
// file. Finding nothing exits 1, like grep.
TEST(Tamsel, FindValues) {
    const TempFile file(FileWithHits());
    const std::string &path = file.Path();
    const std::string hits =
        "000001\tbinary32\tDCBA\t3.14\t4048F5C3\n"
        "0fffff\tbinary32\tABCD\t3.14\t4048F5C3\n"
        "1ffffe\tbinary32\tBADC\t3.14\t4048F5C3\n"
        "300006\tbinary32\tCDAB\t3.14\t4048F5C3\n";
    Check({
        {{"--find", "3.14", path}, hits},
        {{"--find-hex", "4048f5c3", path}, hits},
        {{"--find", "3.14", "-f", "f32", "--order", "ABCD,CDAB", path},
         "0fffff\tbinary32\tABCD\t3.14\t4048F5C3\n300006\tbinary32\tCDAB\t3.14\t4048F5C3\n"},
        {{"--find", "3.14", "--order", "BADC", "--order", "DCBA", path},
         "000001\tbinary32\tDCBA\t3.14\t4048F5C3\n1ffffe\tbinary32\tBADC\t3.14\t4048F5C3\n"},
        {{"--find", "3.14", "--count-only", path, path},
         path + "\t4\n" + path + "\t4\n"},
        {{"--find", "3.14", path, path}, [&] {
             // Prefixes each hit line with the path and a tab, walking from one '\n' to the next;
             // the file is named twice, so the named lines come twice.
             std::string named;
             for (size_t at = 0; at < hits.size();) {
                 const size_t end = hits.find('\n', at) + 1;
                 named += path + "\t" + hits.substr(at, end - at);
                 at = end;
             }
             return named + named;
         }()},
        // Nothing found: status 1, as grep.
        {{"--find", "2.5", path}, "", 1},
        {{"--find", "2.5", "--count-only", path}, "0\n", 1},
        {{"--find", "3.14", "-"}, "000002\tbinary32\tABCD\t3.14\t4048F5C3\n", 0, "",
         std::string("ab\x40\x48\xF5\xC3", 6)},
    });
    // A missing file in a search exits 2, unlike --dump's 1; only the path's presence in the
    // message is checked.
    const ProgramRun missing = Tamsel({"--find", "1", "/nonexistent/file"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("/nonexistent/file"), std::string::npos) << missing.err;
}

// Within a tolerance: the bounds count, exactly. 1 + 2^-23 (3F800001) lies 2^-23 above 1.
TEST(Tamsel, FindWithinATolerance) {
    // Three little-endian binary32 values: 3F800001, 3F800000 and 80000000 (-0).
    const TempFile file(std::string("\x01\x00\x80\x3F\x00\x00\x80\x3F\x00\x00\x00\x80", 12));
    // 2^-23 is exactly 1.1920928955078125E-7, the gap from 1 to 3F800001. The bound counts, so
    // that tolerance finds both values, and one just below it finds only 1. Searching 0 with 0%
    // still counts the -0, as does searching -0 exactly.
    Check({
        {{"--find", "1", "--within", "1.1920928955078125E-7", "-f", "f32", "--order", "DCBA",
          file.Path()},
         "000000\tbinary32\tDCBA\t1.0000001\t3F800001\n"
         "000004\tbinary32\tDCBA\t1\t3F800000\n"},
        {{"--find", "1", "--within", "1.1920928955078124E-7", "-f", "f32", "--order", "DCBA",
          file.Path()},
         "000004\tbinary32\tDCBA\t1\t3F800000\n"},
        // 0 finds both zeros; a relative tolerance of 0 is the exact value.
        {{"--find", "0", "--within", "0%", "-f", "f32", "--order", "DCBA", "--count-only",
          file.Path()},
         "1\n"},
        {{"--find", "-0", "-f", "f32", "--order", "DCBA", file.Path()},
         "000008\tbinary32\tDCBA\t-0\t80000000\n"},
    });
}

// --saturate: a decimal value beyond the largest finite one gives that largest of its sign.
TEST(Tamsel, Saturate) {
    // Without --saturate, 1000 is too large for e4m3. With it, any decimal past 448 gives 448 of
    // its sign (7E or FE), including 464 and 465. For f16, -inf saturates to -65504 (FBFF) while
    // nan stays 7E00. For e8m0, 1e300 gives FE, 2^127. A hex pattern is never changed.
    Check({
        {{"-f", "e4m3", "1000"}, "\n", 1, "tamsel: \"1000\": too large for float8_e4m3fn (largest 448)\n"},
        {{"-f", "e4m3", "--saturate", "1000", "-1000", "464", "465"},
         "448.000000\t7E\t7E\n-448.000000\tFE\tFE\n448.000000\t7E\t7E\n448.000000\t7E\t7E\n"},
        {{"--saturate", "-f", "f16", "--", "1e6", "-inf", "nan"},
         "65504.000000\t7BFF\tFF7B\n-65504.000000\tFBFF\tFFFB\n+NAN\t7E00\t007E\n"},
        {{"--saturate", "-f", "e8m0", "1e300"},
         "170141183460469231700000000000000000000.0\tFE\tFE\n"},
        // Patterns are what they are: an infinity's pattern stays the infinity.
        {{"--saturate", "-f", "f16", "0x7C00"}, "+INF\t7C00\t007C\n"},
    });
}

// --table: every code of a format, one line each; the whole of E2M1, and chosen lines of the
// others with their line counts.
TEST(Tamsel, Table) {
    // E2M1 has 16 codes, each shown as code, decimal, shortest and class. Formats wider than 16
    // bits are refused with their code count, as is --table alongside a VALUE, --dump or --find.
    Check({
        {{"--table", "float4_e2m1fn"},
         "00\t0.000000\t0\tzero\n01\t0.500000\t0.5\tsubnormal\n02\t1.000000\t1\tnormal\n"
         "03\t1.500000\t1.5\tnormal\n04\t2.000000\t2\tnormal\n05\t3.000000\t3\tnormal\n"
         "06\t4.000000\t4\tnormal\n07\t6.000000\t6\tnormal\n08\t-0.000000\t-0\tzero\n"
         "09\t-0.500000\t-0.5\tsubnormal\n0A\t-1.000000\t-1\tnormal\n0B\t-1.500000\t-1.5\tnormal\n"
         "0C\t-2.000000\t-2\tnormal\n0D\t-3.000000\t-3\tnormal\n0E\t-4.000000\t-4\tnormal\n"
         "0F\t-6.000000\t-6\tnormal\n"},
        {{"--table", "f32"}, "", 2,
         UsageError("--table: 'f32' has 2^32 codes; a table is for formats of at most 16 bits")},
        {{"--table", "x87"}, "", 2,
         UsageError("--table: 'x87' has 2^80 codes; a table is for formats of at most 16 bits")},
        {{"--table", "e4m3", "1"}, "", 2,
         UsageError("--table: prints a whole format; no VALUE, --dump or --find with it")},
    });
    // One format's table: how many lines it must have and some whole lines it must contain.
    struct Lines {
        const char *format;
        size_t count;
        std::vector<std::string> some;  // whole lines that must be among them
    };
    // 256 lines for each 8-bit format, 64 for each 6-bit one, and 65536 for f16 and bf16.
    const Lines tables[] = {
        {"e4m3", 256, {"78\t256.000000\t256\tnormal", "7E\t448.000000\t448\tnormal",
                       "7F\t+NAN\t+NAN\tNaN", "81\t-0.001953\t-0.001953125\tsubnormal"}},
        {"e5m2", 256, {"7B\t57344.000000\t57344\tnormal", "7C\t+INF\t+INF\tinfinity"}},
        {"e4m3fnuz", 256, {"7F\t240.000000\t240\tnormal", "80\t-NAN\t-NAN\tNaN"}},
        {"e5m2fnuz", 256, {"7F\t57344.000000\t57344\tnormal"}},
        {"e3m2", 64, {"1F\t28.000000\t28\tnormal", "3F\t-28.000000\t-28\tnormal"}},
        {"e2m3", 64, {"1F\t7.500000\t7.5\tnormal", "08\t1.000000\t1\tnormal"}},
        {"e8m0", 256, {"7F\t1.000000\t1\tnormal", "FF\t+NAN\t+NAN\tNaN"}},
        {"f16", 65536, {"7BFF\t65504.000000\t65504\tnormal", "7C00\t+INF\t+INF\tinfinity"}},
        {"bf16", 65536, {"3F80\t1.000000\t1\tnormal", "FF80\t-INF\t-INF\tinfinity"}},
    };
    for (const Lines &table : tables) {
        SCOPED_TRACE(table.format);
        const ProgramRun run = Tamsel({"--table", table.format});
        EXPECT_EQ(run.status, 0);
        // Every line ends in '\n', so counting newlines counts lines.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), ptrdiff_t(table.count));
        for (const std::string &line : table.some)
            EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line;
    }
}

// FP6 and FP4 codes fill the low bits of their byte: a byte or hex text with a higher bit set is
// refused with its reason, never read with its high bits dropped.
TEST(Tamsel, SmallCodesAboveTheirRange) {
    // Bytes 01 40 3F FF. Six-bit codes stop at 3F, so 40 and FF are each refused with an empty
    // line; 01 is 0.0625 and 3F is -28. With --count 2, E2M1 reads 01 and refuses 40, whose value
    // is above 0F.
    const TempFile dump(std::string_view("\x01\x40\x3F\xFF", 4));
    const std::string &file = dump.Path();
    Check({
        {{"--dump", file, "-f", "e3m2"},
         "000000\t0.062500\t01\t01\n\n000002\t-28.000000\t3F\t3F\n\n",
         1,
         "tamsel: " + file + " at 000001: byte 40 is above 3F, the largest float6_e3m2fn code\n"
         "tamsel: " + file + " at 000003: byte FF is above 3F, the largest float6_e3m2fn code\n"},
        {{"--dump", file, "-f", "e2m1", "--fields", "hex", "--count", "2"},
         "000000\t01\n\n",
         1,
         "tamsel: " + file + " at 000001: byte 40 is above 0F, the largest float4_e2m1fn code\n"},
        {{"-f", "e2m3", "-b", "40"},
         "\n",
         1,
         "tamsel: \"40\": byte 40 is above 3F, the largest float6_e2m3fn code\n"},
        {{"-f", "e2m1", "-x", "1F", "0F"},
         "\n-6.000000\t0F\t0F\n",
         1,
         "tamsel: \"1F\": 1F is above 0F, the largest float4_e2m1fn code\n"},
        {{"-f", "e2m1", "--fields", "decimal,exact", "0x10"},
         "\n",
         1,
         "tamsel: \"0x10\": 10 is above 0F, the largest float4_e2m1fn code\n"},
        // The eight-bit formats use every byte.
        {{"-f", "e4m3", "-x", "FE"}, "-448.000000\tFE\tFE\n"},
    });
}

// --packed: two E2M1 codes a byte, the low nibble first, each at its byte's offset and nibble.
TEST(Tamsel, PackedE2M1) {
    // Each byte holds two codes, the low nibble first: 21 gives 1 (0.5) then 2 (1); F7 gives 7 (6)
    // then F (-6); 3A gives A (-1) then 3 (1.5). --skip and -N count whole bytes, so -N 1 gives
    // two codes. JSON gives the nibble as its own member.
    const TempFile dump(std::string_view("\x21\xF7\x3A", 3));
    const std::string &file = dump.Path();
    Check({
        {{"--dump", file, "-f", "e2m1", "--packed"},
         "000000.0\t0.500000\t01\t01\n000000.1\t1.000000\t02\t02\n"
         "000001.0\t6.000000\t07\t07\n000001.1\t-6.000000\t0F\t0F\n"
         "000002.0\t-1.000000\t0A\t0A\n000002.1\t1.500000\t03\t03\n"},
        {{"--dump", file, "-f", "e2m1", "--packed", "--skip", "1", "--count", "1", "--fields",
          "exact,class"},
         "000001.0\t6\tnormal\n000001.1\t-6\tnormal\n"},
        {{"--dump", file, "-f", "e2m1", "--packed", "--json", "--fields", "hex", "-N", "1"},
         "{\"offset\":0,\"nibble\":0,\"hex\":\"01\"}\n{\"offset\":0,\"nibble\":1,\"hex\":\"02\"}\n"},
        {{"--dump", file, "-f", "e3m2", "--packed"}, "", 2,
         UsageError("--packed: two float4_e2m1fn codes a byte: only with --dump and -f e2m1")},
        {{"-f", "e2m1", "--packed", "1"}, "", 2,
         UsageError("--packed: two float4_e2m1fn codes a byte: only with --dump and -f e2m1")},
    });
}

}  // namespace
