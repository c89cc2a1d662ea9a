#include "conversion/pattern.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace conversion::detail {
namespace {

// What was dropped by a right shift, against half a unit of the last kept bit.
enum class Dropped { Nothing, BelowHalf, Half, AboveHalf };

// Works on any unsigned integer: 64 bits are enough for the formats up to binary64, whose
// rounding is then the faster.
template <typename Uint>
Uint ShiftRight(Uint value, int shift, Dropped *dropped) {
    constexpr int kBits = sizeof(Uint) * 8;
    if (shift <= 0) {
        *dropped = Dropped::Nothing;
        return value;
    }
    if (shift > kBits) {  // value < 2^kBits is then less than half a unit
        *dropped = value == 0 ? Dropped::Nothing : Dropped::BelowHalf;
        return 0;
    }
    const Uint kept = shift == kBits ? 0 : value >> shift;
    const Uint rest = shift == kBits ? value : value & ((Uint{1} << shift) - 1);
    const Uint half = Uint{1} << (shift - 1);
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

namespace {

int WidthOf(Pattern value) { return BitWidth(value); }
int WidthOf(uint64_t value) { return static_cast<int>(std::bit_width(value)); }

// What rounding asks of a layout, worked out once per format at compile time: keystrokes and
// dumps of the narrow formats round a value each, and the derivations cost more than the rest.
struct RoundingFacts {
    Layout layout;
    int topExponent;  // the largest exponent field's, all ones included
    Pattern largestOrdinal;
    Pattern signMask;
};

constexpr std::array<RoundingFacts, kFormats.size()> kRoundingFacts = [] {
    std::array<RoundingFacts, kFormats.size()> facts{};
    for (size_t i = 0; i < kFormats.size(); ++i) {
        const Layout layout = LayoutOf(static_cast<Format>(i));
        facts[i] = {layout, layout.AllOnesField() - layout.bias, layout.LargestFiniteOrdinal(),
                    layout.SignMask()};
    }
    return facts;
}();

// Rounding works on ordinals: the value's ordinal rounded toward zero, then one more when the
// dropped part is above half, or half and the ordinal odd. Since neighbouring values have
// neighbouring ordinals (and codes), a carry into the exponent needs no care, and a tie goes to
// the code ending in 0, also in E8M0 where the code is the exponent alone.
template <typename Uint, typename Signed>
Rounded EncodeIn(bool negative, Uint significand, int exponent, Format format) {
    const RoundingFacts &facts = kRoundingFacts[static_cast<size_t>(format)];
    const Layout &layout = facts.layout;
    Rounded result;
    if (negative && !layout.signBit) return result;  // E8M0 has no negative values
    if (significand == 0) {
        if (layout.firstNormalField == 0) return result;  // no zero either
        result.pattern = ZeroPattern(negative, layout);
        return result;
    }
    // The value lies in [2^top, 2^(top+1)); beyond the top field's range no rounding helps.
    const int top = WidthOf(significand) - 1 + exponent;
    if (top > facts.topExponent) return result;

    // Below the normal range the unit stays that of the smallest normal's last bit.
    const int scale = std::max(top, layout.MinExponent());
    const int unit = scale - layout.fractionBits;
    Dropped dropped = Dropped::Nothing;
    const Uint kept = unit >= exponent ? ShiftRight(significand, unit - exponent, &dropped)
                                       : significand << (exponent - unit);
    // kept < 2^(fractionBits+1); below the normal range it lacks the leading 1, and in a format
    // without subnormals it may be 0, one below the smallest value's ordinal.
    // The sum is formed unsigned: at the top of binary128's range it passes 2^127, where the
    // value is beyond the largest finite one before any rounding.
    const Uint leadingOne = Uint{1} << layout.fractionBits;
    const Uint truncatedPlusOne = (Uint(scale + layout.bias) << layout.fractionBits) + kept;
    const auto largest = static_cast<Uint>(facts.largestOrdinal);
    if (truncatedPlusOne > largest + leadingOne) return result;
    Signed ordinal = Signed(truncatedPlusOne) - Signed(leadingOne);
    result.tie = dropped == Dropped::Half;
    if (dropped == Dropped::AboveHalf || (dropped == Dropped::Half && (ordinal & 1) != 0))
        ++ordinal;
    if (ordinal < 0) ordinal = 0;  // no zero: the smallest value is the nearest
    if (static_cast<Uint>(ordinal) > largest) return result;
    if (ordinal == 0 && layout.firstNormalField != 0) {
        result.pattern = ZeroPattern(negative, layout);
        return result;
    }
    // Without a stored integer bit the magnitude is the ordinal itself.
    const auto ordinalPattern = static_cast<Pattern>(ordinal);
    const Pattern magnitude =
        layout.explicitIntegerBit ? layout.MagnitudeOf(ordinalPattern) : ordinalPattern;
    result.pattern = (negative ? facts.signMask : 0) | magnitude;
    return result;
}

}  // namespace

Rounded Encode(bool negative, Pattern significand, int exponent, Format format) {
    return EncodeIn<Pattern, __int128>(negative, significand, exponent, format);
}

Rounded EncodeNarrow(bool negative, uint64_t significand, int exponent, Format format) {
    return EncodeIn<uint64_t, int64_t>(negative, significand, exponent, format);
}

namespace {

// The constants of the common case, per format: a value in the format's normal range. Cutting
// the binary64 bits down to the format's fraction width gives the ordinal, less the difference
// of the two biases; rounding up carries into the exponent by itself. Below the normal range
// the significand is cut further, to the subnormals' fixed unit.
struct NormalRounding {
    bool applies;  // a format whose patterns have at most 64 bits, fraction narrower than 52
    bool signBit;
    bool subnormals;  // all but E8M0
    int minExponent, topExponent, shift;
    uint64_t biasDifference, largestOrdinal, signMask;
};

constexpr std::array<NormalRounding, kFormats.size()> kNormalRounding = [] {
    std::array<NormalRounding, kFormats.size()> table{};
    for (size_t i = 0; i < kFormats.size(); ++i) {
        const RoundingFacts &facts = kRoundingFacts[i];
        const Layout &layout = facts.layout;
        const bool applies = layout.fractionBits < 52 && layout.SignShift() < 64;
        if (!applies) continue;
        table[i] = {applies,
                    layout.signBit,
                    layout.firstNormalField == 1,
                    layout.MinExponent(),
                    facts.topExponent,
                    52 - layout.fractionBits,
                    uint64_t(1023 - layout.bias) << layout.fractionBits,
                    static_cast<uint64_t>(facts.largestOrdinal),
                    static_cast<uint64_t>(facts.signMask)};
    }
    return table;
}();

// A normal binary64 value below the format's normal range, into its subnormals (or up to its
// smallest normal); undecided for ties, for zeros (whose sign the general path knows) and far
// below the smallest subnormal.
NarrowRounding RoundIntoSubnormals(uint64_t bits, int exponent, const NormalRounding &r) {
    const int shift = r.shift + (r.minExponent - exponent);
    if (!r.subnormals || shift > 62 || (bits >> 52 & 0x7FF) == 0)
        return {NarrowRounding::Undecided, 0};
    const uint64_t significand = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    const uint64_t rest = significand & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    const uint64_t ordinal = (significand >> shift) + (rest > half ? 1 : 0);
    if (rest == half || ordinal == 0) return {NarrowRounding::Undecided, 0};
    return {NarrowRounding::Code, ((bits >> 63) != 0 ? r.signMask : 0) | ordinal};
}

}  // namespace

NarrowRounding RoundNormalBinary64(uint64_t bits, Format format) {
    const NormalRounding &r = kNormalRounding[static_cast<size_t>(format)];
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    if (!r.applies || exponent > r.topExponent || (negative && !r.signBit))
        return {NarrowRounding::Undecided, 0};
    if (exponent < r.minExponent) return RoundIntoSubnormals(bits, exponent, r);
    const uint64_t magnitude = bits & ~(uint64_t{1} << 63);
    const uint64_t rest = magnitude & ((uint64_t{1} << r.shift) - 1);
    const uint64_t half = uint64_t{1} << (r.shift - 1);
    if (rest == half) return {NarrowRounding::Undecided, 0};
    const uint64_t ordinal = (magnitude >> r.shift) - r.biasDifference + (rest > half ? 1 : 0);
    if (ordinal > r.largestOrdinal) return {NarrowRounding::TooLarge, 0};
    return {NarrowRounding::Code, (negative ? r.signMask : 0) | ordinal};
}

Rounded RoundBinary64(double value, Format format) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    // Subnormal binary64 values share the smallest normal exponent, without the leading 1.
    const uint64_t significand = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
    const int exponent = (biased == 0 ? 1 : biased) - 1023 - 52;
    return EncodeNarrow(negative, significand, exponent, format);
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
