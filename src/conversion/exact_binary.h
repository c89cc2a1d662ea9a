// Exact decimal <-> binary conversions for the formats the standard library has no routine for
// (x87 extended, binary128, and the rare binary16/bfloat16 cases binary64 cannot settle), done
// with GNU MPFR.
#pragma once

#include <array>
#include <string_view>

#include "conversion/format.h"
#include "conversion/pattern.h"

namespace conversion::detail {

// A decimal magnitude as CompactMagnitude writes it ("125e2") -> the nearest value of the
// format, ties to even, rounded once from the exact decimal value; subnormals and zeros below
// the normal range, nullopt beyond the largest finite value.
Rounded RoundDecimal(std::string_view compactMagnitude, bool negative, Format format);

// The first nineteen significant decimal digits of significand * 2^exponent (non-zero, at most
// 128 bits), rounded once with ties to even, and the count of integer digits they stand for:
// 1234.5 -> "1234500000000000000", 4.
struct SignificantDigits {
    std::array<char, 19> digits;
    int integerDigits;
};
SignificantDigits NineteenDigits(Pattern significand, int exponent);

}  // namespace conversion::detail
