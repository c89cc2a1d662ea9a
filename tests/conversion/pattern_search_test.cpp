// Finding values in bytes: the tolerance interval as pattern ranges, and the scan in every order.
#include "conversion/pattern_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "conversion/byte_search.h"
#include "conversion/conversion.h"
#include "conversion/inspect.h"

using conversion::ByteOrder;
using conversion::ByteSearch;
using conversion::Format;
using conversion::PatternBits;
using conversion::PatternRange;
using conversion::PatternSet;
using conversion::PatternsWithin;
using conversion::SearchHit;

namespace {

PatternBits Bits(const std::string &hex) {
    PatternBits bits = 0;
    for (char c : hex)
        bits = bits << 4 | static_cast<PatternBits>(std::stoi(std::string(1, c), nullptr, 16));
    return bits;
}

std::string Hex(PatternBits bits, Format format) {
    std::string hex;
    for (int i = conversion::HexDigits(format) - 1; i >= 0; --i)
        hex += "0123456789ABCDEF"[static_cast<int>(bits >> (4 * i) & 0xF)];
    return hex;
}

// "3F7FFFFF..3F800000 BF800000..BF800000", or "<none>" for a refused text.
std::string Shown(const std::optional<PatternSet> &set) {
    if (!set) return "<none>";
    std::string text;
    for (const PatternRange &range : set->ranges) {
        if (!text.empty()) text += ' ';
        text += Hex(range.first, set->format) + ".." + Hex(range.last, set->format);
    }
    return text;
}

TEST(PatternsEqualTo, TheRoundedPatternAndBothZeros) {
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("1", Format::Binary32)), "3F800000..3F800000");
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("0.1", Format::Binary64)),
              "3FB999999999999A..3FB999999999999A");
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("-0", Format::Binary16)), "0000..0000 8000..8000");
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("1E39", Format::Binary32)), "<none>");
    // -0 only where the format has one: E3M2's is 20; the FNUZ formats' 80 is their NaN, and
    // E8M0's 00 is 2^-127 (there is no zero).
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("-0", Format::E3M2)), "00..00 20..20");
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("0", Format::E4M3FNUZ)), "00..00");
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("1E-50", Format::E8M0)), "00..00");
    EXPECT_EQ(Shown(conversion::PatternsEqualTo("pi", Format::Binary32)), "<none>");
    EXPECT_EQ(Shown(conversion::PatternsOfHex("7fc00000", Format::Binary32)), "7FC00000..7FC00000");
    EXPECT_EQ(Shown(conversion::PatternsOfHex("7FC0000", Format::Binary32)), "<none>");
}

TEST(PatternsWithin, ExactBoundsIncludedNothingInvented) {
    struct Row {
        const char *value;
        const char *tolerance;
        Format format;
        const char *ranges;
    };
    const Row rows[] = {
        {"1", "0", Format::Binary32, "3F800000..3F800000"},
        {"0.1", "0", Format::Binary32, ""},  // no binary32 is exactly 0.1
        {"1", "1E-7", Format::Binary32, "3F7FFFFF..3F800000"},
        // The tolerance exactly reaching a neighbour takes it; a hair less does not.
        {"1", "5.9604644775390625E-8", Format::Binary32, "3F7FFFFF..3F800000"},  // 2^-24
        {"1", "1.1920928955078125E-7", Format::Binary32, "3F7FFFFE..3F800001"},  // 2^-23
        {"1", "1.1920928955078124E-7", Format::Binary32, "3F7FFFFF..3F800000"},
        {"1.00000005960464477539062", "0", Format::Binary32, ""},  // a hair below the tie
        // Values straddling zero: both zeros, each side its own range.
        {"0", "1E-45", Format::Binary32, "00000000..00000000 80000000..80000000"},
        {"0", "1.5E-45", Format::Binary32, "00000000..00000001 80000000..80000001"},
        {"0.5", "1", Format::Binary16, "0000..3E00 8000..B800"},
        {"-2", "0.5", Format::Binary16, "BE00..C100"},
        // Relative: 1% of 100 is 1.
        {"100", "1%", Format::Binary32, "42C60000..42CA0000"},
        {"-100", "1%", Format::Binary32, "C2C60000..C2CA0000"},
        {"0", "50%", Format::Binary32, "00000000..00000000 80000000..80000000"},
        // Never infinity, never a NaN, however wide.
        {"1E39", "1E38", Format::Binary32, ""},
        {"3.4028235E38", "1E31", Format::Binary32, "7F7FFFFF..7F7FFFFF"},
        {"0", "1E400", Format::Binary64,
         "0000000000000000..7FEFFFFFFFFFFFFF "
         "8000000000000000..FFEFFFFFFFFFFFFF"},
        {"1", "1E-6000", Format::Binary32, "3F800000..3F800000"},  // beyond the old exponents
        {"1", "0", Format::X87Extended, "3FFF8000000000000000..3FFF8000000000000000"},
        {"1", "0.5", Format::Binary128,
         "3FFE0000000000000000000000000000..3FFF8000000000000000000000000000"},
        // The small formats: the sign at the code's top bit (FP6 20, FP4 08), none in E8M0,
        // whose every code is a positive value.
        {"0", "1", Format::E2M1, "00..02 08..0A"},
        {"-2", "1", Format::E3M2, "2C..32"},
        {"3", "1", Format::E8M0, "80..81"},
        {"0", "0.5", Format::E8M0, "00..7E"},
        {"-100", "1000", Format::E4M3FNUZ, "00..7F 81..FF"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.value) + " within " + row.tolerance);
        EXPECT_EQ(Shown(PatternsWithin(row.value, row.tolerance, row.format)), row.ranges);
    }
    for (const auto &[value, tolerance] :
         {std::pair{"1", "-1"}, std::pair{"1", "x"}, std::pair{"x", "1"}, std::pair{"1", "1%%"},
          std::pair{"1", "%"},
          // Exponents far beyond every format: refused rather than worked out exactly.
          std::pair{"1E999999999999", "1"}, std::pair{"1", "1E-99999"}}) {
        SCOPED_TRACE(std::string(value) + " within " + tolerance);
        EXPECT_EQ(Shown(PatternsWithin(value, tolerance, Format::Binary32)), "<none>");
    }
}

// x87 between two values: unnormals inside the range are not numbers; a pseudo-denormal counts
// by its value.
TEST(PatternsWithin, X87CountsEncodingsByTheirValue) {
    const auto set = PatternsWithin("1", "1", Format::X87Extended);
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->Contains(Bits("3FFF8000000000000001")));
    EXPECT_FALSE(set->Contains(Bits("3FFF0000000000000001")));  // unnormal
    EXPECT_TRUE(set->Contains(Bits("00008000000000000000")));   // pseudo-denormal, 2^-16382
    // Up to 1.5 x 2^-16382: the pseudo-denormal of 1.9 x 2^-16382 lies beyond.
    const auto upTo = conversion::ExactDecimalFromHex("0001C000000000000000", Format::X87Extended);
    ASSERT_TRUE(upTo);
    const auto small = PatternsWithin("0", *upTo, Format::X87Extended);
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->Contains(Bits("0000C000000000000000")));
    EXPECT_FALSE(small->Contains(Bits("0000E000000000000000")));
    EXPECT_TRUE(small->Contains(Bits("0001C000000000000000")));
    EXPECT_FALSE(small->Contains(Bits("0001C000000000000001")));
}

// Writes the pattern's bytes at `offset` in `order`.
void Put(std::vector<uint8_t> &bytes, size_t offset, const std::string &hex, Format format,
         ByteOrder order) {
    const std::string laidOut = conversion::BinaryFromHex(hex, format, order, false);
    for (size_t i = 0; i < laidOut.size(); i += 2)
        bytes[offset + i / 2] = static_cast<uint8_t>(std::stoi(laidOut.substr(i, 2), nullptr, 16));
}

// Scans in blocks of `block` bytes as a file reader does, keeping Overlap() bytes.
std::vector<SearchHit> ScanInBlocks(const ByteSearch &search, const std::vector<uint8_t> &bytes,
                                    size_t block) {
    std::vector<SearchHit> hits;
    size_t start = 0;  // offset of the buffer's first byte
    while (true) {
        const size_t end = std::min(bytes.size(), start + search.Overlap() + block);
        const bool last = end == bytes.size();
        const size_t reportEnd = last ? end - start : end - start - search.Overlap();
        search.Scan(bytes.data() + start, end - start, reportEnd, start, hits);
        if (last) return hits;
        start += reportEnd;
    }
}

struct Expected {
    uint64_t offset;
    ByteOrder order;
};

TEST(ByteSearch, FindsEveryOrderAtOddOffsetsAndAtTheEnd) {
    const std::vector<ByteOrder> orders(conversion::kByteOrders.begin(),
                                        conversion::kByteOrders.end());
    const auto set = conversion::PatternsEqualTo("3.14", Format::Binary32);  // 4048F5C3
    ASSERT_TRUE(set);
    const ByteSearch search({*set}, orders);
    ASSERT_EQ(search.Targets().size(), 4u);
    std::vector<uint8_t> bytes(101, 0x48);  // 0x48 is the pattern's second byte: near misses
    const Expected placed[] = {{1, ByteOrder::DCBA},
                               {7, ByteOrder::ABCD},
                               {18, ByteOrder::BADC},
                               {33, ByteOrder::CDAB},
                               {97, ByteOrder::ABCD}};  // 97: the last 4
    for (const Expected &e : placed) Put(bytes, e.offset, "4048F5C3", Format::Binary32, e.order);
    for (size_t block : {1u, 2u, 3u, 5u, 16u, 17u, 31u, 1000u}) {
        SCOPED_TRACE(block);
        const auto hits = ScanInBlocks(search, bytes, block);
        ASSERT_EQ(hits.size(), std::size(placed));
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].offset, placed[i].offset);
            EXPECT_EQ(search.Targets()[hits[i].target].order, placed[i].order);
            EXPECT_EQ(hits[i].pattern, Bits("4048F5C3"));
        }
    }
}

// Two-byte formats read BADC as DCBA and CDAB as ABCD: each hit once.
TEST(ByteSearch, SameLayoutsAreOneTarget) {
    const auto set = conversion::PatternsEqualTo("1", Format::Binary16);  // 3C00
    const ByteSearch search({*set},
                            {ByteOrder::BADC, ByteOrder::ABCD, ByteOrder::DCBA, ByteOrder::CDAB});
    ASSERT_EQ(search.Targets().size(), 2u);
    EXPECT_EQ(search.Targets()[0].order, ByteOrder::BADC);
    EXPECT_EQ(search.Targets()[1].order, ByteOrder::ABCD);
    const std::vector<uint8_t> bytes{0x00, 0x3C, 0x00, 0x3C, 0x00};
    const auto hits = ScanInBlocks(search, bytes, 1000);
    ASSERT_EQ(hits.size(), 4u);  // 0 and 2 little-endian, 1 and 3 big-endian
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].offset, i);
}

// A tolerance, several formats and a zero: more top-byte intervals than the vector scan takes,
// and hits of different widths meeting across block boundaries still come in offset order.
TEST(ByteSearch, ManyFormatsAndWidthsAcrossBlocks) {
    std::vector<PatternSet> sets;
    for (Format format : {Format::Binary16, Format::Binary32, Format::Binary64, Format::X87Extended,
                          Format::Binary128})
        sets.push_back(*PatternsWithin("-1.5", "0.25", format));
    sets.push_back(*conversion::PatternsEqualTo("0", Format::BFloat16));
    const ByteSearch search(sets, {ByteOrder::CDAB, ByteOrder::ABCD});
    std::vector<uint8_t> bytes(300, 0x11);
    Put(bytes, 3, "BFF8000000000000", Format::Binary64, ByteOrder::CDAB);
    Put(bytes, 61, "BFFFD000000000000000", Format::X87Extended, ByteOrder::ABCD);
    Put(bytes, 129, "BFFF7000000000000000000000000000", Format::Binary128, ByteOrder::CDAB);
    Put(bytes, 150, "BFA00000", Format::Binary32, ByteOrder::CDAB);  // -1.25: a bound
    Put(bytes, 200, "BE00", Format::Binary16, ByteOrder::ABCD);
    Put(bytes, 284, "BFFF6000000000000000000000000000", Format::Binary128, ByteOrder::ABCD);
    // Every offset and target read the slow way.
    std::vector<SearchHit> expected;
    for (size_t offset = 0; offset < bytes.size(); ++offset) {
        for (size_t t = 0; t < search.Targets().size(); ++t) {
            const auto &target = search.Targets()[t];
            const int count = conversion::ByteCount(target.patterns.format);
            if (offset + static_cast<size_t>(count) > bytes.size()) continue;
            PatternBits pattern = 0;
            for (int b = 0; b < count; ++b)
                pattern =
                    pattern << 8 | bytes[offset + static_cast<size_t>(conversion::PatternByteAt(
                                                      target.order, count, b))];
            if (target.patterns.Contains(pattern)) expected.push_back({offset, t, pattern});
        }
    }
    const std::vector<SearchHit> whole = ScanInBlocks(search, bytes, 1000);
    EXPECT_EQ(whole, expected);
    std::vector<std::string> found;
    for (const SearchHit &hit : whole)
        found.push_back(std::to_string(hit.offset) + " " +
                        Hex(hit.pattern, search.Targets()[hit.target].patterns.format));
    for (const char *planted :
         {"3 BFF8000000000000", "61 BFFFD000000000000000", "129 BFFF7000000000000000000000000000",
          "150 BFA00000", "200 BE00", "284 BFFF6000000000000000000000000000"})
        EXPECT_NE(std::find(found.begin(), found.end(), planted), found.end()) << planted;
    for (size_t block : {1u, 7u, 16u, 64u}) {
        SCOPED_TRACE(block);
        EXPECT_EQ(ScanInBlocks(search, bytes, block), whole);
    }
}

}  // namespace
