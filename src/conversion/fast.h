// The decimal, hex and memory-order texts of binary32 and binary64 patterns, written into the
// caller's buffer from a pattern held as an integer: the same texts as DecimalFromHex, the hex
// field and BinaryFromHex, without parsing hex digits or allocating a string. For loops over
// millions of values (the command line's dump and filter modes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/format.h"

namespace conversion::fast {

// Room enough for any text written here ("-1.797693134862315708000000000000000000000e+308" is
// the longest, 47 characters).
inline constexpr size_t kTextCapacity = 64;

// Binary32 and Binary64 have fast paths; the other formats go through conversion.h.
constexpr bool Supported(Format format) {
    return format == Format::Binary32 || format == Format::Binary64;
}

// Each writes at `out` (kTextCapacity bytes) and returns the end of what it wrote. `pattern`
// holds the format's bits in its low bits; `format` must be Supported.
//   WriteDecimal(0x3F800000, Binary32) -> "1.000000"
//   WriteHex(0x3F800000, Binary32) -> "3F800000"
//   WriteBytes(0x3F800000, Binary32, true) -> "00 00 80 3F"
char *WriteDecimal(uint64_t pattern, Format format, char *out);
char *WriteHex(uint64_t pattern, Format format, char *out);
char *WriteBytes(uint64_t pattern, Format format, bool spaced, char *out);

}  // namespace conversion::fast
