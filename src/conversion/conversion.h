// Conversions between the decimal text, the IEEE 754 bit pattern written as hex digits,
// and the bytes of that pattern in x86 memory order. Pure functions: no I/O, no locale,
// no global state (GNU MPFR's exponent range and flags, per thread, are narrowed for a
// conversion and restored before it returns; LargestFiniteText's texts are worked out once).
// Texts are UTF-8 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_order.h"
#include "conversion/format.h"

namespace conversion {

enum class WidthMode { Bits32, Bits64 };

// ---- Reading a number -------------------------------------------------------------------
//
// The texts ReadDecimal takes, in both grammars; blanks (spaces, 0x20 only) may stand before
// and after each of them, and a sign ("+" or "-") before the number:
//   - decimal numbers: digits, the separator, digits, then "E" or "e", a sign and digits
//     ("12.5", "-1E-3", ".5", "5."). Any exponent is read, however long: its value decides, as
//     the same value written out in full would ("1E-5000" is 0 like "0.000…0001" with 4999
//     zeros, "1E5000" and "1E999999999999" are too large); the cost stays that of the text.
//   - the words "INF", "INFINITY" and "NAN" in any case ("inf", "-Infinity", "+NAN"): the
//     format's infinity, or its canonical quiet NaN with that sign;
//   - C99 hex floats, as strtod reads them: "0x" or "0X", hex digits with at most one "."
//     among them, then "p" or "P", a sign and decimal digits for the power of two
//     ("0x1.8p+1" is 3, "-0x1p-126"). As with strtod the power may be left out ("0x1.8" is
//     1.5). The point is always ".", whatever the decimal separator: it is a C text, written
//     as the inspector writes it. The value is rounded once into the format, like any other,
//     also in binary32 (a decimal text reaches binary32 through binary64).
enum class DecimalGrammar {
    // The decimal field's: texts met while typing keep the meaning they always had: "." and
    // "-." read as 0 and -0, "1E" and "1E+" as 1, "0x1p" as 1.
    Typing,
    // The command line's: at least one digit before the exponent, and an exponent marker only
    // with digits after it: "1E", ".", "-.e5", "0x.p1", "0x1p" are not numbers.
    Strict,
};

enum class DecimalFailure {
    None,
    // Typing only: a text that more typing at its end can still make a number ("", "-", " +",
    // "0x", "in", "infin"). The decimal field shows nothing for these.
    Incomplete,
    NotANumber,   // outside the grammar
    TooLarge,     // the value rounds beyond the format's largest finite value
    NoInfinity,   // an infinity's word, in a format without an infinity
    NoNaN,        // a NaN's word, in a format without a NaN
    NotPositive,  // 0, -0 or a negative value, in a format that holds only positive values
};

struct DecimalOptions {
    std::string_view separator = ".";  // the decimal separator of decimal numbers
    DecimalGrammar grammar = DecimalGrammar::Typing;
    // OCP's "satfinite" conversion: a value that rounds beyond the largest finite value, and
    // an infinity's word, give the largest finite value of their sign instead of TooLarge or
    // the infinity (NoInfinity where there is none). NaN's words are not touched.
    bool saturate = false;
};

struct DecimalReading {
    std::string hex;  // HexDigits(format) upper-case hex digits; empty on failure
    DecimalFailure failure = DecimalFailure::None;
    bool Read() const { return failure == DecimalFailure::None; }
};

// A number's text -> the pattern of the nearest value of the format (ties to even), or why
// there is none. Below the normal range come subnormals and zeros of the text's sign.
// Binary32 reads decimal numbers through binary64, as HexFromDecimal always has.
//   "0.1" Binary32 -> "3DCCCCCD"           "-inf" Binary16 -> "FC00"
//   "nan" Binary32 -> "7FC00000"           "-NAN" Binary64 -> "FFF8000000000000"
//   "0x1.8p+1" Binary32 -> "40400000"      "0x1p-149" Binary32 -> "00000001"
//   "1,5" Binary32 with separator "," -> "3FC00000"
//   "65520" Binary16 -> TooLarge           "1E-5000" Binary64 -> "0000000000000000"
//   "1000" E4M3 -> TooLarge; with saturate "7E"     "-inf" Binary16 with saturate -> "FBFF"
//   "1E" Binary32 -> "3F800000" (Typing), NotANumber (Strict)
//   "-" -> Incomplete (Typing), NotANumber (Strict)          "1x" -> NotANumber
DecimalReading ReadDecimal(std::string_view text, Format format,
                           const DecimalOptions &options = {});

// The format's largest finite value, for messages such as "too large for binary16 (largest
// 65504)": its exact digits when they are at most 17 characters, else its shortest decimal
// text (the fewest digits that read back to it) with "E+" before the exponent.
//   Binary16 -> "65504"   Binary32 -> "3.4028235E+38"   X87Extended -> "1.189731495357231765E+4932"
std::string LargestFiniteText(Format format);

// ---- The field conversions ----------------------------------------------------------------

// Decimal text -> 8 or 16 upper-case hex digits of the nearest binary32/binary64 pattern:
// ReadDecimal with the Typing grammar, its failures all one nullopt.
//   "1"   Bits32 -> "3F800000"      "0.1" Bits64 -> "3FB999999999999A"
// nullopt for any text outside the decimal grammar or beyond the mode's range.
std::optional<std::string> HexFromDecimal(std::string_view text, WidthMode mode,
                                          std::string_view decimalSeparator = ".");

// 8 or 16 hex digits -> the value in "%f" form.
//   "3F800000" Bits32 -> "1.000000"   "7F800000" Bits32 -> "+INF"
// nullopt for a wrong length or a character that is not a hex digit.
std::optional<std::string> DecimalFromHex(std::string_view text, WidthMode mode);

// Hex digits -> their byte pairs in memory order (least significant first).
//   "3F800000" Bits32 -> "0000803F", spaced "00 00 80 3F"
std::string BinaryFromHex(std::string_view hex, WidthMode mode, bool spaced);

// A pasted memory dump -> hex digits, most significant byte first.
//   "00 00 80 3F" Bits32 -> "3F800000"; text of any other length comes back unchanged.
std::string ReverseHexBytes(std::string_view text, WidthMode mode);

// The same four conversions for every format. Binary32 and Binary64 give exactly what
// WidthMode::Bits32 and Bits64 give (binary32 is still reached through binary64).

// Decimal text -> HexDigits(format) upper-case hex digits of the nearest pattern: ReadDecimal
// with the Typing grammar, its failures all one nullopt. The other four formats round once,
// straight from the exact decimal value (nearest, ties to even); below the normal range come
// subnormals and signed zeros; x87 results are canonical (integer bit set exactly for normal
// values).
//   "1"   Binary16 -> "3C00"        "0.1" BFloat16  -> "3DCD"
//   "0.1" X87Extended -> "3FFBCCCCCCCCCCCCCCCD"
//   "0.1" Binary128   -> "3FFB999999999999999999999999999A"
// nullopt for any text outside the decimal grammar, or whose value rounds beyond the format's
// largest finite value ("65520" Binary16, "1.2E4932" X87Extended).
std::optional<std::string> HexFromDecimal(std::string_view text, Format format,
                                          std::string_view decimalSeparator = ".");

// HexDigits(format) hex digits -> the value in "%f" form, the same form in every format.
//   "3555" Binary16 -> "0.333252"   "3FFF8000000000000000" X87Extended -> "1.000000"
//   "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF" Binary128
//                    -> "1.189731495357231765000000000000000000000e+4932"
//   "7C00" Binary16 -> "+INF"       "FFFF0000000000000000000000000001" Binary128 -> "-NAN"
// x87 encodings the FPU refuses (pseudo-infinity, pseudo-NaN, unnormals) give "+NAN"/"-NAN" by
// their sign: "3FFF0000000000000000" X87Extended -> "+NAN"; pseudo-denormals show their value.
// nullopt for a wrong length or a character that is not a hex digit.
std::optional<std::string> DecimalFromHex(std::string_view hex, Format format);

// Hex digits -> their ByteCount(format) byte pairs in memory order; empty for another length.
//   "3FFF8000000000000000" X87Extended -> "0000000000000080FF3F",
//                                  spaced "00 00 00 00 00 00 00 80 FF 3F"
std::string BinaryFromHex(std::string_view hex, Format format, bool spaced);

// Removes spaces; a text of exactly HexDigits(format) characters comes back with its byte pairs
// reversed, any other text unchanged.
//   "00 3C" Binary16 -> "3C00"      "00 3C" X87Extended -> "00 3C"
std::string ReverseHexBytes(std::string_view text, Format format);

// The same two in any byte order (byte_order.h); ByteOrder::DCBA gives what the two above give.
// Hex digits -> the pattern's bytes laid out in `order`; empty for another length.
//   "3F800000" Binary32 CDAB -> "00003F80"      ABCD -> "3F800000"      BADC -> "803F0000"
//   "3C00" Binary16 BADC -> "003C" (as DCBA)    X87Extended CDAB: five words, last word first
std::string BinaryFromHex(std::string_view hex, Format format, ByteOrder order, bool spaced);

// The inverse, as ReverseHexBytes: spaces removed, a text of HexDigits(format) characters comes
// back as the pattern, most significant first; any other text unchanged.
//   "00 00 3F 80" Binary32 CDAB -> "3F800000"
std::string ReverseHexBytes(std::string_view text, Format format, ByteOrder order);

}  // namespace conversion
