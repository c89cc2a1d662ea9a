#include "conversion/conversion.h"

namespace conversion {
// Placeholder until the real core lands.
std::optional<std::string> HexFromDecimal(std::string_view, WidthMode, std::string_view) { return std::nullopt; }
std::optional<std::string> DecimalFromHex(std::string_view, WidthMode) { return std::nullopt; }
std::string BinaryFromHex(std::string_view, WidthMode, bool) { return {}; }
std::string ReverseHexBytes(std::string_view text, WidthMode) { return std::string(text); }
}  // namespace conversion
