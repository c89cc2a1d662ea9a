// Bit patterns of every format as binary values and back, read from the format table: the one
// place that knows where sign, exponent, integer bit and fraction sit, and which patterns are
// not finite values.
#pragma once

#include <cstdint>
#include <optional>

#include "conversion/format.h"

namespace conversion::detail {

// Holds the widest pattern (binary128) and every significand with room for rounding.
using Pattern = unsigned __int128;

constexpr Pattern Ones(int bits) { return bits >= 128 ? ~Pattern{0} : (Pattern{1} << bits) - 1; }

// A format's layout, derived from its row in the table. Bits from the bottom: the stored
// significand (fraction, below it on x87 the explicit integer bit on top), the biased exponent,
// the sign (where there is one).
struct Layout {
    int fractionBits;
    int storedBits;  // fraction bits, plus the integer bit where it is stored
    int exponentBits;
    int bias;
    int firstNormalField;  // 1, or 0 in a format without zero and subnormals (E8M0)
    bool explicitIntegerBit;
    bool signBit;
    Specials specials;

    constexpr int SignShift() const { return storedBits + exponentBits; }
    constexpr int MinExponent() const { return firstNormalField - bias; }  // smallest normal's
    constexpr Pattern SignMask() const { return signBit ? Pattern{1} << SignShift() : 0; }
    constexpr Pattern MagnitudeMask() const { return Ones(SignShift()); }
    constexpr int AllOnesField() const { return (1 << exponentBits) - 1; }
    constexpr Pattern FractionMask() const { return Ones(fractionBits); }

    // A magnitude's place among all magnitudes: exponent field and fraction, integer bit left
    // out. Consecutive ordinals are neighbouring values, in every format: the step from the
    // largest subnormal to the smallest normal is one.
    constexpr Pattern OrdinalOf(Pattern pattern) const {
        const Pattern field = (pattern >> storedBits) & Ones(exponentBits);
        return field << fractionBits | (pattern & FractionMask());
    }
    // The ordinal's magnitude pattern; x87's integer bit set exactly for normal values.
    constexpr Pattern MagnitudeOf(Pattern ordinal) const {
        const Pattern field = ordinal >> fractionBits;
        const Pattern integerBit =
            explicitIntegerBit && field != 0 ? Pattern{1} << fractionBits : Pattern{0};
        return field << storedBits | integerBit | (ordinal & FractionMask());
    }
    // The largest finite magnitude's ordinal: below the infinity, below the all-ones NaN, or
    // the all-ones pattern itself where that is a value.
    constexpr Pattern LargestFiniteOrdinal() const {
        const Pattern allOnes = OrdinalOf(MagnitudeMask());
        switch (specials) {
            case Specials::Ieee:
                return (Pattern(AllOnesField()) << fractionBits) - 1;
            case Specials::NanAllOnes:
                return allOnes - 1;
            case Specials::NanNegativeZero:
            case Specials::None:
                break;
        }
        return allOnes;
    }
};

constexpr Layout LayoutOf(Format format) {
    const FormatFacts &facts = Facts(format);
    return {facts.fractionBits,    facts.fractionBits + (facts.explicitIntegerBit ? 1 : 0),
            facts.exponentBits,    facts.bias,
            facts.hasZero ? 1 : 0, facts.explicitIntegerBit,
            facts.signBit,         facts.specials};
}

// What a pattern means. A finite value is significand * 2^exponent, exactly.
struct BinaryValue {
    enum class Kind { Finite, Infinity, NaN };
    Kind kind = Kind::Finite;
    bool negative = false;
    Pattern significand = 0;
    int exponent = 0;
};

// Pattern -> value. x87 encodings the FPU does not take as numbers (pseudo-infinity, pseudo-NaN,
// unnormals) are NaNs; pseudo-denormals keep their value. Bits above CodeBits(format) are
// ignored.
BinaryValue Decode(Pattern pattern, Format format);

// The result of rounding a value into a format: the pattern, or nullopt when the value rounds
// beyond the largest finite one (or is negative in a format without sign). `tie` tells that
// the value lay exactly halfway between two neighbours of the format.
struct Rounded {
    std::optional<Pattern> pattern;
    bool tie = false;
};

// significand * 2^exponent -> the nearest value of the format; a tie goes to the code whose
// last bit is 0 (IEEE's ties to even, and for E8M0, whose codes are exponents, the even
// exponent). Below the normal range come subnormals and a zero of the value's sign (+0 where
// there is no negative zero); in a format without zero, every positive value below the smallest
// rounds to it. x87 results are canonical: the integer bit is set exactly for normal values.
// The significand may have up to 127 bits; zero is a zero of the sign.
Rounded Encode(bool negative, Pattern significand, int exponent, Format format);
// The same on 64-bit integers, for the formats whose patterns have at most 64 bits (all but x87
// and binary128) and significands of at most 53 bits: about twice as fast.
Rounded EncodeNarrow(bool negative, uint64_t significand, int exponent, Format format);
// A finite binary64 value rounded into a format whose patterns have at most 64 bits, as Encode
// rounds it.
Rounded RoundBinary64(double value, Format format);

// The same for the common case alone, kept small for the decimal field's and the command line's
// fast path: a normal binary64 pattern whose value lies in the format's range (its normals and
// subnormals, not rounding to zero) and is no tie. Undecided for every other value:
// RoundBinary64 decides those.
struct NarrowRounding {
    enum Outcome : uint8_t { Code, TooLarge, Undecided } outcome;
    uint64_t code;
};
NarrowRounding RoundNormalBinary64(uint64_t bits, Format format);

// The patterns the number words stand for: the infinity, and the canonical quiet NaN (the top
// fraction bit alone set, as hardware makes it), with the given sign. nullopt in a format
// without such a pattern. Formats with one NaN code give it whatever the sign: E4M3 7F/FF by
// the sign, the FNUZ formats 80, E8M0 FF.
//   Binary32: infinity 7F800000, NaN 7FC00000; X87Extended: 7FFF8000000000000000 and
//   7FFFC000000000000000 (the integer bit set, as the FPU takes them)
std::optional<Pattern> InfinityPattern(Format format, bool negative);
std::optional<Pattern> QuietNaNPattern(Format format, bool negative);

// Whether the format holds negative values (a sign bit): all but E8M0.
constexpr bool HoldsNegatives(Format format) { return Facts(format).signBit; }

// The largest finite value: Binary16 7BFF, X87Extended 7FFEFFFFFFFFFFFFFFFF.
Pattern LargestFinitePattern(Format format);
// The largest finite value of the sign (E8M0 has none but positive): Binary16 true -> FBFF,
// E4M3 true -> FE. What a saturating conversion gives for values beyond the format's range.
Pattern LargestFinitePattern(Format format, bool negative);

// Bits of a non-zero value: 1 for 1, 128 for the top bit set.
int BitWidth(Pattern value);

// value / 2^shift rounded to the nearest integer, ties to even; any shift >= 0.
Pattern ShiftRightRoundingToEven(Pattern value, int shift, bool *tie = nullptr);

}  // namespace conversion::detail
