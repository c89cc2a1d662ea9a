// Hex digits of a pattern, and their byte pairs in memory order: the same for every format,
// only the count of digits differs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_order.h"
#include "conversion/pattern.h"

namespace conversion::detail {

// The pattern as `digits` upper-case hex digits, most significant first, zero-padded.
// Inline and on the pattern's own width: with the digit count known at the call, the loop
// unrolls into a few instructions per digit.
template <typename Bits>
std::string HexText(Bits pattern, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, pattern >>= 4)
        text[static_cast<size_t>(i)] = kHex[static_cast<int>(pattern & 0xF)];
    return text;
}

// Exactly `digits` characters, each 0-9, A-F or a-f -> the pattern; nullopt otherwise.
std::optional<Pattern> ParseHex(std::string_view text, int digits);

// Hex digits -> their byte pairs laid out in `order`, optionally with one space between pairs;
// an empty text unless the text has exactly `digits` characters.
std::string BytesInOrder(std::string_view hex, int digits, ByteOrder order, bool spaced);

// Bytes laid out in `order`, without their spaces, when exactly `digits` characters remain,
// -> the pattern's digits, most significant first; any other text comes back unchanged.
std::string HexFromOrder(std::string_view text, int digits, ByteOrder order);

}  // namespace conversion::detail
