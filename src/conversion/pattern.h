// Bit patterns of every format as binary values and back, read from the format table: the one
// place that knows where sign, exponent, integer bit and fraction sit.
#pragma once

#include <optional>

#include "conversion/format.h"

namespace conversion::detail {

// Holds the widest pattern (binary128) and every significand with room for rounding.
using Pattern = unsigned __int128;

// What a pattern means. A finite value is significand * 2^exponent, exactly.
struct BinaryValue {
    enum class Kind { Finite, Infinity, NaN };
    Kind kind = Kind::Finite;
    bool negative = false;
    Pattern significand = 0;
    int exponent = 0;
};

// Pattern -> value. x87 encodings the FPU does not take as numbers (pseudo-infinity, pseudo-NaN,
// unnormals) are NaNs; pseudo-denormals keep their value.
BinaryValue Decode(Pattern pattern, Format format);

// The result of rounding a value into a format: the pattern, or nullopt when the value rounds
// beyond the largest finite one. `tie` tells that the value lay exactly halfway between two
// neighbours of the format (the tie went to even).
struct Rounded {
    std::optional<Pattern> pattern;
    bool tie = false;
};

// significand * 2^exponent -> the nearest value of the format (ties to even), with subnormals
// and a signed zero below the normal range. x87 results are canonical: the integer bit is set
// exactly for normal values. The significand may have up to 127 bits.
Rounded Encode(bool negative, Pattern significand, int exponent, Format format);

// The patterns the number words stand for: the infinity, and the canonical quiet NaN (the top
// fraction bit alone set, as hardware makes it), with the given sign. nullopt in a format
// without such a pattern.
//   Binary32: infinity 7F800000, NaN 7FC00000; X87Extended: 7FFF8000000000000000 and
//   7FFFC000000000000000 (the integer bit set, as the FPU takes them)
std::optional<Pattern> InfinityPattern(Format format, bool negative);
std::optional<Pattern> QuietNaNPattern(Format format, bool negative);

// Whether the format holds negative values and negative zero (a sign bit): every format so far.
constexpr bool HoldsNegatives(Format) { return true; }

// The largest finite value: Binary16 7BFF, X87Extended 7FFEFFFFFFFFFFFFFFFF.
Pattern LargestFinitePattern(Format format);

// Bits of a non-zero value: 1 for 1, 128 for the top bit set.
int BitWidth(Pattern value);

// value / 2^shift rounded to the nearest integer, ties to even; any shift >= 0.
Pattern ShiftRightRoundingToEven(Pattern value, int shift, bool *tie = nullptr);

}  // namespace conversion::detail
