#include "conversion/hex_text.h"

#include <algorithm>
#include <iterator>

#include "conversion/hex_digit.h"

namespace conversion::detail {
namespace {

// Joins the text's byte pairs last pair first, optionally with one space between pairs.
std::string ReversedPairs(std::string_view hex, bool spaced) {
    std::string out;
    out.reserve(hex.size() + hex.size() / 2);
    for (size_t pair = hex.size(); pair >= 2; pair -= 2) {
        if (spaced && !out.empty()) out += ' ';
        out.append(hex.substr(pair - 2, 2));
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

std::optional<Pattern> ParsePattern(std::string_view text, Format format) {
    const auto pattern = ParseHex(text, HexDigits(format));
    if (!pattern || (*pattern & ~Ones(TotalBits(format))) != 0) return std::nullopt;
    return pattern;
}

std::string BytesInMemoryOrder(std::string_view hex, int digits, bool spaced) {
    if (hex.size() != static_cast<size_t>(digits)) return {};
    return ReversedPairs(hex, spaced);
}

std::string HexFromMemoryOrder(std::string_view text, int digits) {
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return c != ' '; });
    if (compact.size() != static_cast<size_t>(digits)) return std::string(text);
    return ReversedPairs(compact, false);
}

}  // namespace conversion::detail
