// A bit pattern read as integers: the whole pattern unsigned and signed, and its 16-bit words
// as a Modbus register table shows them. Pure functions; patterns come in as the hex field
// holds them (HexDigits(format) hex digits, most significant first, either case) and any other
// text gives nullopt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_order.h"
#include "conversion/format.h"

namespace conversion {

// The pattern as an unsigned decimal, and as a two's-complement signed one.
//   "3F800000" Binary32 -> "1065353216", "1065353216"
//   "BF800000" Binary32 -> "3212836864", "-1082130432"
std::optional<std::string> UnsignedText(std::string_view hex, Format format);
std::optional<std::string> SignedText(std::string_view hex, Format format);

// The pattern's 16-bit words as unsigned decimals separated by spaces, in the order's word
// order: most significant word first for ABCD and BADC, least significant first for DCBA and
// CDAB (the order within a word does not change a register's value).
//   "3F800000" Binary32 ABCD -> "16256 0"       CDAB -> "0 16256"
// A format of one byte has no words: its byte's value.
std::optional<std::string> RegistersText(std::string_view hex, Format format, ByteOrder order);

}  // namespace conversion
