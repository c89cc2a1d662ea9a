// The fast exact path for the decimal texts people type: at most nineteen significant digits
// and a small power of ten, rounded with 128-bit integers instead of GNU MPFR.
#pragma once

#include <optional>

#include "conversion/decimal_text.h"
#include "conversion/format.h"
#include "conversion/pattern.h"

namespace conversion::detail {

// The text's value rounded into the format (nearest, ties to even), when the text is short
// enough for the integer path to be exact; nullopt sends it to the general path.
std::optional<Rounded> RoundShortDecimal(const DecimalParts &parts, Format format);

}  // namespace conversion::detail
