// The Format overloads. Binary32 and Binary64 go through the WidthMode conversions; the other
// formats round once, straight from the exact decimal value: through binary64 where that
// provably gives the same pattern, else with 128-bit integers for short texts, else with
// GNU MPFR.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "conversion/conversion.h"
#include "conversion/decimal_text.h"
#include "conversion/exact_binary.h"
#include "conversion/fast.h"
#include "conversion/hex_text.h"
#include "conversion/pattern.h"
#include "conversion/short_decimal.h"

namespace conversion {
namespace {

using detail::Pattern;

std::optional<WidthMode> ClassicMode(Format format) {
    if (format == Format::Binary32) return WidthMode::Bits32;
    if (format == Format::Binary64) return WidthMode::Bits64;
    return std::nullopt;
}

// Formats whose every value, and every point halfway between two neighbours, is a binary64
// value: binary16 and bfloat16 (at most 8 + 1 significand bits, exponents well inside
// binary64's normal range).
bool NestsInBinary64(Format format) {
    return format == Format::Binary16 || format == Format::BFloat16;
}

// A finite binary64 value, rounded into a narrower format.
detail::Rounded RoundBinary64(double value, Format format) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    // Subnormal binary64 values share the smallest normal exponent, without the leading 1.
    const uint64_t significand = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
    const int exponent = (biased == 0 ? 1 : biased) - 1023 - 52;
    return detail::Encode(negative, significand, exponent, format);
}

// Decimal -> binary16/bfloat16 by way of binary64. Let x be the exact decimal and d the
// binary64 nearest to it. The points where rounding into the narrow format changes its answer
// (the midpoints between neighbours, and the overflow threshold halfway beyond the largest
// finite value) are binary64 values. If one of them, m, lay strictly between x and d, it would
// be nearer to x than d is; and if x were m, d would be m. So unless d is itself such a
// midpoint, x and d round to the same pattern. When d is a midpoint the fast answer could be
// wrong (x may lie on either side of it), and the exact path decides.
std::optional<detail::Rounded> RoundThroughBinary64(const detail::DecimalParts &parts,
                                                    std::string_view separator, Format format) {
    const auto value = detail::ParseBinary64(parts, separator);
    if (!value) return detail::Rounded{};  // beyond binary64, so beyond the format too
    const detail::Rounded rounded = RoundBinary64(*value, format);
    if (rounded.tie) return std::nullopt;
    return rounded;
}

}  // namespace

std::optional<std::string> HexFromDecimal(std::string_view text, Format format,
                                          std::string_view decimalSeparator) {
    if (const auto mode = ClassicMode(format)) return HexFromDecimal(text, *mode, decimalSeparator);
    const auto parts = detail::SplitDecimal(text, decimalSeparator);
    if (!parts) return std::nullopt;

    std::optional<detail::Rounded> rounded;
    if (detail::IsZero(*parts))
        rounded = detail::Encode(parts->negative, 0, 0, format);
    else if (NestsInBinary64(format))
        rounded = RoundThroughBinary64(*parts, decimalSeparator, format);
    if (!rounded) rounded = detail::RoundShortDecimal(*parts, format);
    if (!rounded)
        rounded = detail::RoundDecimal(detail::CompactMagnitude(*parts), parts->negative, format);

    if (!rounded->pattern) return std::nullopt;
    return detail::HexText(*rounded->pattern, HexDigits(format));
}

std::optional<std::string> DecimalFromHex(std::string_view hex, Format format) {
    if (const auto mode = ClassicMode(format)) return DecimalFromHex(hex, *mode);
    const auto pattern = detail::ParseHex(hex, HexDigits(format));
    if (!pattern) return std::nullopt;
    char text[fast::kTextCapacity];
    return std::string(text, fast::WriteDecimal(*pattern, format, text));
}

std::string BinaryFromHex(std::string_view hex, Format format, bool spaced) {
    return detail::BytesInOrder(hex, HexDigits(format), ByteOrder::DCBA, spaced);
}

std::string ReverseHexBytes(std::string_view text, Format format) {
    return detail::HexFromOrder(text, HexDigits(format), ByteOrder::DCBA);
}

std::string BinaryFromHex(std::string_view hex, Format format, ByteOrder order, bool spaced) {
    return detail::BytesInOrder(hex, HexDigits(format), order, spaced);
}

std::string ReverseHexBytes(std::string_view text, Format format, ByteOrder order) {
    return detail::HexFromOrder(text, HexDigits(format), order);
}

}  // namespace conversion
