// Conversions between the decimal text, the IEEE 754 bit pattern written as hex digits,
// and the bytes of that pattern in x86 memory order. Pure functions: no I/O, no locale,
// no global state. Texts are UTF-8 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
//   "1" Binary16 -> "3C00"     "3FFF8000000000000000" X87Extended -> "1.000000"
std::optional<std::string> HexFromDecimal(std::string_view text, Format format,
                                          std::string_view decimalSeparator = ".");
std::optional<std::string> DecimalFromHex(std::string_view hex, Format format);
std::string BinaryFromHex(std::string_view hex, Format format, bool spaced);
// Removes spaces; a text of exactly HexDigits(format) characters comes back with its byte pairs
// reversed, any other text unchanged.
std::string ReverseHexBytes(std::string_view text, Format format);

}  // namespace conversion
