// The decimal field's "%f" form: six decimals or nineteen significant digits, whichever is
// coarser, rounded once from the exact binary value with ties to even; at most 40 digits, then
// exponential form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/pattern.h"

namespace conversion::detail {

// Room for the longest text: "-1.189731495357231765000000000000000000000e+4932".
inline constexpr size_t kFixedFormCapacity = 64;

// A finite value significand * 2^exponent (a significand of up to 128 bits, any exponent: the
// finite values of every format), written at `out`; returns the end of the text. Exact integer
// arithmetic where the value allows it, the standard library for other binary64 values, GNU
// MPFR for the rest.
char *WriteFinite(bool negative, Pattern significand, int exponent, char *out);

// Exactly `digits` decimal digits of `value` (below 10^digits), leading zeros included; two
// digits per division.
char *WriteDigits(uint64_t value, int digits, char *out);

}  // namespace conversion::detail
