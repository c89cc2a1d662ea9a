// The Format overloads. DecimalFromHex of binary32 and binary64 is the WidthMode conversion's;
// HexFromDecimal lives beside ReadDecimal (read_decimal.cpp).
#include <optional>
#include <string>

#include "conversion/conversion.h"
#include "conversion/fast.h"
#include "conversion/hex_text.h"

namespace conversion {
namespace {

// Only binary32 and binary64 have a WidthMode; every other format gets nullopt and takes the
// pattern path below.
std::optional<WidthMode> ClassicMode(Format format) {
    if (format == Format::Binary32) return WidthMode::Bits32;
    if (format == Format::Binary64) return WidthMode::Bits64;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DecimalFromHex(std::string_view hex, Format format) {
    if (const auto mode = ClassicMode(format)) return DecimalFromHex(hex, *mode);
    // A text without exactly HexDigits(format) hex digits yields nullopt here; otherwise the
    // decimal text is written into a kTextCapacity stack buffer with no parsing of digits twice.
    const auto pattern = detail::ParsePattern(hex, format);
    if (!pattern) return std::nullopt;
    char text[fast::kTextCapacity];
    return std::string(text, fast::WriteDecimal(*pattern, format, text));
}

std::string BinaryFromHex(std::string_view hex, Format format, bool spaced) {
    // An empty string when the hex text is not exactly HexDigits(format) characters long.
    return detail::BytesInOrder(hex, HexDigits(format), ByteOrder::DCBA, spaced);
}

std::string ReverseHexBytes(std::string_view text, Format format) {
    // Spaces are dropped first; a text that then lacks exactly HexDigits(format) characters comes
    // back unchanged, and DCBA, being its own inverse, restores most-significant-first digits.
    return detail::HexFromOrder(text, HexDigits(format), ByteOrder::DCBA);
}

std::string BinaryFromHex(std::string_view hex, Format format, ByteOrder order, bool spaced) {
    return detail::BytesInOrder(hex, HexDigits(format), order, spaced);
}

std::string ReverseHexBytes(std::string_view text, Format format, ByteOrder order) {
    return detail::HexFromOrder(text, HexDigits(format), order);
}

}  // namespace conversion
