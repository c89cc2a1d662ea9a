#include "conversion/pattern.h"

#include <algorithm>
#include <cstdint>

namespace conversion::detail {
namespace {

// What was dropped by a right shift, against half a unit of the last kept bit.
enum class Dropped { Nothing, BelowHalf, Half, AboveHalf };

Pattern ShiftRight(Pattern value, int shift, Dropped *dropped) {
    if (shift <= 0) {
        *dropped = Dropped::Nothing;
        return value;
    }
    if (shift > 128) {  // value < 2^128 is then less than half a unit
        *dropped = value == 0 ? Dropped::Nothing : Dropped::BelowHalf;
        return 0;
    }
    const Pattern kept = shift == 128 ? 0 : value >> shift;
    const Pattern rest = value & Ones(shift);
    const Pattern half = Pattern{1} << (shift - 1);
    *dropped = rest == 0      ? Dropped::Nothing
               : rest < half  ? Dropped::BelowHalf
               : rest == half ? Dropped::Half
                              : Dropped::AboveHalf;
    return kept;
}

Pattern ZeroPattern(bool negative, const Layout &layout) {
    // FNUZ formats have no negative zero: their -0 pattern is the NaN.
    const bool signedZero = negative && layout.specials != Specials::NanNegativeZero;
    return signedZero ? layout.SignMask() : 0;
}

}  // namespace

int BitWidth(Pattern value) {
    const auto high = static_cast<uint64_t>(value >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const auto low = static_cast<uint64_t>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

Pattern ShiftRightRoundingToEven(Pattern value, int shift, bool *tie) {
    Dropped dropped;
    const Pattern kept = ShiftRight(value, shift, &dropped);
    if (tie) *tie = dropped == Dropped::Half;
    const bool up = dropped == Dropped::AboveHalf || (dropped == Dropped::Half && (kept & 1) != 0);
    return kept + (up ? 1 : 0);
}

BinaryValue Decode(Pattern pattern, Format format) {
    const Layout layout = LayoutOf(format);
    BinaryValue value;
    value.negative = (pattern & layout.SignMask()) != 0;
    const Pattern magnitude = pattern & layout.MagnitudeMask();
    const int field = static_cast<int>(magnitude >> layout.storedBits);
    const Pattern fraction = magnitude & layout.FractionMask();
    const bool integerBit = layout.explicitIntegerBit && ((magnitude >> layout.fractionBits) & 1);

    switch (layout.specials) {
        case Specials::Ieee:
            if (field == layout.AllOnesField()) {
                // x87: only an exponent of all ones with the integer bit set is an infinity or a
                // NaN to the FPU; with it clear (pseudo-infinity, pseudo-NaN) the FPU refuses it.
                const bool infinity = fraction == 0 && (!layout.explicitIntegerBit || integerBit);
                value.kind = infinity ? BinaryValue::Kind::Infinity : BinaryValue::Kind::NaN;
                return value;
            }
            break;
        case Specials::NanAllOnes:
            if (magnitude == layout.MagnitudeMask()) value.kind = BinaryValue::Kind::NaN;
            break;
        case Specials::NanNegativeZero:
            if (value.negative && magnitude == 0) value.kind = BinaryValue::Kind::NaN;
            break;
        case Specials::None:
            break;
    }
    if (value.kind != BinaryValue::Kind::Finite) return value;

    if (field < layout.firstNormalField) {
        // Subnormals, and x87 pseudo-denormals whose set integer bit counts at 2^minExponent.
        value.significand = magnitude & Ones(layout.storedBits);
        value.exponent = layout.MinExponent() - layout.fractionBits;
        return value;
    }
    if (layout.explicitIntegerBit && !integerBit) {  // an unnormal
        value.kind = BinaryValue::Kind::NaN;
        return value;
    }
    value.significand = fraction | Pattern{1} << layout.fractionBits;
    value.exponent = field - layout.bias - layout.fractionBits;
    return value;
}

// Rounding works on ordinals: the value's ordinal rounded toward zero, then one more when the
// dropped part is above half, or half and the ordinal odd. Since neighbouring values have
// neighbouring ordinals (and codes), a carry into the exponent needs no care, and a tie goes to
// the code ending in 0, also in E8M0 where the code is the exponent alone.
Rounded Encode(bool negative, Pattern significand, int exponent, Format format) {
    const Layout layout = LayoutOf(format);
    Rounded result;
    if (negative && !layout.signBit) return result;  // E8M0 has no negative values
    if (significand == 0) {
        if (layout.firstNormalField == 0) return result;  // no zero either
        result.pattern = ZeroPattern(negative, layout);
        return result;
    }
    // The value lies in [2^top, 2^(top+1)); beyond the top field's range no rounding helps.
    const int top = BitWidth(significand) - 1 + exponent;
    if (top > layout.AllOnesField() - layout.bias) return result;

    // Below the normal range the unit stays that of the smallest normal's last bit.
    const int scale = std::max(top, layout.MinExponent());
    const int unit = scale - layout.fractionBits;
    Dropped dropped = Dropped::Nothing;
    const Pattern kept = unit >= exponent ? ShiftRight(significand, unit - exponent, &dropped)
                                          : significand << (exponent - unit);
    // kept < 2^(fractionBits+1); below the normal range it lacks the leading 1, and in a format
    // without subnormals it may be 0, one below the smallest value's ordinal.
    // The sum is formed unsigned: at the top of binary128's range it passes 2^127, where the
    // value is beyond the largest finite one before any rounding.
    const Pattern leadingOne = Pattern{1} << layout.fractionBits;
    const Pattern truncatedPlusOne = (Pattern(scale + layout.bias) << layout.fractionBits) + kept;
    if (truncatedPlusOne > layout.LargestFiniteOrdinal() + leadingOne) return result;
    using Signed = __int128;
    Signed ordinal = Signed(truncatedPlusOne) - Signed(leadingOne);
    result.tie = dropped == Dropped::Half;
    if (dropped == Dropped::AboveHalf || (dropped == Dropped::Half && (ordinal & 1) != 0))
        ++ordinal;
    if (ordinal < 0) ordinal = 0;  // no zero: the smallest value is the nearest
    if (static_cast<Pattern>(ordinal) > layout.LargestFiniteOrdinal()) return result;
    if (ordinal == 0 && layout.firstNormalField != 0) {
        result.pattern = ZeroPattern(negative, layout);
        return result;
    }
    result.pattern = (negative ? layout.SignMask() : 0) | layout.MagnitudeOf(ordinal);
    return result;
}

// Only IEEE 754's layout has infinities: an exponent of all ones with a zero fraction.
std::optional<Pattern> InfinityPattern(Format format, bool negative) {
    const Layout layout = LayoutOf(format);
    if (layout.specials != Specials::Ieee) return std::nullopt;
    const Pattern sign = negative ? layout.SignMask() : 0;
    const Pattern integerBit = Pattern{layout.explicitIntegerBit} << layout.fractionBits;
    return sign | Pattern(layout.AllOnesField()) << layout.storedBits | integerBit;
}

std::optional<Pattern> QuietNaNPattern(Format format, bool negative) {
    const Layout layout = LayoutOf(format);
    switch (layout.specials) {
        case Specials::Ieee: {
            const int quietBit = layout.fractionBits - 1;  // the top fraction bit
            return *InfinityPattern(format, negative) | Pattern{1} << quietBit;
        }
        case Specials::NanAllOnes:
            return (negative ? layout.SignMask() : 0) | layout.MagnitudeMask();
        case Specials::NanNegativeZero:
            return layout.SignMask();
        case Specials::None:
            break;
    }
    return std::nullopt;
}

Pattern LargestFinitePattern(Format format) {
    const Layout layout = LayoutOf(format);
    return layout.MagnitudeOf(layout.LargestFiniteOrdinal());
}

Pattern LargestFinitePattern(Format format, bool negative) {
    const Layout layout = LayoutOf(format);
    const Pattern sign = negative && layout.signBit ? layout.SignMask() : 0;
    return sign | LargestFinitePattern(format);
}

}  // namespace conversion::detail
