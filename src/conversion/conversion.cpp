// The WidthMode conversions: binary32 and binary64 under the names the decimal field has always
// used. Decimal text is read by ReadDecimal; the "%f" text comes from the writer all formats
// share (fast.h).
#include "conversion/conversion.h"

#include "conversion/fast.h"
#include "conversion/hex_text.h"

namespace conversion {
namespace {

constexpr int HexDigits(WidthMode mode) { return mode == WidthMode::Bits32 ? 8 : 16; }

constexpr Format FormatOf(WidthMode mode) {
    return mode == WidthMode::Bits64 ? Format::Binary64 : Format::Binary32;
}

}  // namespace

std::optional<std::string> HexFromDecimal(std::string_view text, WidthMode mode,
                                          std::string_view decimalSeparator) {
    return HexFromDecimal(text, FormatOf(mode), decimalSeparator);
}

std::optional<std::string> DecimalFromHex(std::string_view text, WidthMode mode) {
    const auto pattern = detail::ParseHex(text, HexDigits(mode));
    if (!pattern) return std::nullopt;
    char decimal[fast::kTextCapacity];
    return std::string(decimal, fast::WriteDecimal(*pattern, FormatOf(mode), decimal));
}

std::string BinaryFromHex(std::string_view hex, WidthMode mode, bool spaced) {
    return detail::BytesInOrder(hex, HexDigits(mode), ByteOrder::DCBA, spaced);
}

std::string ReverseHexBytes(std::string_view text, WidthMode mode) {
    return detail::HexFromOrder(text, HexDigits(mode), ByteOrder::DCBA);
}

}  // namespace conversion
