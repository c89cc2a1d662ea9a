// C99 hex-float texts ("0x1.8p+1"), as strtod reads them: split into their parts, and their
// exact value rounded into a format.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/pattern.h"

namespace conversion::detail {

// The parts of a hex float. The views point into the text.
struct HexFloatParts {
    std::string_view integerDigits;   // hex digits before the point
    std::string_view fractionDigits;  // hex digits after it
    int64_t exponent = 0;             // the power of two, within +-kExponentCeiling
};

// A text after its leading blanks and sign: "0x" or "0X", hex digits with at most one "." among
// them (at least one digit), optionally "p" or "P", a sign and decimal digits, then blanks.
// The Typing grammar also takes a "p" without digits ("0x1p", "0x1p-" read as 0x1).
// nullopt for any other text.
std::optional<HexFloatParts> SplitHexFloat(std::string_view text, DecimalGrammar grammar);

// True when every digit is 0 (the value is a zero of the text's sign).
bool IsZero(const HexFloatParts &parts);

// The exact value rounded once into the format (nearest, ties to even), with subnormals and
// a zero of the sign below the normal range; no pattern beyond the largest finite value.
Rounded RoundHexFloat(const HexFloatParts &parts, bool negative, Format format);

}  // namespace conversion::detail
