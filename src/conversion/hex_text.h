// Hex digits of a pattern, and their byte pairs in memory order: the same for every format,
// only the count of digits differs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/pattern.h"

namespace conversion::detail {

// The pattern as `digits` upper-case hex digits, most significant first, zero-padded.
std::string HexText(Pattern pattern, int digits);

// Exactly `digits` characters, each 0-9, A-F or a-f -> the pattern; nullopt otherwise.
std::optional<Pattern> ParseHex(std::string_view text, int digits);

// Hex digits -> their byte pairs last pair first, optionally with one space between pairs;
// an empty text unless the text has exactly `digits` characters.
std::string BytesInMemoryOrder(std::string_view hex, int digits, bool spaced);

// A memory dump without its spaces, when exactly `digits` characters remain, -> its byte pairs
// turned back; any other text comes back unchanged.
std::string HexFromMemoryOrder(std::string_view text, int digits);

}  // namespace conversion::detail
