// Feeds arbitrary bytes to all four conversions and checks the shape of every result.
// The first byte picks the width mode and the decimal separator; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/conversion.h"

using namespace conversion;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsUpperHex(std::string_view text) {
    return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const WidthMode mode = data[0] & 1 ? WidthMode::Bits64 : WidthMode::Bits32;
    const size_t digits = mode == WidthMode::Bits32 ? 8 : 16;
    static constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB", "'"};
    const std::string_view separator = kSeparators[(data[0] >> 1) & 3];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    if (const auto hex = HexFromDecimal(text, mode, separator)) {
        Require(hex->size() == digits && IsUpperHex(*hex));
        const auto back = DecimalFromHex(*hex, mode);  // a pattern we made always reads back
        Require(back.has_value());
    }
    if (const auto decimal = DecimalFromHex(text, mode)) {
        Require(text.size() == digits);
        Require(!decimal->empty() && decimal->size() <= 48);
        Require(decimal->find_first_not_of("0123456789.-+eINFA") == std::string::npos);
        const std::string hex = std::string(text);
        const std::string binary = BinaryFromHex(hex, mode, data[0] & 2);
        Require(binary.size() == (data[0] & 2 ? digits + digits / 2 - 1 : digits));
    }
    const std::string reversed = ReverseHexBytes(text, mode);
    Require(reversed == text || reversed.size() == digits);
    return 0;
}
