// The WidthMode conversions: decimal text to binary32 and binary64 through the standard
// library's exact from_chars; the "%f" text from the writer all formats share (fast.h).
#include "conversion/conversion.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "conversion/decimal_text.h"
#include "conversion/fast.h"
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
    char decimal[fast::kTextCapacity];
    const Format format = mode == WidthMode::Bits64 ? Format::Binary64 : Format::Binary32;
    return std::string(decimal, fast::WriteDecimal(*pattern, format, decimal));
}

std::string BinaryFromHex(std::string_view hex, WidthMode mode, bool spaced) {
    return detail::BytesInOrder(hex, HexDigits(mode), ByteOrder::DCBA, spaced);
}

std::string ReverseHexBytes(std::string_view text, WidthMode mode) {
    return detail::HexFromOrder(text, HexDigits(mode), ByteOrder::DCBA);
}

}  // namespace conversion
