// The dump reader against the work it replaces and against a bare scan:
//   one paste: ReadDump against ReverseHexBytes, the old paste reversed, on "00 00 80 3F";
//   a megabyte that is refused: ReadDump against counting the text's hex digits, the least
//   any reader that looks at every character must do.
// Run: build/bench/conversion/bench_dump --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "conversion/conversion.h"
#include "conversion/dump.h"

using conversion::Format;

namespace {

const std::string kSpaced = "00 00 80 3F";
const std::string kXxdLine = "00000000: 0000 803f                                ...?\n";
const std::string kHexdumpLine =
    "00000000  00 00 00 00 00 00 f0 3f                           |.......?|\n00000008\n";

std::string Repeated(const std::string &piece, size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
}

constexpr size_t kMegabyte = 1 << 20;

void OldPasteReversed(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(conversion::ReverseHexBytes(kSpaced, Format::Binary32));
}

void ReadSpacedBytes(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ReadDump(kSpaced, Format::Binary32));
}

void ReadXxdLine(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ReadDump(kXxdLine, Format::Binary32));
}

void ReadHexdumpLines(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(conversion::ReadDump(kHexdumpLine, Format::Binary64));
}

const std::string &MegabyteText(int shape) {
    static const std::string texts[] = {
        Repeated("00 ", kMegabyte),
        Repeated("00000000: 0000 803f 0000 803f 0000 803f 0000 803f  ...?...?...?...?\n",
                 kMegabyte),
        std::string("00000000: ").append(Repeated("00  ", kMegabyte)),
        std::string("{").append(Repeated("0x00, ", kMegabyte)),
    };
    return texts[shape];
}

void CountHexDigits(benchmark::State &state) {
    const std::string &text = MegabyteText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count_if(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        }));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ReadMegabyte(benchmark::State &state) {
    const std::string &text = MegabyteText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(conversion::ReadDump(text, Format::Binary32));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(OldPasteReversed);
BENCHMARK(ReadSpacedBytes);
BENCHMARK(ReadXxdLine);
BENCHMARK(ReadHexdumpLines);
// Shapes: 0 spaced bytes, 1 xxd lines, 2 one dump line with a gap after every byte,
// 3 an initializer without its closing brace.
BENCHMARK(CountHexDigits)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadMegabyte)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
