// The decimal, hex and memory-order texts of a pattern held as an integer, written into the
// caller's buffer: the same texts as DecimalFromHex, the hex field and BinaryFromHex, without
// parsing hex digits or allocating a string. For loops over millions of values (the command
// line's dump and filter modes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "conversion/conversion.h"
#include "conversion/format.h"

namespace conversion::fast {

// Holds the pattern of every format in its low bits.
using Bits = unsigned __int128;

// Room enough for any text written here (the decimal texts of x87 and binary128 are the
// longest: "-1.189731495357231765000000000000000000000e+4932").
inline constexpr size_t kTextCapacity = 64;

// Exactly HexDigits(format) hex digits, either case, holding a pattern of the format (FP6 and
// FP4 codes fill only the low bits of their byte) -> the pattern; nullopt for any other text.
std::optional<Bits> BitsFromHex(std::string_view hex, Format format);

// ReadDecimal's answer with the pattern as an integer: the same pattern or the same failure,
// without hex digits in between (the command line's filter reads millions of lines).
//   "0.1" Binary32 -> 0x3DCCCCCD         "1e39" Binary32 -> TooLarge
struct DecimalPattern {
    Bits pattern = 0;
    DecimalFailure failure = DecimalFailure::None;
};
DecimalPattern ReadDecimal(std::string_view text, Format format,
                           const DecimalOptions &options = {});

// Each writes at `out` (kTextCapacity bytes) and returns the end of what it wrote.
//   WriteDecimal(0x3F800000, Binary32) -> "1.000000"
//   WriteHex(0x3F800000, Binary32) -> "3F800000"
//   WriteBytes(0x3F800000, Binary32, true) -> "00 00 80 3F"
char *WriteDecimal(Bits pattern, Format format, char *out);
char *WriteHex(Bits pattern, Format format, char *out);
char *WriteBytes(Bits pattern, Format format, bool spaced, char *out);

// The command line's usual line in one call: WriteDecimal, WriteHex and WriteBytes (memory
// order, not spaced) with a tab between each.
//   WriteUsualFields(0x3F800000, Binary32) -> "1.000000\t3F800000\t0000803F"
// Writes at most kUsualFieldsCapacity bytes.
inline constexpr size_t kUsualFieldsCapacity = 3 * kTextCapacity;
char *WriteUsualFields(Bits pattern, Format format, char *out);

// ExactDecimalFromHex's text (every digit of the value) of a finite value whose significand
// fits 64 bits, with at most 192 binary places or below 2^128 (every binary32, bfloat16 and
// binary16 value, and binary64 values from about 1.6E-58 to 3.4E+38), and the words of the
// infinities and NaNs: the digits from 64-bit integer arithmetic. nullptr for the others (and
// for x87), which take the general path. Writes at most kExactCapacity bytes.
//   WriteExact(0x3F800001, Binary32) -> "1.00000011920928955078125"
inline constexpr size_t kExactCapacity = 224;
char *WriteExact(Bits pattern, Format format, char *out);
// True when WriteExact writes every value of the format (binary32, bfloat16, binary16 and the
// small formats).
bool WritesEveryExact(Format format);

// The low `digits` (at most 16) lower-case hex digits of `value`: WriteLowerHex(0x28, 6) ->
// "000028", as od -A x writes offsets. Writes 8 bytes at least (the digits' room).
char *WriteLowerHex(uint64_t value, int digits, char *out);

// ShortestDecimalFromHex's text of a binary32 or binary64 pattern through the standard
// library's shortest std::to_chars: the same text, some ten times sooner. nullptr for the other
// formats and for the rare binary32 value whose float text would not read back through
// binary64 (the decimal field's way): the caller then takes the general path.
//   WriteShortest(0x3DCCCCCD, Binary32) -> "0.1"     WriteShortest(0x00000001, Binary32) -> "1E-45"
char *WriteShortest(Bits pattern, Format format, char *out);

}  // namespace conversion::fast
