// The few core functions this program takes from the inspector (exact and shortest texts, the
// class) and from the dump reader, in the shape the program uses them. This is the one place
// that knows which of them the core has.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/format.h"

namespace cli {

// Every digit of the stored value; the shortest text that reads back to the same pattern; the
// class ("normal", "subnormal", "zero", "infinity", "quiet NaN", "signalling NaN", and the x87
// encodings "pseudo-denormal", "pseudo-infinity", "pseudo-NaN", "unnormal").
// `hex` is a valid pattern of the format.
std::optional<std::string> ExactDecimal(std::string_view hex, conversion::Format format);
std::optional<std::string> ShortestDecimal(std::string_view hex, conversion::Format format);
std::optional<std::string> ClassWord(std::string_view hex, conversion::Format format);

// Memory-order bytes as a person or a tool wrote them ("00 00 80 3F", "0x00, 0x00, 0x80, 0x3f",
// an xxd line, ...) -> the pattern's hex digits, most significant first, or the reason there is
// no pattern ("3 bytes; 32-bit takes 4").
struct BytesReading {
    std::string hex;
    std::string reason;  // empty when hex holds the pattern
};
BytesReading HexFromMemoryBytes(std::string_view text, conversion::Format format);

}  // namespace cli
