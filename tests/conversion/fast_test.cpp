// The fast texts of a pattern held as an integer against the string functions they stand in
// for: DecimalFromHex, the hex digits, BinaryFromHex, in every format. (The digits themselves
// are judged by the sweeps against glibc: both paths share the one "%f" writer.)
#include "conversion/fast.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/fixed_form.h"
#include "conversion/inspect.h"
#include "conversion/pattern.h"
#include "test_util.h"

using conversion::Format;
using conversion::fast::Bits;

namespace {

std::string Hex(Bits pattern, Format format) {
    std::string hex(static_cast<size_t>(conversion::HexDigits(format)), '0');
    for (size_t i = hex.size(); i-- > 0; pattern >>= 4)
        hex[i] = "0123456789ABCDEF"[static_cast<unsigned>(pattern & 0xF)];
    return hex;
}

// The fast shortest text, when there is one, is the general path's; there is one for every
// binary64 pattern and all but rare binary32 ones.
void ExpectSameShortest(Bits pattern, Format format) {
    namespace fast = conversion::fast;
    const std::string hex = Hex(pattern, format);
    char buffer[fast::kTextCapacity];
    char *end = fast::WriteShortest(pattern, format, buffer);
    if (format != Format::Binary32 && format != Format::Binary64) {
        ASSERT_EQ(end, nullptr) << hex;
        return;
    }
    if (format == Format::Binary64) {
        ASSERT_NE(end, nullptr) << hex;
    }
    if (end == nullptr) return;
    ASSERT_EQ(std::string(buffer, end), Shown(conversion::ShortestDecimalFromHex(hex, format)))
        << conversion::Facts(format).name << " " << hex;
}

// The exact digits, the class and the neighbours of a pattern held as an integer are the
// inspector's; WriteExact writes every value of the formats it claims.
void ExpectSameInspection(Bits pattern, Format format) {
    namespace fast = conversion::fast;
    const std::string hex = Hex(pattern, format);
    SCOPED_TRACE(std::string(conversion::Facts(format).name) + " pattern " + hex);
    char buffer[fast::kExactCapacity];
    if (char *end = fast::WriteExact(pattern, format, buffer)) {
        ASSERT_EQ(std::string(buffer, end), Shown(conversion::ExactDecimalFromHex(hex, format)));
    } else {
        ASSERT_FALSE(fast::WritesEveryExact(format));
    }
    ASSERT_EQ(conversion::ClassName(conversion::ClassOfPattern(pattern, format)),
              conversion::ClassName(conversion::BitFieldsFromHex(hex, format)->valueClass));
    const auto up = conversion::NextUpPattern(pattern, format);
    const auto down = conversion::NextDownPattern(pattern, format);
    ASSERT_EQ(up ? std::optional(Hex(*up, format)) : std::nullopt,
              conversion::NextUpFromHex(hex, format));
    ASSERT_EQ(down ? std::optional(Hex(*down, format)) : std::nullopt,
              conversion::NextDownFromHex(hex, format));
}

// The fast texts agree with the string functions for this pattern, and the hex reads back.
void ExpectSameTexts(Bits pattern, Format format) {
    namespace fast = conversion::fast;
    const std::string hex = Hex(pattern, format);
    SCOPED_TRACE(std::string(conversion::Facts(format).name) + " pattern " + hex);
    char buffer[fast::kUsualFieldsCapacity];
    auto text = [&](char *end) { return std::string(buffer, end); };
    ASSERT_EQ(text(fast::WriteDecimal(pattern, format, buffer)),
              Shown(conversion::DecimalFromHex(hex, format)));
    // binary32's small values have a writer of their own: against the general one
    const auto value = conversion::detail::Decode(pattern, format);
    if (value.kind == conversion::detail::BinaryValue::Kind::Finite) {
        char general[fast::kTextCapacity];
        ASSERT_EQ(
            text(fast::WriteDecimal(pattern, format, buffer)),
            std::string(general, conversion::detail::WriteFinite(value.negative, value.significand,
                                                                 value.exponent, general)));
    }
    ASSERT_EQ(text(fast::WriteHex(pattern, format, buffer)), hex);
    ASSERT_EQ(text(fast::WriteBytes(pattern, format, false, buffer)),
              conversion::BinaryFromHex(hex, format, false));
    ASSERT_EQ(text(fast::WriteBytes(pattern, format, true, buffer)),
              conversion::BinaryFromHex(hex, format, true));
    ASSERT_EQ(text(fast::WriteUsualFields(pattern, format, buffer)),
              Shown(conversion::DecimalFromHex(hex, format)) + "\t" + hex + "\t" +
                  conversion::BinaryFromHex(hex, format, false));
    ASSERT_TRUE(fast::BitsFromHex(hex, format) == pattern);
    ExpectSameShortest(pattern, format);
    ExpectSameInspection(pattern, format);
}

Bits Parse(std::string_view hex, Format format) {
    return *conversion::fast::BitsFromHex(hex, format);
}

TEST(FastTexts, Edges) {
    const struct {
        const char *hex;
        Format format;
    } rows[] = {
        {"0000", Format::Binary16},
        {"7BFF", Format::Binary16},  // 65504, the largest
        {"8001", Format::Binary16},
        {"7F7F", Format::BFloat16},  // about 3.39e38: 39 integer digits
        {"00000000", Format::Binary32},
        {"80000001", Format::Binary32},
        {"3C000000", Format::Binary32},  // 0.0078125: a tie at the sixth decimal
        {"551184E8", Format::Binary32},  // the smallest above 1e13: 19 digits
        {"7F7FFFFF", Format::Binary32},
        {"FFC00000", Format::Binary32},
        {"3FEFFFFFFDF3B646", Format::Binary64},  // rounds up into the integer
        {"48406AC5A8C0E3D2", Format::Binary64},  // 41 integer digits: exponential form
        {"7FEFFFFFFFFFFFFF", Format::Binary64},
        {"FFF0000000000000", Format::Binary64},
        {"3FFF8000000000000000", Format::X87Extended},  // 1
        {"7FFEFFFFFFFFFFFFFFFF", Format::X87Extended},  // the largest: exponent +4932
        {"7FFF0000000000000000", Format::X87Extended},  // pseudo-infinity: not a number
        {"00008000000000000000", Format::X87Extended},  // pseudo-denormal: a value
        {"3FFF0000000000000000000000000000", Format::Binary128},
        {"7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", Format::Binary128},
        {"80000000000000000000000000000001", Format::Binary128},
    };
    for (const auto &row : rows) ExpectSameTexts(Parse(row.hex, row.format), row.format);
}

// Every format, each sign and exponent field with a fixed-seed sample of the other bits.
TEST(FastTexts, EveryFormatSweep) {
    std::mt19937_64 random(20261216);
    for (const auto &facts : conversion::kFormats) {
        const int lowBits = facts.fractionBits + (facts.explicitIntegerBit ? 1 : 0);
        const int samples = facts.exponentBits > 8 ? 2 : 32;  // the wide exponents have many
        const int highBits = conversion::CodeBits(facts.format) - lowBits;  // sign, exponent
        for (Bits high = 0; high < (Bits{1} << highBits); ++high) {
            for (int i = 0; i < samples; ++i) {
                const Bits low = (Bits{random()} << 64 | random()) & ((Bits{1} << lowBits) - 1);
                ExpectSameTexts(high << lowBits | low, facts.format);
            }
        }
    }
}

// Every pattern of the 16-bit formats and of the small ones, and many binary32 and binary64
// patterns: the fast "%f" writer of binary32 and the exact digits from 64-bit words have their
// own arithmetic.
TEST(FastTexts, EveryNarrowPatternAndManyWide) {
    for (const auto &facts : conversion::kFormats) {
        if (conversion::CodeBits(facts.format) > 16) continue;
        for (Bits pattern = 0; pattern < (Bits{1} << conversion::CodeBits(facts.format)); ++pattern)
            ExpectSameTexts(pattern, facts.format);
    }
    std::mt19937_64 random(20261219);
    for (int i = 0; i < 200000; ++i) ExpectSameTexts(random() & 0xFFFFFFFF, Format::Binary32);
    for (int i = 0; i < 50000; ++i) ExpectSameTexts(random(), Format::Binary64);
    // binary64 values where the exact digits take the 64-bit path or just miss it
    for (uint64_t field = 1023 - 200; field <= 1023 + 130; ++field)
        for (int i = 0; i < 8; ++i)
            ExpectSameTexts(field << 52 | (random() & ((uint64_t{1} << 52) - 1)), Format::Binary64);
    // every binary32 exponent, both signs: the six decimals, the nineteen digits of 14- to
    // 39-digit integers
    for (Bits field = 0; field < 512; ++field)
        for (int i = 0; i < 400; ++i)
            ExpectSameTexts(field << 23 | (random() & 0x7FFFFF), Format::Binary32);
    // measured data: normally distributed values, and ties at the sixth decimal (multiples of
    // 2^-7 have seven decimals ending in 5), near zero and up to 2^44
    std::normal_distribution<double> normal(0, 1000);
    for (int i = 0; i < 100000; ++i) {
        const double value = normal(random);
        ExpectSameTexts(std::bit_cast<uint64_t>(value), Format::Binary64);
        ExpectSameTexts(std::bit_cast<uint32_t>(static_cast<float>(value)), Format::Binary32);
    }
    for (int power = -7; power <= 44; ++power) {
        for (int i = 0; i < 200; ++i) {
            const double tie = std::ldexp(static_cast<double>(random() >> 11 | 1), power - 53 - 7) +
                               std::ldexp(1.0, power);
            const double seventh = std::ldexp(std::round(std::ldexp(tie, 7)) + 1, -7);
            for (const double value : {tie, seventh, -seventh}) {
                ExpectSameTexts(std::bit_cast<uint64_t>(value), Format::Binary64);
                ExpectSameTexts(std::bit_cast<uint32_t>(static_cast<float>(value)),
                                Format::Binary32);
            }
        }
    }
    // binary32 around 2^44, where the six decimals give way to nineteen digits
    for (Bits field = 127 + 40; field <= 127 + 46; ++field)
        for (Bits low : {0, 1, 0x7FFFFF, 0x7FFFFE, 0x1B3D55, 0x55D2A4})
            ExpectSameTexts(field << 23 | low, Format::Binary32);
    EXPECT_TRUE(conversion::fast::WritesEveryExact(Format::Binary32));
    EXPECT_TRUE(conversion::fast::WritesEveryExact(Format::BFloat16));
    EXPECT_FALSE(conversion::fast::WritesEveryExact(Format::Binary64));
}

// Many more binary32 and binary64 patterns for the shortest text, which has its own path:
// random ones, the neighbours of powers of two and of ten, and the one known to need the
// general path (its float digits read back through binary64 as another pattern).
TEST(FastTexts, ShortestMatchesTheGeneralPath) {
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i) ExpectSameShortest(random() & 0xFFFFFFFF, Format::Binary32);
    for (int i = 0; i < 100000; ++i) ExpectSameShortest(random(), Format::Binary64);
    for (Bits exponent = 0; exponent < 256; ++exponent)
        for (Bits low : {0, 1, 2, 0x7FFFFF, 0x7FFFFE, 0x400000})
            ExpectSameShortest(exponent << 23 | low, Format::Binary32);
    for (Bits exponent = 0; exponent < 2048; ++exponent)
        for (Bits low : {Bits{0}, Bits{1}, (Bits{1} << 52) - 1, Bits{1} << 51})
            ExpectSameShortest(exponent << 52 | low, Format::Binary64);
    double power = 1e-300;
    for (int i = -300; i <= 300; ++i, power *= 10) {
        const float single = static_cast<float>(power);
        for (int step = -2; step <= 2; ++step) {
            ExpectSameShortest(std::bit_cast<uint64_t>(power) + step, Format::Binary64);
            ExpectSameShortest(std::bit_cast<uint32_t>(single) + step, Format::Binary32);
        }
    }
    char buffer[conversion::fast::kTextCapacity];
    EXPECT_EQ(conversion::fast::WriteShortest(0x15AE43FD, Format::Binary32, buffer), nullptr);
}

}  // namespace

namespace {

// The plain texts ("-12.5e3") take their own path through from_chars; the same text after a
// blank takes the general one. Both must give the same pattern or the same failure, and that
// pattern is the hex reading's.
void ExpectSameReading(const std::string &text, Format format) {
    namespace fast = conversion::fast;
    const conversion::DecimalOptions strict{.grammar = conversion::DecimalGrammar::Strict};
    const fast::DecimalPattern plain = fast::ReadDecimal(text, format, strict);
    const fast::DecimalPattern general = fast::ReadDecimal(" " + text, format, strict);
    SCOPED_TRACE(std::string(conversion::Facts(format).name) + " \"" + text + "\"");
    ASSERT_EQ(plain.failure, general.failure);
    ASSERT_EQ(Hex(plain.pattern, format), Hex(general.pattern, format));
    const conversion::DecimalReading reading = conversion::ReadDecimal(text, format, strict);
    ASSERT_EQ(reading.failure, plain.failure);
    if (reading.Read()) {
        ASSERT_EQ(reading.hex, Hex(plain.pattern, format));
    }
}

// Texts a program writes for a value: shortest, 9 and 17 significant digits, long ones with
// digits beyond any rounding boundary, fixed ones.
std::vector<std::string> TextsOf(double value) {
    std::vector<std::string> texts;
    char buffer[512];
    const auto add = [&](const char *form, int precision) {
        std::snprintf(buffer, sizeof buffer, form, precision, value);
        texts.emplace_back(buffer);
    };
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    add("%.*g", 9);
    add("%.*g", 17);
    add("%.*e", 30);
    add("%.*E", 3);
    if (std::fabs(value) < 1e30) add("%.*f", 8);
    return texts;
}

TEST(FastReading, PlainTextsMatchTheGeneralPath) {
    const char *const edges[] = {
        "0",
        "-0",
        "+0",
        "0.0",
        ".5",
        "5.",
        "-.5e1",
        "1e0",
        "1E+5",
        "1e-5",
        "007.250",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.8e308",
        "1e309",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-400",
        "-1e-400",
        "3.4028234663852886e38",
        "3.4028235677973366e38",
        "3.4028235677973362e38",
        "1.401298464324817e-45",
        "7.006492321624085e-46",
        "7.006492321624087e-46",
        "1e-46",
        "1e999",
        "1e-999",
        "1e1000",
        "123456789012345678901234567890",
        "0.000000000000000000000000000000000000000000001",
        "9007199254740993",
        "9007199254740993.0000000000000000000001",
        "1.",
        ".",
        "-",
        "e5",
        ".e5",
        "1e",
        "1e+",
        "1ee5",
        "1.5.5",
        "--1",
        "1 ",
        "inf",
        "nan",
        "0x10",
        "1e5000",
        "1e-5000",
        "12,5",
        "١",
    };
    for (const Format format : {Format::Binary32, Format::Binary64})
        for (const char *text : edges) ExpectSameReading(text, format);
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 30000; ++i) {
        const double wide = std::bit_cast<double>(random());
        const float narrow = std::bit_cast<float>(static_cast<uint32_t>(random()));
        const double normal = std::normal_distribution<double>(0, 1000)(random);
        for (const double value : {wide, static_cast<double>(narrow), normal}) {
            if (!std::isfinite(value)) continue;
            for (const std::string &text : TextsOf(value)) {
                ExpectSameReading(text, Format::Binary64);
                ExpectSameReading(text, Format::Binary32);
            }
        }
    }
}

}  // namespace

namespace {

using conversion::detail::Pattern;

// The general rounding (128-bit integers) of a finite binary64 value.
conversion::detail::Rounded GeneralRounding(double value, Format format) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const uint64_t significand = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
    return conversion::detail::Encode((bits >> 63) != 0, significand,
                                      (biased == 0 ? 1 : biased) - 1075, format);
}

// Every value of the format, every midpoint between neighbours (and the overflow threshold past
// the largest), and the binary64 values on either side of each, with both signs.
std::vector<double> ValuesAroundEveryMidpoint(Format format) {
    std::vector<double> values;
    const int codes = 1 << conversion::CodeBits(format);
    const auto valueOf = [&](Pattern code) -> std::optional<double> {
        const auto decoded = conversion::detail::Decode(code, format);
        if (decoded.kind != conversion::detail::BinaryValue::Kind::Finite) return std::nullopt;
        return std::ldexp(static_cast<double>(decoded.significand), decoded.exponent);
    };
    for (int code = 0; code < codes; ++code) {
        const auto low = valueOf(static_cast<Pattern>(code));
        if (!low || *low < 0 || std::signbit(*low)) continue;
        // The next magnitude up: the next code's value, or past the largest the value the next
        // code would have with one more exponent step.
        const auto next = valueOf(static_cast<Pattern>(code + 1));
        const double high = next && *next > *low ? *next : *low + (*low - *valueOf(code - 1));
        const double middle = *low + (high - *low) / 2;
        for (const double v : {*low, middle, std::nextafter(middle, 0.0),
                               std::nextafter(middle, INFINITY), std::nextafter(*low, INFINITY)})
            for (const double sign : {1.0, -1.0}) values.push_back(sign * v);
    }
    return values;
}

}  // namespace

// The decimal field's fast rounding of binary64 values into the formats nested in binary64
// (the normal range on 64-bit integers, the rest on 64-bit Encode) gives the general path's
// pattern and tie everywhere a boundary lies, and random values besides.
TEST(FastRounding, Binary64IntoNarrowFormatsAsTheGeneralPath) {
    std::mt19937_64 random(20261217);
    for (const auto &facts : conversion::kFormats) {
        const Format format = facts.format;
        if (conversion::CodeBits(format) > 16) continue;  // every code walked: up to 16 bits
        std::vector<double> values = ValuesAroundEveryMidpoint(format);
        for (int i = 0; i < 100000; ++i) {
            const double value = std::bit_cast<double>(random());
            if (std::isfinite(value)) values.push_back(value);
            // Within the format's reach too: a random significand around a random exponent.
            values.push_back(std::ldexp(std::bit_cast<double>(random() >> 12 | 0x3FF0000000000000),
                                        static_cast<int>(random() % 300) - 150));
        }
        for (const double value : values) {
            const auto general = GeneralRounding(value, format);
            const auto fast = conversion::detail::RoundBinary64(value, format);
            ASSERT_EQ(fast.pattern, general.pattern) << value << " in " << facts.name;
            ASSERT_EQ(fast.tie, general.tie) << value << " in " << facts.name;
            const auto normal =
                conversion::detail::RoundNormalBinary64(std::bit_cast<uint64_t>(value), format);
            using Outcome = conversion::detail::NarrowRounding;
            if (normal.outcome == Outcome::Code) {
                ASSERT_FALSE(general.tie) << value << " in " << facts.name;
                ASSERT_EQ(Pattern{normal.code}, general.pattern) << value << " in " << facts.name;
            } else if (normal.outcome == Outcome::TooLarge) {
                ASSERT_FALSE(general.pattern.has_value()) << value << " in " << facts.name;
            }
        }
    }
}
