// The floating-point formats the program knows, and the facts about each, named once in one
// table that every conversion reads.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace conversion {

enum class Format {
    Binary16,
    BFloat16,
    Binary32,
    Binary64,
    X87Extended,
    Binary128,
    // The small formats of machine learning (OCP 8-bit floats, the FNUZ pair, OCP MX FP6, FP4
    // and the E8M0 scale): one byte each, the code in its low bits.
    E4M3,
    E5M2,
    E4M3FNUZ,
    E5M2FNUZ,
    E3M2,
    E2M3,
    E2M1,
    E8M0,
};

// Which patterns are not finite values, after LLVM's fltSemantics (nonFiniteBehavior and
// nanEncoding in one word).
enum class Specials {
    Ieee,             // exponent field all ones: infinity (fraction 0) or a NaN
    NanAllOnes,       // no infinity; exponent and fraction all ones is the NaN (E4M3: 7F, FF)
    NanNegativeZero,  // no infinity, no negative zero: the pattern of -0 is the one NaN (80)
    None,             // every pattern is a finite value
};

struct FormatFacts {
    Format format;
    std::string_view name;       // "binary32": the settings file's and the command line's word
    std::string_view shortName;  // "f32": the command line's short word
    int exponentBits;
    int fractionBits;         // stored fraction bits; x87 counts its explicit integer bit apart
    bool explicitIntegerBit;  // x87 extended stores the significand's leading 1
    int byteCount;            // bytes in memory; the hex text has twice as many digits
    int bias;                 // exponent field minus bias is the exponent of a normal value
    bool signBit;             // E8M0 has none: every value is positive
    // E8M0 has no zero: its field 0 is the smallest power of two, 2^-127, a normal value, so
    // it has no subnormals either. Every other format has zeros and subnormals at field 0.
    bool hasZero;
    Specials specials;
};

// clang-format off
inline constexpr std::array<FormatFacts, 14> kFormats{{
    {Format::Binary16,    "binary16",  "f16",  5, 10, false,  2, 15, true, true, Specials::Ieee},
    {Format::BFloat16,    "bfloat16",  "bf16", 8, 7,  false,  2, 127, true, true, Specials::Ieee},
    {Format::Binary32,    "binary32",  "f32",  8, 23, false,  4, 127, true, true, Specials::Ieee},
    {Format::Binary64,    "binary64",  "f64", 11, 52, false,  8, 1023, true, true, Specials::Ieee},
    {Format::X87Extended, "x87",       "f80", 15, 63, true,  10, 16383, true, true, Specials::Ieee},
    {Format::Binary128,   "binary128", "f128", 15, 112, false, 16, 16383, true, true, Specials::Ieee},
    {Format::E4M3,     "float8_e4m3fn",   "e4m3",     4, 3, false, 1, 7,   true,  true,  Specials::NanAllOnes},
    {Format::E5M2,     "float8_e5m2",     "e5m2",     5, 2, false, 1, 15,  true,  true,  Specials::Ieee},
    {Format::E4M3FNUZ, "float8_e4m3fnuz", "e4m3fnuz", 4, 3, false, 1, 8,   true,  true,  Specials::NanNegativeZero},
    {Format::E5M2FNUZ, "float8_e5m2fnuz", "e5m2fnuz", 5, 2, false, 1, 16,  true,  true,  Specials::NanNegativeZero},
    {Format::E3M2,     "float6_e3m2fn",   "e3m2",     3, 2, false, 1, 3,   true,  true,  Specials::None},
    {Format::E2M3,     "float6_e2m3fn",   "e2m3",     2, 3, false, 1, 1,   true,  true,  Specials::None},
    {Format::E2M1,     "float4_e2m1fn",   "e2m1",     2, 1, false, 1, 1,   true,  true,  Specials::None},
    {Format::E8M0,     "float8_e8m0fnu",  "e8m0",     8, 0, false, 1, 127, false, false, Specials::NanAllOnes},
}};
// clang-format on

constexpr const FormatFacts &Facts(Format format) { return kFormats[static_cast<size_t>(format)]; }

constexpr int ByteCount(Format format) { return Facts(format).byteCount; }
constexpr int HexDigits(Format format) { return 2 * ByteCount(format); }
constexpr int TotalBits(Format format) { return 8 * ByteCount(format); }
// The bits of a pattern's code: sign, exponent, integer bit and fraction. They fill the bytes
// in the IEEE formats and x87; FP6 and FP4 codes sit in the low 6 and 4 bits of their byte.
constexpr int CodeBits(Format format) {
    const FormatFacts &facts = Facts(format);
    return (facts.signBit ? 1 : 0) + facts.exponentBits + (facts.explicitIntegerBit ? 1 : 0) +
           facts.fractionBits;
}

// The formats that have no infinity: a value beyond the largest finite one has nowhere to go.
constexpr bool HasInfinity(Format format) { return Facts(format).specials == Specials::Ieee; }

// "binary32" or "f32" -> Format::Binary32; nullopt for any other word (case matters).
constexpr std::optional<Format> FormatFromName(std::string_view word) {
    for (const FormatFacts &facts : kFormats)
        if (word == facts.name || word == facts.shortName) return facts.format;
    return std::nullopt;
}

namespace detail {
constexpr bool TableIsInEnumOrder() {
    for (size_t i = 0; i < kFormats.size(); ++i)
        if (static_cast<size_t>(kFormats[i].format) != i) return false;
    return true;
}
// Every pattern fits its bytes.
constexpr bool PatternsFitTheirBytes() {
    for (const FormatFacts &facts : kFormats)
        if (CodeBits(facts.format) > TotalBits(facts.format)) return false;
    return true;
}
}  // namespace detail
static_assert(detail::TableIsInEnumOrder());
static_assert(detail::PatternsFitTheirBytes());

}  // namespace conversion
