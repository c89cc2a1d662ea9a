#include "conversion/hex_text.h"

#include <algorithm>
#include <iterator>

#include "conversion/hex_digit.h"

namespace conversion::detail {
namespace {

// Joins the text's byte pairs in `order`, optionally with one space between pairs. The text
// has an even length; an order is its own inverse, so this also turns laid-out pairs back.
std::string PairsInOrder(std::string_view hex, ByteOrder order, bool spaced) {
    const int count = static_cast<int>(hex.size() / 2);
    std::string out;
    out.reserve(hex.size() + hex.size() / 2);
    for (int position = 0; position < count; ++position) {
        if (spaced && position > 0) out += ' ';
        out.append(hex.substr(2 * static_cast<size_t>(PatternByteAt(order, count, position)), 2));
    }
    return out;
}

}  // namespace

std::optional<Pattern> ParseHex(std::string_view text, int digits) {
    if (text.size() != static_cast<size_t>(digits)) return std::nullopt;
    Pattern pattern = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        pattern = pattern << 4 | static_cast<Pattern>(digit);
    }
    return pattern;
}

std::string BytesInOrder(std::string_view hex, int digits, ByteOrder order, bool spaced) {
    if (hex.size() != static_cast<size_t>(digits)) return {};
    return PairsInOrder(hex, order, spaced);
}

std::string HexFromOrder(std::string_view text, int digits, ByteOrder order) {
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return c != ' '; });
    if (compact.size() != static_cast<size_t>(digits)) return std::string(text);
    return PairsInOrder(compact, order, false);
}

}  // namespace conversion::detail
