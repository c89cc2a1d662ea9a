// The Format overloads. Binary32 and Binary64 go through the WidthMode conversions; the other
// formats are not converted yet.
#include <optional>
#include <string>

#include "conversion/conversion.h"

namespace conversion {
namespace {

std::optional<WidthMode> ClassicMode(Format format) {
    if (format == Format::Binary32) return WidthMode::Bits32;
    if (format == Format::Binary64) return WidthMode::Bits64;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> HexFromDecimal(std::string_view text, Format format,
                                          std::string_view decimalSeparator) {
    if (const auto mode = ClassicMode(format)) return HexFromDecimal(text, *mode, decimalSeparator);
    return std::nullopt;
}

std::optional<std::string> DecimalFromHex(std::string_view hex, Format format) {
    if (const auto mode = ClassicMode(format)) return DecimalFromHex(hex, *mode);
    return std::nullopt;
}

std::string BinaryFromHex(std::string_view hex, Format format, bool spaced) {
    if (const auto mode = ClassicMode(format)) return BinaryFromHex(hex, *mode, spaced);
    return {};
}

std::string ReverseHexBytes(std::string_view text, Format format) {
    if (const auto mode = ClassicMode(format)) return ReverseHexBytes(text, *mode);
    return std::string(text);
}

}  // namespace conversion
