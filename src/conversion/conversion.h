// Conversions between the decimal text, the IEEE 754 bit pattern written as hex digits,
// and the bytes of that pattern in x86 memory order. Pure functions: no I/O, no locale,
// no global state (GNU MPFR's exponent range and flags, per thread, are narrowed for a
// conversion and restored before it returns). Texts are UTF-8 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_order.h"
#include "conversion/format.h"

namespace conversion {

enum class WidthMode { Bits32, Bits64 };

// Decimal text -> 8 or 16 upper-case hex digits of the nearest binary32/binary64 pattern.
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

// Decimal text -> HexDigits(format) upper-case hex digits of the nearest pattern. The other
// four formats round once, straight from the exact decimal value (nearest, ties to even);
// below the normal range come subnormals and signed zeros; x87 results are canonical (integer
// bit set exactly for normal values).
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
