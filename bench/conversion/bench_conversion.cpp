// Our conversions side by side with the C library doing the nearest work:
//   decimal -> hex: strtod, then snprintf "%016llX" (or a cast to float and "%08X");
//   hex -> decimal: snprintf "%.6f" of the value (the hex is already a number there).
// Run: build/bench/conversion/bench_conversion --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/conversion.h"

using conversion::WidthMode;

namespace {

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
const std::vector<std::string> kPatterns32 = {"3F800000", "3DCCCCCD", "7F7FFFFF", "00000001",
                                              "C2F6E979"};
const std::vector<std::string> kPatterns64 = {"3FF0000000000000", "3FB999999999999A",
                                              "7FEFFFFFFFFFFFFF", "0000000000000001",
                                              "C05EDD2F1A9FBE77"};

void OursHexFromDecimal64(benchmark::State &state) {
    for (auto _ : state)
        for (const auto &text : kDecimals)
            benchmark::DoNotOptimize(conversion::HexFromDecimal(text, WidthMode::Bits64));
}

void LibcHexFromDecimal64(benchmark::State &state) {
    char buffer[32];
    for (auto _ : state)
        for (const auto &text : kDecimals) {
            const double value = std::strtod(text.c_str(), nullptr);
            std::snprintf(buffer, sizeof buffer, "%016llX",
                          static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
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
    std::vector<double> values;
    for (const auto &hex : kPatterns32)
        values.push_back(std::bit_cast<float>(static_cast<uint32_t>(std::stoul(hex, nullptr, 16))));
    char buffer[400];
    for (auto _ : state)
        for (double value : values) {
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            conversion::BinaryFromHex("3FF0000000000000", WidthMode::Bits64, true));
        benchmark::DoNotOptimize(
            conversion::ReverseHexBytes("00 00 00 00 00 00 F0 3F", WidthMode::Bits64));
    }
}

}  // namespace

BENCHMARK(OursHexFromDecimal64);
BENCHMARK(LibcHexFromDecimal64);
BENCHMARK(OursHexFromDecimal32);
BENCHMARK(LibcHexFromDecimal32);
BENCHMARK(OursDecimalFromHex32);
BENCHMARK(LibcDecimalFromHex32);
BENCHMARK(OursDecimalFromHex64);
BENCHMARK(LibcDecimalFromHex64);
BENCHMARK(OursBinaryAndReverse);

// ---- The inspector's texts ------------------------------------------------------------------
// A binary64 subnormal has the most digits the panel shows in the everyday formats (767
// significant ones); 0.1 is a typical normal value; the x87 and binary128 smallest subnormals
// are the longest texts of all (about 11,500 significant digits).
#include "conversion/inspect.h"

namespace {

using conversion::Format;

void InspectorExact(benchmark::State &state, const char *hex, Format format) {
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ExactDecimalFromHex(hex, format));
}

void InspectorShortest(benchmark::State &state, const char *hex, Format format) {
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ShortestDecimalFromHex(hex, format));
}

// glibc's exact digits of the same binary64 values, for scale.
void LibcExact64(benchmark::State &state, const char *hex) {
    const double value = std::bit_cast<double>(std::stoull(hex, nullptr, 16));
    char buffer[1200];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.1100f", value);
        benchmark::DoNotOptimize(buffer);
    }
}

}  // namespace

BENCHMARK_CAPTURE(InspectorExact, subnormal64, "000FFFFFFFFFFFFF", Format::Binary64);
BENCHMARK_CAPTURE(LibcExact64, subnormal64, "000FFFFFFFFFFFFF");
BENCHMARK_CAPTURE(InspectorExact, normal64, "3FB999999999999A", Format::Binary64);
BENCHMARK_CAPTURE(LibcExact64, normal64, "3FB999999999999A");
BENCHMARK_CAPTURE(InspectorShortest, subnormal64, "000FFFFFFFFFFFFF", Format::Binary64);
BENCHMARK_CAPTURE(InspectorShortest, normal64, "3FB999999999999A", Format::Binary64);
BENCHMARK_CAPTURE(InspectorShortest, normal32, "3DCCCCCD", Format::Binary32);
BENCHMARK_CAPTURE(InspectorExact, smallestX87, "00000000000000000001", Format::X87Extended);
BENCHMARK_CAPTURE(InspectorExact, smallest128, "00000000000000000000000000000001",
                  Format::Binary128);
BENCHMARK_CAPTURE(InspectorExact, largest128, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                  Format::Binary128);
