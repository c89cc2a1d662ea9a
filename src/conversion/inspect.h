// What the inspector shows of one bit pattern, for every Format: its class and bit fields, its
// exact and shortest decimal texts, its hex-float text, its neighbours, and for a typed decimal
// text how far the stored value lies from what was typed. Pure functions of their arguments: no
// I/O, no locale, no global state. Patterns come in and go out as hex text, most significant
// digit first (HexDigits(format) digits, either case in, upper case out); every function gives
// nullopt for a hex text of the wrong length or with a character that is not a hex digit.
//
// Infinities and NaNs have no digits: the decimal texts are the decimal field's words "+INF",
// "-INF", "+NAN", "-NAN". The x87 encodings the FPU refuses (pseudo-infinity, pseudo-NaN,
// unnormal) count as NaNs, as in the decimal field; a pseudo-denormal is a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/format.h"

namespace conversion {

enum class ValueClass {
    Zero,
    Subnormal,
    Normal,
    Infinity,
    QuietNaN,       // the top fraction bit set
    SignallingNaN,  // the top fraction bit clear, some other fraction bit set
    // x87 extended only, by its exponent field and explicit integer bit:
    PseudoDenormal,  // field 0, integer bit 1: a value, 1.fraction x 2^-16382
    PseudoInfinity,  // field all ones, integer bit 0, fraction 0: not a number to the FPU
    PseudoNaN,       // field all ones, integer bit 0, fraction not 0: not a number to the FPU
    Unnormal,        // any other field, integer bit 0: not a number to the FPU
    // The formats whose NaN has no quiet bit (E4M3's S.1111.111, the FNUZ formats' 80, E8M0's
    // FF): one kind of NaN.
    NaN,
};

// "zero", "subnormal", "normal", "infinity", "quiet NaN", "signalling NaN", "pseudo-denormal",
// "pseudo-infinity", "pseudo-NaN", "unnormal", "NaN".
std::string_view ClassName(ValueClass valueClass);

// Zero, subnormal, normal and pseudo-denormal: the classes that have digits and neighbours.
bool IsFiniteValue(ValueClass valueClass);

// The pattern split as a panel of bit cells shows it: sign | exponent | (x87: integer bit) |
// fraction, each group a text of '0' and '1', most significant bit first.
//   "3FC00000" Binary32 -> Normal, sign 0, exponent "01111111" (127, unbiased 0),
//                          fraction "10000000000000000000000"
struct BitFields {
    ValueClass valueClass;
    bool negative;             // the sign bit; false in E8M0, which has none
    std::string exponentBits;  // the exponent field
    std::string integerBit;    // x87: "0" or "1"; empty in the formats that do not store it
    std::string fractionBits;  // the stored fraction, without the integer bit
    int biasedExponent;        // the exponent field as an unsigned number
    // The field minus the bias; a field of 0 gives 1 - bias instead, the scale that zeros,
    // subnormals and pseudo-denormals really have (binary32: -126). Infinities and NaNs give
    // the field minus the bias (binary32: 128).
    int unbiasedExponent;
    // Quiet and signalling NaNs: the fraction bits below the quiet bit, upper-case hex with
    // as many digits as those bits need, no prefix ("7FC00001" Binary32 -> "000001", 22 bits
    // in 6 digits). Empty for every other class.
    std::string payload;
};
std::optional<BitFields> BitFieldsFromHex(std::string_view hex, Format format);

// Every digit of the stored value, fixed notation, no rounding, no exponent; no point for an
// integer, no trailing zeros after the point; "-" for a set sign bit, also for zero.
//   "3DCCCCCD" Binary32 -> "0.100000001490116119384765625"
//   "4B800000" Binary32 -> "16777216"       "80000000" Binary32 -> "-0"
std::optional<std::string> ExactDecimalFromHex(std::string_view hex, Format format);

// The decimal text with the fewest significant digits that HexFromDecimal(text, format) turns
// back into the same pattern (binary32 thus through binary64, as the decimal field reads it);
// among the texts with that many digits, the one nearest the stored value, and of two equally
// near, the one with an even last digit. A pseudo-denormal's text reads back as the normal
// pattern with the same value, the only way that value is written.
// The text is written in fixed notation ("0.1", "100", "-0") unless the scientific form (one
// digit, the point and the rest, "E", the exponent with "-" but no "+") is strictly shorter:
//   "3DCCCCCD" Binary32 -> "0.1"       "00000001" Binary32 -> "1E-45"
//   "447A0000" Binary32 -> "1E3"       "15AE43FD" Binary32 -> "7.0385307E-26" (the binary32
//   digits "7.038531E-26" would read back through binary64 as 15AE43FE)
std::optional<std::string> ShortestDecimalFromHex(std::string_view hex, Format format);

// The C99 hex-float text, lower-case digits, as printf's "%a" writes it: the leading digit is
// the integer bit, the fraction is padded on the right to whole hex digits and its trailing
// zeros are dropped (with the point when nothing is left), the exponent is decimal with its
// sign. Subnormals and pseudo-denormals keep the smallest normal exponent (as "%a" does);
// zeros are "0x0p+0".
//   "40400000" Binary32 -> "0x1.8p+1"     "00000001" Binary32 -> "0x0.000002p-126"
//   "3C00" Binary16 -> "0x1p+0"           "8000" Binary16 -> "-0x0p+0"
std::optional<std::string> HexFloatFromHex(std::string_view hex, Format format);
// The same text written at `out` (kHexFloatCapacity bytes) for a pattern held as an integer;
// returns its end.
inline constexpr size_t kHexFloatCapacity = 64;
char *WriteHexFloat(unsigned __int128 pattern, Format format, char *out);

// The pattern `steps` values toward +infinity (Up) or -infinity (Down), where `steps` calls of
// nextafter would land: the largest finite value steps to infinity, both zeros step to the
// smallest subnormal of the direction's sign, the smallest subnormal steps toward zero to the
// zero of its own sign. A longer step stops at the infinity it runs into. nullopt when there is no
// such pattern: a NaN or another x87 encoding that is not a number, +infinity up, -infinity down,
// steps 0. x87 results are canonical (integer bit set exactly when the exponent field is not 0).
//   "3F800000" Binary32 -> Up "3F800001", Down "3F7FFFFF"
//   "7F7FFFFF" Binary32 -> Up "7F800000"       "80000000" Binary32 -> Up "00000001"
std::optional<std::string> NextUpFromHex(std::string_view hex, Format format, uint64_t steps = 1);
std::optional<std::string> NextDownFromHex(std::string_view hex, Format format, uint64_t steps = 1);
// The same neighbours (one step) and class for a pattern held as an integer, without hex text
// between: for loops over millions of patterns (the command line's fields).
std::optional<unsigned __int128> NextUpPattern(unsigned __int128 pattern, Format format);
std::optional<unsigned __int128> NextDownPattern(unsigned __int128 pattern, Format format);
ValueClass ClassOfPattern(unsigned __int128 pattern, Format format);

// The long step of the hex field's Ctrl+Shift+Up and Ctrl+Shift+Down.
inline constexpr uint64_t kLongStep = uint64_t{1} << 16;

// The pattern with one bit inverted; bit 0 is the least significant, CodeBits(format) - 1 the
// sign. nullopt for a bit outside the pattern.
//   "3F800000" Binary32, bit 31 -> "BF800000"
std::optional<std::string> FlipBitOfHex(std::string_view hex, Format format, int bit);

// How the decimal field's text was stored: exact, or off by stored - typed. The difference is
// rounded to 8 significant digits (nearest, ties to even), trailing zeros dropped, always with
// its sign, in the shorter of the fixed and scientific forms above (fixed on a tie).
//   "0.1" Binary32 -> inexact, "+1.4901161E-9"      "0.5" Binary32 -> exact, ""
//   "16777217" Binary32 -> inexact, "-1"             "1E-50" Binary32 -> inexact, "-1E-50"
struct Rounding {
    bool exact;
    std::string difference;  // empty when exact
};
// nullopt when HexFromDecimal(text, format, decimalSeparator) fails.
std::optional<Rounding> RoundingFromDecimal(std::string_view text, Format format,
                                            std::string_view decimalSeparator = ".");

}  // namespace conversion
