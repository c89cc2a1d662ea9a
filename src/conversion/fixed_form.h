// The decimal field's "%f" form: six decimals or nineteen significant digits, whichever is
// coarser, rounded once from the exact binary value with ties to even; at most 40 digits, then
// exponential form.
#pragma once

#include <string>

#include "conversion/pattern.h"

namespace conversion::detail {

// A finite binary64 value (every binary16, bfloat16 and binary32 value is one, exactly).
std::string FormatFinite(double value);

// A finite value of up to 128 significand bits and any exponent (x87 extended, binary128).
std::string FormatFinite(bool negative, Pattern significand, int exponent);

}  // namespace conversion::detail
