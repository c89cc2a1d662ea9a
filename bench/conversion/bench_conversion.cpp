// Our conversions side by side with the C library doing the nearest work:
//   decimal -> hex: strtod, then snprintf "%016llX" (or a cast to float and "%08X");
//   hex -> decimal: snprintf "%.6f" of the value (the hex is already a number there).
// The wider and narrower formats, against the nearest work glibc has:
//   binary16, bfloat16: glibc's binary32 work on the same texts and values (strtof + "%08X",
//     "%.6f"), which has no narrower type;
//   x87 extended: strtold + "%04X%016llX", snprintf "%.6Lf";
//   binary128: strtof128 + "%016llX%016llX", strfromf128 "%.6f".
// Run: build/bench/conversion/bench_conversion --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/conversion.h"

using conversion::Format;
using conversion::WidthMode;

namespace {

// Shared by the two binary64 benchmarks, so both time the same six texts, range edges of binary64
// included; each iteration converts the whole list, not one text.
const std::vector<std::string> kDecimals = {
    "1",
    "0.1",
    "3.4028235E38",
    "0.12345678901234567",
    "1.7976931348623157E308",
    "-2.2250738585072014E-308",
};
const std::vector<std::string> kDecimals32 = {"1", "0.1", "3.4028235E38", "0.12345678901234567",
                                              "-1.17549435E-38"};
// Eight hex digits per pattern, one 32-bit pattern each, most significant digit first;
// LibcDecimalFromHex32 reads them with std::stoul in base 16.
const std::vector<std::string> kPatterns32 = {"3F800000", "3DCCCCCD", "7F7FFFFF", "00000001",
                                              "C2F6E979"};
// Sixteen hex digits per pattern, so each fits the 64 bits that std::stoull returns in
// LibcDecimalFromHex64.
const std::vector<std::string> kPatterns64 = {"3FF0000000000000", "3FB999999999999A",
                                              "7FEFFFFFFFFFFFFF", "0000000000000001",
                                              "C05EDD2F1A9FBE77"};

void OursHexFromDecimal64(benchmark::State &state) {
    // The loop variable is unused; DoNotOptimize keeps each result alive so the compiler cannot
    // drop the call being timed.
    for (auto _ : state)
        for (const auto &text : kDecimals)
            benchmark::DoNotOptimize(conversion::HexFromDecimal(text, WidthMode::Bits64));
}

void LibcHexFromDecimal64(benchmark::State &state) {
    // Sixteen hex digits and the terminating NUL need 17 bytes, so 32 leaves room.
    char buffer[32];
    for (auto _ : state)
        for (const auto &text : kDecimals) {
            // No end pointer is asked for and no error is checked: only the cost of parsing is
            // measured.
            const double value = std::strtod(text.c_str(), nullptr);
            // %016llX zero-pads to sixteen uppercase digits; the cast is needed because uint64_t
            // need not be unsigned long long, which %llX expects.
            std::snprintf(buffer, sizeof buffer, "%016llX",
                          static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
            // Building a std::string leaves the libc side with an owned text at the end too, and
            // keeps the formatting from being optimised away.
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

void OursHexFromDecimal32(benchmark::State &state) {
    for (auto _ : state)
        for (const auto &text : kDecimals32)
            benchmark::DoNotOptimize(conversion::HexFromDecimal(text, WidthMode::Bits32));
}

void LibcHexFromDecimal32(benchmark::State &state) {
    char buffer[32];
    for (auto _ : state)
        for (const auto &text : kDecimals32) {
            // Parses to double and then narrows, unlike LibcBinary32HexFromDecimal, which calls
            // strtof directly on its texts.
            const float value = static_cast<float>(std::strtod(text.c_str(), nullptr));
            std::snprintf(buffer, sizeof buffer, "%08X", std::bit_cast<uint32_t>(value));
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

void OursDecimalFromHex32(benchmark::State &state) {
    for (auto _ : state)
        for (const auto &hex : kPatterns32)
            benchmark::DoNotOptimize(conversion::DecimalFromHex(hex, WidthMode::Bits32));
}

void LibcDecimalFromHex32(benchmark::State &state) {
    // The hex is turned into values before the timed loop, so only the formatting is measured.
    std::vector<double> values;
    for (const auto &hex : kPatterns32)
        values.push_back(std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16))));
    // The largest double printed with %.6f has 309 integer digits; with a sign, the point, six
    // decimals and the NUL that is 318 bytes, under 400.
    char buffer[400];
    for (auto _ : state)
        for (double value : values) {
            // Six fixed decimals: a value below 0.0000005 in magnitude, such as a subnormal,
            // prints as 0.000000 or -0.000000.
            std::snprintf(buffer, sizeof buffer, "%.6f", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

void OursDecimalFromHex64(benchmark::State &state) {
    for (auto _ : state)
        for (const auto &hex : kPatterns64)
            benchmark::DoNotOptimize(conversion::DecimalFromHex(hex, WidthMode::Bits64));
}

void LibcDecimalFromHex64(benchmark::State &state) {
    std::vector<double> values;
    for (const auto &hex : kPatterns64)
        values.push_back(std::bit_cast<double>(std::stoull(hex, nullptr, 16)));
    char buffer[400];
    for (auto _ : state)
        for (double value : values) {
            std::snprintf(buffer, sizeof buffer, "%.6f", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

void OursBinaryAndReverse(benchmark::State &state) {
    // Both calls are made in each iteration, so the time reported is the sum of the two
    // conversions.
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            conversion::BinaryFromHex("3FF0000000000000", WidthMode::Bits64, true));
        benchmark::DoNotOptimize(
            conversion::ReverseHexBytes("00 00 00 00 00 00 F0 3F", WidthMode::Bits64));
    }
}

// Texts typical for each format: small values, a fraction, the largest finite value, a
// subnormal, a negative number with many digits.
const std::vector<std::string> kDecimals16 = {"1", "0.1", "65504", "0.333251953125",
                                              "-5.9604645E-8"};
const std::vector<std::string> kDecimalsBF16 = {"1", "0.1", "3.3895313892515355E38",
                                                "0.3339843750", "-9.18355E-41"};
const std::vector<std::string> kDecimalsWide = {
    "1", "0.1", "1.18973149535723176502E4932", "0.12345678901234567890123",
    "-3.6451995318824746025E-4951"};
// The same without the range edges, where glibc's cost grows with the exponent.
const std::vector<std::string> kDecimalsEveryday = {"1", "0.1", "123.456", "-2.5E-3",
                                                    "6.02214076E23"};
const std::vector<std::string> kPatterns16 = {"3C00", "2E66", "7BFF", "3555", "8001"};
const std::vector<std::string> kPatternsBF16 = {"3F80", "3DCD", "7F7F", "3EAB", "8001"};
const std::vector<std::string> kPatternsX87 = {"3FFF8000000000000000", "3FFBCCCCCCCCCCCCCCCD",
                                               "7FFEFFFFFFFFFFFFFFFF", "00000000000000000001",
                                               "C005F6E978D4FDF3B646"};
const std::vector<std::string> kPatterns128 = {
    "3FFF0000000000000000000000000000", "3FFB999999999999999999999999999A",
    "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "00000000000000000000000000000001",
    "C005EDD2F1A9FBE76C8B4395810624DD"};
const std::vector<std::string> kPatternsX87Everyday = {
    "3FFF8000000000000000", "3FFBCCCCCCCCCCCCCCCD", "4005F6E978D4FDF3B646",
    "BFF6A3D70A3D70A3D70A", "404DFF0C2E52BE28B98C"};
const std::vector<std::string> kPatterns128Everyday = {
    "3FFF0000000000000000000000000000", "3FFB999999999999999999999999999A",
    "4005EDD2F1A9FBE76C8B4395810624DD", "BFF647AE147AE147AE147AE147AE147B",
    "404DFE185CA57C517318000000000000"};

// Registered through BENCHMARK_CAPTURE with a format and a pointer to a namespace-scope list, so
// the capture holds only an address and one function serves every format.
void OursHexFromDecimal(benchmark::State &state, Format format,
                        const std::vector<std::string> *texts) {
    for (auto _ : state)
        for (const auto &text : *texts)
            benchmark::DoNotOptimize(conversion::HexFromDecimal(text, format));
}

void OursDecimalFromHex(benchmark::State &state, Format format,
                        const std::vector<std::string> *patterns) {
    for (auto _ : state)
        for (const auto &hex : *patterns)
            benchmark::DoNotOptimize(conversion::DecimalFromHex(hex, format));
}

// The libc side for binary16 and bfloat16 texts: strtof rounds straight to binary32, the narrowest
// type glibc parses to.
void LibcBinary32HexFromDecimal(benchmark::State &state, const std::vector<std::string> *texts) {
    char buffer[32];
    for (auto _ : state)
        for (const auto &text : *texts) {
            const float value = std::strtof(text.c_str(), nullptr);
            std::snprintf(buffer, sizeof buffer, "%08X", std::bit_cast<uint32_t>(value));
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

// The values of the narrow patterns, which binary32 holds exactly.
std::vector<double> Binary32Values(const std::vector<std::string> &patterns, Format format) {
    std::vector<double> values;
    for (const auto &hex : patterns) {
        const auto decimal = conversion::DecimalFromHex(hex, format);
        // strtof rounds the text to binary32; widening that float to double then changes nothing.
        values.push_back(std::strtof(decimal->c_str(), nullptr));
    }
    return values;
}

void LibcBinary32DecimalFromHex(benchmark::State &state, const std::vector<std::string> *patterns,
                                Format format) {
    // Computed once, before the timed loop, so our decoding is not part of the libc timing.
    const std::vector<double> values = Binary32Values(*patterns, format);
    char buffer[400];
    for (auto _ : state)
        for (double value : values) {
            std::snprintf(buffer, sizeof buffer, "%.6f", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

// The result is printed as four hex digits of sign and exponent followed by sixteen of
// significand, twenty in all, the same length as the entries of kPatternsX87.
void LibcX87HexFromDecimal(benchmark::State &state, const std::vector<std::string> *texts) {
    char buffer[32];
    for (auto _ : state)
        for (const auto &text : *texts) {
            const long double value = std::strtold(text.c_str(), nullptr);
            uint64_t significand;
            uint16_t signAndExponent;
            // On little-endian x86 the 80-bit value keeps its 64-bit significand in the first
            // eight bytes and sign and exponent in the next two; memcpy copies them without
            // reading the long double through another type.
            std::memcpy(&significand, &value, 8);
            std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&value) + 8, 2);
            std::snprintf(buffer, sizeof buffer, "%04X%016llX", signAndExponent,
                          static_cast<unsigned long long>(significand));
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

// Turns a hex text, most significant byte first, into the in-memory float: byte i comes from the
// two digits counted from the end. For bytes = 10, i = 0 reads substr(18, 2) and i = 9 reads
// substr(0, 2).
template <typename Float>
Float FromPattern(const std::string &hex, int bytes) {
    // Zero-initialised, so bytes of the type past the given count, such as padding in long double,
    // stay zero.
    unsigned char memory[sizeof(Float)] = {};
    for (int i = 0; i < bytes; ++i)
        memory[i] = static_cast<unsigned char>(
            std::stoul(hex.substr(static_cast<size_t>(2 * (bytes - 1 - i)), 2), nullptr, 16));
    Float value;
    std::memcpy(&value, memory, sizeof value);
    return value;
}

void LibcX87DecimalFromHex(benchmark::State &state, const std::vector<std::string> *patterns) {
    std::vector<long double> values;
    for (const auto &hex : *patterns) values.push_back(FromPattern<long double>(hex, 10));
    // The largest finite x87 or binary128 value has 4933 integer digits; a sign, the point, six
    // decimals and the NUL bring that to 4942 bytes, under 5000.
    char buffer[5000];
    for (auto _ : state)
        for (long double value : values) {
            std::snprintf(buffer, sizeof buffer, "%.6Lf", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

// strtof128 is glibc's parser for _Float128; the value is copied into two 64-bit halves, with
// halves[1] as the high half on little-endian, so it is printed first to give 32 digits in
// kPatterns128's order.
void LibcBinary128HexFromDecimal(benchmark::State &state,
                                 const std::vector<std::string> *texts) {
    char buffer[40];
    for (auto _ : state)
        for (const auto &text : *texts) {
            const _Float128 value = strtof128(text.c_str(), nullptr);
            uint64_t halves[2];
            std::memcpy(halves, &value, sizeof halves);
            std::snprintf(buffer, sizeof buffer, "%016llX%016llX",
                          static_cast<unsigned long long>(halves[1]),
                          static_cast<unsigned long long>(halves[0]));
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

void LibcBinary128DecimalFromHex(benchmark::State &state,
                                 const std::vector<std::string> *patterns) {
    std::vector<_Float128> values;
    // Sixteen bytes, the whole of a _Float128, so no byte stays zeroed.
    for (const auto &hex : *patterns) values.push_back(FromPattern<_Float128>(hex, 16));
    char buffer[5000];
    for (auto _ : state)
        for (_Float128 value : values) {
            // strfromf128 takes a format with exactly one conversion; %.6f here gives the same six
            // decimals as the narrower benchmarks.
            strfromf128(buffer, sizeof buffer, "%.6f", value);
            benchmark::DoNotOptimize(std::string(buffer));
        }
}

}  // namespace

// Each Ours entry sits beside the Libc entry that does the nearest work on the same list.
BENCHMARK(OursHexFromDecimal64);
BENCHMARK(LibcHexFromDecimal64);
BENCHMARK(OursHexFromDecimal32);
BENCHMARK(LibcHexFromDecimal32);
BENCHMARK(OursDecimalFromHex32);
BENCHMARK(LibcDecimalFromHex32);
BENCHMARK(OursDecimalFromHex64);
BENCHMARK(LibcDecimalFromHex64);
BENCHMARK(OursBinaryAndReverse);

// The second argument becomes the name's suffix, as in OursHexFromDecimal/Binary16; the remaining
// arguments are passed to the function.
BENCHMARK_CAPTURE(OursHexFromDecimal, Binary16, Format::Binary16, &kDecimals16);
BENCHMARK_CAPTURE(LibcBinary32HexFromDecimal, Binary16Texts, &kDecimals16);
BENCHMARK_CAPTURE(OursHexFromDecimal, BFloat16, Format::BFloat16, &kDecimalsBF16);
BENCHMARK_CAPTURE(LibcBinary32HexFromDecimal, BFloat16Texts, &kDecimalsBF16);
BENCHMARK_CAPTURE(OursDecimalFromHex, Binary16, Format::Binary16, &kPatterns16);
// The format tells Binary32Values how to decode the narrow patterns before their values are given
// to glibc.
BENCHMARK_CAPTURE(LibcBinary32DecimalFromHex, Binary16Values, &kPatterns16, Format::Binary16);
BENCHMARK_CAPTURE(OursDecimalFromHex, BFloat16, Format::BFloat16, &kPatternsBF16);
BENCHMARK_CAPTURE(LibcBinary32DecimalFromHex, BFloat16Values, &kPatternsBF16, Format::BFloat16);
BENCHMARK_CAPTURE(OursHexFromDecimal, X87Extended, Format::X87Extended, &kDecimalsWide);
BENCHMARK_CAPTURE(LibcX87HexFromDecimal, Texts, &kDecimalsWide);
// Texts away from the range edges, so costs can be compared where glibc's time does not grow with
// the exponent.
BENCHMARK_CAPTURE(OursHexFromDecimal, X87ExtendedEveryday, Format::X87Extended,
                  &kDecimalsEveryday);
BENCHMARK_CAPTURE(LibcX87HexFromDecimal, EverydayTexts, &kDecimalsEveryday);
BENCHMARK_CAPTURE(OursDecimalFromHex, X87Extended, Format::X87Extended, &kPatternsX87);
BENCHMARK_CAPTURE(LibcX87DecimalFromHex, Values, &kPatternsX87);
BENCHMARK_CAPTURE(OursDecimalFromHex, X87ExtendedEveryday, Format::X87Extended,
                  &kPatternsX87Everyday);
BENCHMARK_CAPTURE(LibcX87DecimalFromHex, EverydayValues, &kPatternsX87Everyday);
// The same texts as the x87 entries, parsed here into binary128.
BENCHMARK_CAPTURE(OursHexFromDecimal, Binary128, Format::Binary128, &kDecimalsWide);
BENCHMARK_CAPTURE(LibcBinary128HexFromDecimal, Texts, &kDecimalsWide);
BENCHMARK_CAPTURE(OursHexFromDecimal, Binary128Everyday, Format::Binary128, &kDecimalsEveryday);
BENCHMARK_CAPTURE(LibcBinary128HexFromDecimal, EverydayTexts, &kDecimalsEveryday);
BENCHMARK_CAPTURE(OursDecimalFromHex, Binary128, Format::Binary128, &kPatterns128);
BENCHMARK_CAPTURE(LibcBinary128DecimalFromHex, Values, &kPatterns128);
BENCHMARK_CAPTURE(OursDecimalFromHex, Binary128Everyday, Format::Binary128,
                  &kPatterns128Everyday);
BENCHMARK_CAPTURE(LibcBinary128DecimalFromHex, EverydayValues, &kPatterns128Everyday);

// ---- The small formats of machine learning, against binary32 on the same values -------------
// The same five values in E4M3 and binary32 (1, 0.1 rounded to E4M3, its largest value, its
// smallest subnormal, a negative one): the small formats may cost at most what binary32 does.
namespace {
// Two hex digits per E4M3 pattern and eight per binary32 pattern; the two pattern lists below are
// in the same order as these texts.
const std::vector<std::string> kDecimalsE4M3 = {"1", "0.1", "448", "0.001953125", "-3.25"};
const std::vector<std::string> kPatternsE4M3 = {"38", "1D", "7E", "01", "C5"};
const std::vector<std::string> kPatternsE4M3In32 = {"3F800000", "3DD00000", "43E00000",
                                                    "3B000000", "C0500000"};
}  // namespace

BENCHMARK_CAPTURE(OursHexFromDecimal, E4M3, Format::E4M3, &kDecimalsE4M3);
// Our binary32 conversion on the E4M3 texts gives the cost the small formats are held against.
BENCHMARK_CAPTURE(OursHexFromDecimal, Binary32SameTexts, Format::Binary32, &kDecimalsE4M3);
// E8M0 reuses the E4M3 texts; it has no DecimalFromHex entry here.
BENCHMARK_CAPTURE(OursHexFromDecimal, E8M0, Format::E8M0, &kDecimalsE4M3);
BENCHMARK_CAPTURE(OursDecimalFromHex, E4M3, Format::E4M3, &kPatternsE4M3);
BENCHMARK_CAPTURE(OursDecimalFromHex, Binary32SameValues, Format::Binary32, &kPatternsE4M3In32);

// ---- The inspector's texts ------------------------------------------------------------------
// A binary64 subnormal has the most digits the panel shows in the everyday formats (767
// significant ones); 0.1 is a typical normal value; the x87 and binary128 smallest subnormals
// are the longest texts of all (about 11,500 significant digits).
#include "conversion/inspect.h"

namespace {

using conversion::Format;

void InspectorExact(benchmark::State &state, const char *hex, Format format) {
    // One conversion per iteration, unlike the list-based benchmarks above.
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ExactDecimalFromHex(hex, format));
}

void InspectorShortest(benchmark::State &state, const char *hex, Format format) {
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ShortestDecimalFromHex(hex, format));
}

// glibc's exact digits of the same binary64 values, for scale.
void LibcExact64(benchmark::State &state, const char *hex) {
    // The value is made before the timed loop, so only the printing is timed.
    const double value = std::bit_cast<double>(std::stoull(hex, nullptr, 16));
    char buffer[1200];
    for (auto _ : state) {
        // A binary64 subnormal has at most 1074 fraction digits, so 1100 decimals print it
        // exactly; "0.", 1100 digits and the NUL take 1103 bytes, within 1200.
        std::snprintf(buffer, sizeof buffer, "%.1100f", value);
        // No std::string is built here, so this timing includes no allocation.
        benchmark::DoNotOptimize(buffer);
    }
}

}  // namespace

// The same two binary64 patterns go to both InspectorExact and LibcExact64, so the two can be
// compared directly.
BENCHMARK_CAPTURE(InspectorExact, subnormal64, "000FFFFFFFFFFFFF", Format::Binary64);
BENCHMARK_CAPTURE(LibcExact64, subnormal64, "000FFFFFFFFFFFFF");
BENCHMARK_CAPTURE(InspectorExact, normal64, "3FB999999999999A", Format::Binary64);
BENCHMARK_CAPTURE(LibcExact64, normal64, "3FB999999999999A");
BENCHMARK_CAPTURE(InspectorShortest, subnormal64, "000FFFFFFFFFFFFF", Format::Binary64);
BENCHMARK_CAPTURE(InspectorShortest, normal64, "3FB999999999999A", Format::Binary64);
BENCHMARK_CAPTURE(InspectorShortest, normal32, "3DCCCCCD", Format::Binary32);
// The x87 and binary128 smallest subnormals have no libc counterpart here; they are timed only for
// our inspector.
BENCHMARK_CAPTURE(InspectorExact, smallestX87, "00000000000000000001", Format::X87Extended);
BENCHMARK_CAPTURE(InspectorExact, smallest128, "00000000000000000000000000000001",
                  Format::Binary128);
BENCHMARK_CAPTURE(InspectorExact, largest128, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                  Format::Binary128);
BENCHMARK_CAPTURE(InspectorShortest, normal16, "2E66", Format::Binary16);
BENCHMARK_CAPTURE(InspectorShortest, normalX87, "3FFBCCCCCCCCCCCCCCCD", Format::X87Extended);
BENCHMARK_CAPTURE(InspectorShortest, normal128, "3FFB999999999999999999999999999A",
                  Format::Binary128);
BENCHMARK_CAPTURE(InspectorShortest, smallestX87, "00000000000000000001", Format::X87Extended);
