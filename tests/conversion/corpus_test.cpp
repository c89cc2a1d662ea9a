// The public parse-number-fxx corpus: each line gives the correctly rounded binary64 pattern of
// a decimal string. Lines outside our decimal grammar, or beyond the binary64 range, must fail.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::HexFromDecimal;
using conversion::WidthMode;

namespace {

// The decimal grammar written once more, independently, as a regular expression. Exponents of
// any size are read.
bool MatchesDecimalGrammar(const std::string &text) {
    static const std::regex grammar(R"(^ *[+-]?(\d+\.?\d*|\.\d*)([eE][+-]?\d*)? *$)");
    return std::regex_match(text, grammar);
}

std::string Hex(uint64_t pattern, int digits) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%0*llX", digits,
                  static_cast<unsigned long long>(pattern));
    return buffer;
}

// The 32-bit expectation: the binary64 value rounded once more, failing where binary32 overflows.
std::string Expected32(uint64_t pattern64) {
    const double value = std::bit_cast<double>(pattern64);
    if (std::isinf(value) || std::fabs(value) >= 0x1.ffffffp127) return "<fail>";
    return Hex(std::bit_cast<uint32_t>(static_cast<float>(value)), 8);
}

struct Counts {
    int accepted = 0;
    int rejected = 0;
};

Counts CheckCorpusFile(const std::filesystem::path &file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot read " << file;
    Counts counts;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream fields(line);
        std::string f16, f32, f64, f128;
        fields >> f16 >> f32 >> f64 >> f128;
        std::string text;
        std::getline(fields >> std::ws, text);
        const uint64_t pattern64 = std::stoull(f64, nullptr, 16);
        const bool beyondRange = std::isinf(std::bit_cast<double>(pattern64));
        const bool valid = MatchesDecimalGrammar(text) && !beyondRange;
        SCOPED_TRACE(file.filename().string() + ":" + std::to_string(lineNumber) + " \"" + text +
                     "\"");
        const std::string got64 = Shown(HexFromDecimal(text, WidthMode::Bits64));
        const std::string got32 = Shown(HexFromDecimal(text, WidthMode::Bits32));
        if (valid) {
            ++counts.accepted;
            EXPECT_EQ(got64, Hex(pattern64, 16));
            EXPECT_EQ(got32, Expected32(pattern64));
        } else {
            ++counts.rejected;
            EXPECT_EQ(got64, "<fail>");
            EXPECT_EQ(got32, "<fail>");
        }
        if (::testing::Test::HasFailure()) break;  // one clear report per file
    }
    return counts;
}

TEST(Corpus, EveryLineOfEveryFile) {
    const std::filesystem::path dir = QORV_CORPUS_DIR;
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        const Counts counts = CheckCorpusFile(entry.path());
        std::printf("%-28s %6d accepted %6d rejected\n", entry.path().filename().c_str(),
                    counts.accepted, counts.rejected);
        EXPECT_GT(counts.accepted, 0) << entry.path();
    }
    EXPECT_GT(files, 0) << "no corpus files in " << dir;
}

}  // namespace
