// The WidthMode conversions: binary32 and binary64 through the standard library's exact
// from_chars/to_chars.
#include "conversion/conversion.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "conversion/decimal_text.h"
#include "conversion/fixed_form.h"
#include "conversion/hex_text.h"
#include "conversion/ieee.h"

namespace conversion {
namespace {

constexpr int HexDigits(WidthMode mode) { return mode == WidthMode::Bits32 ? 8 : 16; }

// binary64 -> binary32, nearest with ties to even; fails from 2^128 - 2^103 on, where the
// nearest binary32 would be infinity.
std::optional<float> NarrowToBinary32(double value) {
    if (std::fabs(value) >= ieee::kBinary32OverflowThreshold) return std::nullopt;
    return static_cast<float>(value);
}

// Infinities and NaNs are told apart by their bits, so a signalling NaN is never loaded into
// a floating-point register (where it would raise an invalid-operation signal) and shows by its
// sign like a quiet one.
template <typename Layout, typename Float>
std::string FormatPattern(typename Layout::Pattern pattern) {
    const bool negative = Layout::IsNegative(pattern);
    if (Layout::IsNaN(pattern)) return negative ? "-NAN" : "+NAN";
    if (Layout::IsSpecial(pattern)) return negative ? "-INF" : "+INF";
    // Widening binary32 to binary64 is exact.
    return detail::FormatFinite(static_cast<double>(std::bit_cast<Float>(pattern)));
}

}  // namespace

std::optional<std::string> HexFromDecimal(std::string_view text, WidthMode mode,
                                          std::string_view decimalSeparator) {
    const auto parts = detail::SplitDecimal(text, decimalSeparator);
    if (!parts) return std::nullopt;
    const auto value = detail::ParseBinary64(*parts, decimalSeparator);
    if (!value) return std::nullopt;
    if (mode == WidthMode::Bits64) return detail::HexText(std::bit_cast<uint64_t>(*value), 16);
    const auto narrowed = NarrowToBinary32(*value);
    if (!narrowed) return std::nullopt;
    return detail::HexText(std::bit_cast<uint32_t>(*narrowed), 8);
}

std::optional<std::string> DecimalFromHex(std::string_view text, WidthMode mode) {
    const auto pattern = detail::ParseHex(text, HexDigits(mode));
    if (!pattern) return std::nullopt;
    if (mode == WidthMode::Bits64)
        return FormatPattern<ieee::Binary64, double>(static_cast<uint64_t>(*pattern));
    return FormatPattern<ieee::Binary32, float>(static_cast<uint32_t>(*pattern));
}

std::string BinaryFromHex(std::string_view hex, WidthMode mode, bool spaced) {
    return detail::BytesInMemoryOrder(hex, HexDigits(mode), spaced);
}

std::string ReverseHexBytes(std::string_view text, WidthMode mode) {
    return detail::HexFromMemoryOrder(text, HexDigits(mode));
}

}  // namespace conversion
