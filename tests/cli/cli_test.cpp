// The built tamsel program, run as a process: each input form and format, standard input, dump
// files, JSON read back by Python's json module, every error with its exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

ProgramRun Tamsel(const std::vector<std::string> &args, std::string_view input = {}) {
    return RunProgram(TAMSEL_PROGRAM, args, input);
}

std::string Joined(const std::vector<std::string> &args) {
    std::string text = "tamsel";
    for (const std::string &arg : args) text += " [" + arg + "]";
    return text;
}

struct Case {
    std::vector<std::string> args;
    std::string out;
    int status = 0;
    std::string err = {};
    std::string input = {};
};

void Check(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(Joined(c.args) + (c.input.empty() ? "" : " < \"" + c.input + "\""));
        const ProgramRun run = Tamsel(c.args, c.input);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

// Each JSON line as Python's json module reads it: "key=value" per member in order (strings in
// quotes, numbers bare, both as Python's ascii() writes them), objects separated by "--".
std::string ParsedJson(const std::string &lines) {
    const ProgramRun run = RunProgram(
        PYTHON3,
        {"-c",
         "import json, sys\n"
         "for line in sys.stdin.buffer.read().decode('utf-8').split('\\n')[:-1]:\n"
         "    for key, value in json.loads(line).items(): print(key + '=' + ascii(value))\n"
         "    print('--')\n"},
        lines);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

constexpr char kTryHelp[] = "Try 'tamsel --help' for more information.\n";

std::string UsageError(const std::string &message) {
    return "tamsel: " + message + "\n" + kTryHelp;
}

TEST(Tamsel, InputForms) {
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
         "1.000000\t3F800000\t0000803F\n"},
        {{"--", "-1", "0x40000000"},
         "-1.000000\tBF800000\t000080BF\n2.000000\t40000000\t00000040\n"},
    });
}

TEST(Tamsel, FieldsAndSpacing) {
    Check({
        {{"--spaced", "1"}, "1.000000\t3F800000\t00 00 80 3F\n"},
        {{"--fields", "hex", "0.1"}, "3DCCCCCD\n"},
        {{"--fields=bytes,decimal,hex,decimal", "2"}, "00000040\t2.000000\t40000000\t2.000000\n"},
        {{"--fields", "bytes", "--spaced", "-f", "f64", "1"}, "00 00 00 00 00 00 F0 3F\n"},
    });
}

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

TEST(Tamsel, DumpFile) {
    const TempFile little(kDump32), big(kDump32BigEndian);
    const std::string &file = little.Path();
    const std::string lines =
        "000000\t1.000000\t3F800000\t0000803F\n"
        "000004\t-2.000000\tC0000000\t000000C0\n"
        "000008\t0.100000\t3DCCCCCD\tCDCCCC3D\n";
    Check({
        {{"--dump", file, "--count", "12"}, lines},
        {{"--dump", big.Path(), "--big-endian"}, lines},
        {{"--dump=" + file, "--skip", "4", "--count", "4"},
         "000004\t-2.000000\tC0000000\t000000C0\n"},
        {{"--dump", file, "-j0x8", "-N", "4", "--fields", "hex"}, "000008\t3DCCCCCD\n"},
        {{"--dump", big.Path(), "--big-endian", "--skip", "8"},
         "000008\t0.100000\t3DCCCCCD\tCDCCCC3D\n"},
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

TEST(Tamsel, JsonReadsBack) {
    const ProgramRun values = Tamsel({"--json", "1", "abc", "-0.5"});
    EXPECT_EQ(values.status, 1);
    EXPECT_EQ(ParsedJson(values.out),
              "input='1'\ndecimal='1.000000'\nhex='3F800000'\nbytes='0000803F'\n--\n"
              "input='abc'\nerror='not a decimal number'\n--\n"
              "input='-0.5'\ndecimal='-0.500000'\nhex='BF000000'\nbytes='000000BF'\n--\n");

    const ProgramRun inspected =
        Tamsel({"--json", "--fields", "shortest,class,hex", "-b", "CDCCCC3D"});
    EXPECT_EQ(inspected.status, 0);
    EXPECT_EQ(ParsedJson(inspected.out),
              "input='CDCCCC3D'\nshortest='0.1'\nclass='normal'\nhex='3DCCCCCD'\n--\n");

    const TempFile dump(kDump32);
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
    const ProgramRun run = Tamsel({"--json"}, "a\"b\\c\td\x01\xC3\xA9\xFF\xE2\x82\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ParsedJson(run.out),
              "input='a\"b\\\\c\\td\\x01\\xe9\\ufffd\\ufffd\\ufffd'\n"
              "error='not a decimal number'\n--\n");
}

TEST(Tamsel, ValuesThatAreNotConverted) {
    Check({
        {{"1e39"}, "\n", 1, "tamsel: \"1e39\": too large for binary32\n"},
        {{"-f", "f64", "1e309"}, "\n", 1, "tamsel: \"1e309\": too large for binary64\n"},
        {{"-f", "f16", "65520"}, "\n", 1, "tamsel: \"65520\": too large for binary16\n"},
        {{"-f", "x87", "1e5000"}, "\n", 1, "tamsel: \"1e5000\": not a decimal number\n"},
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
        {{"-b", "00 00 80"}, "\n", 1, "tamsel: \"00 00 80\": 3 bytes; 32-bit takes 4\n"},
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

TEST(Tamsel, UsageErrors) {
    const std::string formats =
        "binary16, bfloat16, binary32, binary64, x87, binary128, float8_e4m3fn, float8_e5m2, "
        "float8_e4m3fnuz, float8_e5m2fnuz, float6_e3m2fn, float6_e2m3fn, float4_e2m1fn, "
        "float8_e8m0fnu; or f16, bf16, f32, f64, f80, f128, e4m3, e5m2, e4m3fnuz, e5m2fnuz, "
        "e3m2, e2m3, e2m1, e8m0";
    Check({
        {{"-q", "1"}, "", 2, UsageError("-q: unknown option")},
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
         UsageError("--fields: '' is not a field (decimal, hex, bytes, exact, shortest, class)")},
        {{"--json=yes", "1"}, "", 2, UsageError("--json: takes no value")},
        {{"-x", "-b", "1"}, "", 2, UsageError("-b: --hex and --bytes exclude each other")},
        {{"--dump", "f", "1"}, "", 2, UsageError("--dump: takes no VALUE (found '1')")},
        {{"--dump", "f", "-x"},
         "",
         2,
         UsageError("--dump: reads raw bytes; --hex and --bytes are for VALUEs")},
        {{"--skip", "4", "1"}, "", 2, UsageError("--skip: only with --dump")},
        {{"--big-endian"}, "", 2, UsageError("--big-endian: only with --dump")},
        {{"--dump", "f", "--count", "-1"}, "", 2, UsageError("--count: '-1' is not a byte count")},
        {{"--dump", "f", "--skip", "99999999999999999999"},
         "",
         2,
         UsageError("--skip: '99999999999999999999' is not a byte count")},
    });
}

TEST(Tamsel, FilesThatCannotBeRead) {
    Check({
        {{"--dump", "/nonexistent/dump.bin"},
         "",
         1,
         "tamsel: /nonexistent/dump.bin: No such file or directory\n"},
        {{"--dump", "/"}, "", 1, "tamsel: /: Is a directory\n"},
    });
}

TEST(Tamsel, FullOutputIsAnError) {
    const ProgramRun run = RunProgram(TAMSEL_PROGRAM, {"1"}, {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tamsel: standard output: No space left on device\n");
}

TEST(Tamsel, HelpAndVersion) {
    const ProgramRun help = Tamsel({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tamsel [OPTION]... VALUE...\n")) << help.out;
    EXPECT_EQ(Tamsel({"-h", "--frobnicate"}).out, help.out);  // help wins, as it comes first
    Check({{{"--version"}, "tamsel " TAMSEL_VERSION "\n"}});
}

}  // namespace
