#include "conversion/pattern.h"

#include <cstdint>

namespace conversion::detail {
namespace {

constexpr Pattern Ones(int bits) { return bits >= 128 ? ~Pattern{0} : (Pattern{1} << bits) - 1; }

// A format's layout, derived from its row in the table. Bits from the bottom: the stored
// significand (fraction, below it on x87 the explicit integer bit on top), the biased exponent,
// the sign.
struct Layout {
    int storedBits;  // fraction bits, plus the integer bit where it is stored
    int exponentBits;
    int precision;  // significand bits of a normal value, the leading 1 included
    int bias;
    int minExponent;  // of the smallest normal: 2^minExponent
    int maxExponent;  // of the largest finite: just below 2^(maxExponent + 1)
    bool explicitIntegerBit;
};

constexpr Layout LayoutOf(Format format) {
    const FormatFacts &facts = Facts(format);
    const int bias = (1 << (facts.exponentBits - 1)) - 1;
    return {facts.fractionBits + (facts.explicitIntegerBit ? 1 : 0),
            facts.exponentBits,
            facts.fractionBits + 1,
            bias,
            1 - bias,
            bias,
            facts.explicitIntegerBit};
}

}  // namespace

int BitWidth(Pattern value) {
    const auto high = static_cast<uint64_t>(value >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const auto low = static_cast<uint64_t>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

Pattern ShiftRightRoundingToEven(Pattern value, int shift, bool *tie) {
    if (tie) *tie = false;
    if (shift <= 0) return value;
    if (shift > 128) return 0;  // value < 2^128 is then less than half a unit
    const Pattern kept = shift == 128 ? 0 : value >> shift;
    const Pattern rest = value & Ones(shift);
    const Pattern half = Pattern{1} << (shift - 1);
    if (rest == half && tie) *tie = true;
    if (rest > half || (rest == half && (kept & 1) != 0)) return kept + 1;
    return kept;
}

BinaryValue Decode(Pattern pattern, Format format) {
    const Layout layout = LayoutOf(format);
    BinaryValue value;
    value.negative = ((pattern >> (layout.storedBits + layout.exponentBits)) & 1) != 0;
    const int biased = static_cast<int>((pattern >> layout.storedBits) & Ones(layout.exponentBits));
    const Pattern stored = pattern & Ones(layout.storedBits);
    const int fractionBits = layout.precision - 1;
    const Pattern fraction = stored & Ones(fractionBits);
    const bool integerBit = layout.explicitIntegerBit && ((stored >> fractionBits) & 1) != 0;

    if (biased == static_cast<int>(Ones(layout.exponentBits))) {
        // x87: only an exponent of all ones with the integer bit set is an infinity or a NaN
        // to the FPU; with it clear (pseudo-infinity, pseudo-NaN) the FPU refuses the operand.
        const bool infinity = fraction == 0 && (!layout.explicitIntegerBit || integerBit);
        value.kind = infinity ? BinaryValue::Kind::Infinity : BinaryValue::Kind::NaN;
        return value;
    }
    if (biased == 0) {
        // Subnormals, and x87 pseudo-denormals whose set integer bit counts at 2^minExponent.
        value.significand = stored;
        value.exponent = layout.minExponent - fractionBits;
        return value;
    }
    if (layout.explicitIntegerBit && !integerBit) {  // an unnormal
        value.kind = BinaryValue::Kind::NaN;
        return value;
    }
    value.significand = fraction | Pattern{1} << fractionBits;
    value.exponent = biased - layout.bias - fractionBits;
    return value;
}

Rounded Encode(bool negative, Pattern significand, int exponent, Format format) {
    const Layout layout = LayoutOf(format);
    const int fractionBits = layout.precision - 1;
    const Pattern sign = Pattern{negative} << (layout.storedBits + layout.exponentBits);
    Rounded result;
    if (significand == 0) {
        result.pattern = sign;
        return result;
    }
    // The unit of the last kept bit: precision bits below the leading one, but never finer than
    // the subnormals' unit.
    const int top = BitWidth(significand) - 1 + exponent;  // value in [2^top, 2^(top+1))
    const int subnormalUnit = layout.minExponent - fractionBits;
    int unit = top - fractionBits;
    if (unit < subnormalUnit) unit = subnormalUnit;
    Pattern kept = unit >= exponent
                       ? ShiftRightRoundingToEven(significand, unit - exponent, &result.tie)
                       : significand << (exponent - unit);

    // Rounding up may carry into a new leading bit: the value is then a power of two.
    if (BitWidth(kept) > layout.precision) {
        kept >>= 1;
        ++unit;
    }
    if (kept == 0) {
        result.pattern = sign;
        return result;
    }
    const int keptTop = BitWidth(kept) - 1 + unit;
    if (keptTop > layout.maxExponent) return result;  // beyond the largest finite value
    if (keptTop < layout.minExponent) {               // subnormal: exponent field 0
        result.pattern = sign | kept;
        return result;
    }
    const Pattern biased = static_cast<Pattern>(keptTop + layout.bias);
    const Pattern stored = layout.explicitIntegerBit ? kept : kept & Ones(fractionBits);
    result.pattern = sign | biased << layout.storedBits | stored;
    return result;
}

// Every format so far has IEEE 754's layout: an exponent of all ones for the infinities and
// the NaNs. Formats without them answer nullopt here.
std::optional<Pattern> InfinityPattern(Format format, bool negative) {
    const Layout layout = LayoutOf(format);
    const Pattern sign = Pattern{negative} << (layout.storedBits + layout.exponentBits);
    const Pattern integerBit = Pattern{layout.explicitIntegerBit} << (layout.precision - 1);
    return sign | Ones(layout.exponentBits) << layout.storedBits | integerBit;
}

std::optional<Pattern> QuietNaNPattern(Format format, bool negative) {
    const auto infinity = InfinityPattern(format, negative);
    if (!infinity) return std::nullopt;
    const int quietBit = LayoutOf(format).precision - 2;  // the top fraction bit
    return *infinity | Pattern{1} << quietBit;
}

Pattern LargestFinitePattern(Format format) {
    const Layout layout = LayoutOf(format);
    const Pattern largestField = Ones(layout.exponentBits) - 1;
    return largestField << layout.storedBits | Ones(layout.storedBits);
}

}  // namespace conversion::detail
