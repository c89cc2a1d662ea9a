// The IEEE 754 binary32 and binary64 layouts, named once.
#pragma once

#include <bit>
#include <cstdint>

namespace conversion::ieee {

template <typename Bits, int ExponentBits, int FractionBits>
struct Layout {
    using Pattern = Bits;
    static constexpr int kFractionBits = FractionBits;
    static constexpr Bits kSignMask = Bits{1} << (ExponentBits + FractionBits);
    static constexpr Bits kExponentMask = ((Bits{1} << ExponentBits) - 1) << FractionBits;
    static constexpr Bits kFractionMask = (Bits{1} << FractionBits) - 1;

    static constexpr bool IsNegative(Bits p) { return (p & kSignMask) != 0; }
    // Exponent all ones: infinity when the fraction is zero, a NaN (quiet or signalling) otherwise.
    static constexpr bool IsSpecial(Bits p) { return (p & kExponentMask) == kExponentMask; }
    static constexpr bool IsNaN(Bits p) { return IsSpecial(p) && (p & kFractionMask) != 0; }
};

using Binary32 = Layout<uint32_t, 8, 23>;
using Binary64 = Layout<uint64_t, 11, 52>;

// 2^128 - 2^103: halfway between the largest binary32 (2^128 - 2^104) and 2^128. From here on
// round-to-nearest gives infinity, so such a value does not fit in binary32.
inline constexpr double kBinary32OverflowThreshold = 0x1.ffffffp127;

}  // namespace conversion::ieee
