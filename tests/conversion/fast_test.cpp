// The fast texts of binary32/binary64 patterns against the string functions they stand in for:
// DecimalFromHex, the hex digits, BinaryFromHex.
#include "conversion/fast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::Format;

namespace {

std::string Hex(uint64_t pattern, Format format) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%0*llX", conversion::HexDigits(format),
                  static_cast<unsigned long long>(pattern));
    return buffer;
}

// The three fast texts agree with the string functions for this pattern.
void ExpectSameTexts(uint64_t pattern, Format format) {
    namespace fast = conversion::fast;
    const std::string hex = Hex(pattern, format);
    SCOPED_TRACE("pattern " + hex);
    char buffer[fast::kTextCapacity];
    auto text = [&](char *end) { return std::string(buffer, end); };
    ASSERT_EQ(text(fast::WriteDecimal(pattern, format, buffer)),
              Shown(conversion::DecimalFromHex(hex, format)));
    ASSERT_EQ(text(fast::WriteHex(pattern, format, buffer)), hex);
    ASSERT_EQ(text(fast::WriteBytes(pattern, format, false, buffer)),
              conversion::BinaryFromHex(hex, format, false));
    ASSERT_EQ(text(fast::WriteBytes(pattern, format, true, buffer)),
              conversion::BinaryFromHex(hex, format, true));
}

TEST(FastTexts, Edges) {
    const struct {
        uint64_t pattern;
        Format format;
    } rows[] = {
        {0x00000000, Format::Binary32},         {0x80000000, Format::Binary32},
        {0x00000001, Format::Binary32},         {0x807FFFFF, Format::Binary32},
        {0x3C000000, Format::Binary32},  // 0.0078125: a tie at the sixth decimal
        {0x3CC00000, Format::Binary32},  // 0.0234375: a tie, rounds up to even
        {0x3F800008, Format::Binary32},         {0x3F7FFFFF, Format::Binary32},
        {0x551184E7, Format::Binary32},  // the largest below 1e13
        {0x551184E8, Format::Binary32},  // the smallest above 1e13: 19 digits
        {0x5F000000, Format::Binary32},  // 2^63
        {0x5F7FFFFF, Format::Binary32},  // just below 2^64
        {0x6C3B9ACA, Format::Binary32},  // about 9.07e26, 27 integer digits
        {0x7E967699, Format::Binary32},  // about 1e38, 38 integer digits
        {0x7F7FFFFF, Format::Binary32},  // the largest: 39 integer digits
        {0x7F800000, Format::Binary32},         {0xFF800000, Format::Binary32},
        {0x7FC00000, Format::Binary32},         {0xFF800001, Format::Binary32},
        {0x0000000000000001, Format::Binary64}, {0x8000000000000000, Format::Binary64},
        {0x3EB0C6F7A0B5ED8D, Format::Binary64},  // 0.000001
        {0x3FEFFFFFFDF3B646, Format::Binary64},  // rounds up into the integer
        {0x3F50624DD2F1A9FC, Format::Binary64},  // 0.001
        {0x42A2309CE53FFFFF, Format::Binary64},  // the largest below 1e13
        {0x42A2309CE5400000, Format::Binary64},  // 1e13
        {0x43E0000000000000, Format::Binary64},  // 2^63
        {0x47D2CED32A16A1B1, Format::Binary64},  // 1e38: 39 integer digits
        {0x4812DDF5F3A6F5A4, Format::Binary64},  // about 1.6e39, 40 integer digits
        {0x48406AC5A8C0E3D2, Format::Binary64},  // about 1.1e40, 41: exponential form
        {0x7FEFFFFFFFFFFFFF, Format::Binary64}, {0xFFF0000000000000, Format::Binary64},
        {0x7FF0000000000001, Format::Binary64},
    };
    for (const auto &row : rows) ExpectSameTexts(row.pattern, row.format);
}

// Every binary32 exponent and sign, each with its edges and a fixed-seed sample of fractions.
TEST(FastTexts, Binary32Sweep) {
    std::mt19937 random(20261216);
#ifdef QORV_EXHAUSTIVE
    for (uint64_t pattern = 0; pattern <= UINT32_MAX; ++pattern)
        ExpectSameTexts(pattern, Format::Binary32);
#else
    for (uint32_t high = 0; high < 512; ++high) {  // sign and exponent
        for (int i = 0; i < 256; ++i) {
            const uint32_t fraction = i == 0 ? 0 : i == 1 ? 0x7FFFFF : random() & 0x7FFFFF;
            ExpectSameTexts(high << 23 | fraction, Format::Binary32);
        }
    }
#endif
}

TEST(FastTexts, Binary64Sweep) {
    std::mt19937_64 random(20261216);
    for (uint64_t high = 0; high < 4096; ++high) {  // sign and exponent
        for (int i = 0; i < 32; ++i) {
            const uint64_t fraction = i == 0 ? 0 : random() >> 12;
            ExpectSameTexts(high << 52 | fraction, Format::Binary64);
        }
    }
}

}  // namespace
