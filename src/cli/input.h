// One VALUE, as given on the command line or on a line of standard input, -> its bit pattern.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/fast.h"
#include "conversion/format.h"

namespace cli {

enum class InputForm {
    Automatic,  // a decimal text, or a pattern when it starts with 0x
    Hex,        // -x: the pattern's hex digits, most significant first
    Bytes,      // -b: the pattern's bytes in memory order
};

struct Reading {
    conversion::fast::Bits pattern = 0;
    std::string reason;  // why there is none; empty when the pattern was read
};

// Decimal texts in the strict grammar (at least one digit; an exponent marker only with
// digits), blanks around allowed; a 0x text with "." or "p" is a C99 hex float, any other 0x
// text a pattern.
//   "1"          Automatic Binary32 -> 0x3F800000
//   "0x3f800000" Automatic Binary32 -> 0x3F800000
//   "0x1.8p+1"   Automatic Binary32 -> 0x40400000
//   "1e39"       Automatic Binary32 -> reason "too large for binary32 (largest 3.4028235E+38)"
//   "."  "1e"    Automatic Binary32 -> reason "not a decimal number"
//   "inf"        Automatic E4M3 -> reason "float8_e4m3fn has no infinity"
// Not for InputForm::Bytes: see ReadBytes.
// With `saturate`, a decimal text beyond the largest finite value (or inf) reads as that largest
// value of its sign: "1000" Automatic E4M3 saturate -> 0x7E.
Reading ReadValue(std::string_view text, InputForm form, conversion::Format format,
                  bool saturate = false);

// The bytes of one or more values (-b): a pasted dump, a line of xxd or hexdump -C.
struct BytesReading {
    std::vector<uint8_t> bytes;       // memory order, a whole number of values
    std::optional<uint64_t> address;  // the dump line's address column, when it has one
    std::string reason;               // why there are none; empty when read
};
//   "00 00 80 3F 00 00 00 40" Binary32 -> two values
//   "00 00 80" Binary32 -> reason "3 bytes; binary32 takes 4 per value"
BytesReading ReadBytes(std::string_view text, conversion::Format format);

}  // namespace cli
