// The floating-point formats the program knows, and the facts about each, named once in one
// table that every conversion reads.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace conversion {

enum class Format { Binary16, BFloat16, Binary32, Binary64, X87Extended, Binary128 };

struct FormatFacts {
    Format format;
    std::string_view name;       // "binary32": the settings file's and the command line's word
    std::string_view shortName;  // "f32": the command line's short word
    int exponentBits;
    int fractionBits;            // stored fraction bits; x87 counts its explicit integer bit apart
    bool explicitIntegerBit;     // x87 extended stores the significand's leading 1
    int byteCount;               // bytes in memory; the hex text has twice as many digits
};

// Sign + exponent + (integer bit) + fraction fill the bytes exactly in every format.
inline constexpr std::array<FormatFacts, 6> kFormats{{
    {Format::Binary16, "binary16", "f16", 5, 10, false, 2},
    {Format::BFloat16, "bfloat16", "bf16", 8, 7, false, 2},
    {Format::Binary32, "binary32", "f32", 8, 23, false, 4},
    {Format::Binary64, "binary64", "f64", 11, 52, false, 8},
    {Format::X87Extended, "x87", "f80", 15, 63, true, 10},
    {Format::Binary128, "binary128", "f128", 15, 112, false, 16},
}};

constexpr const FormatFacts &Facts(Format format) {
    return kFormats[static_cast<size_t>(format)];
}

constexpr int ByteCount(Format format) { return Facts(format).byteCount; }
constexpr int HexDigits(Format format) { return 2 * ByteCount(format); }
constexpr int TotalBits(Format format) { return 8 * ByteCount(format); }

// "binary32" or "f32" -> Format::Binary32; nullopt for any other word (case matters).
constexpr std::optional<Format> FormatFromName(std::string_view word) {
    for (const FormatFacts &facts : kFormats)
        if (word == facts.name || word == facts.shortName) return facts.format;
    return std::nullopt;
}

}  // namespace conversion
