// A pattern pasted into the hex field: the digits as the program's own big-endian copy, a hex
// editor or a register view writes them, most significant byte first. Pure: no I/O, no locale.
#pragma once

#include <string>
#include <string_view>

#include "conversion/format.h"
#include "conversion/reason.h"

namespace conversion {

// What ReadPastedHex made of a text: the digits to put in, or why none go in.
struct PastedHex {
    std::string digits;  // "3F800000": the hex digits as written, separators dropped
    std::string reason;  // "16 hex digits; 32-bit takes 8"; empty when read
    Reason why;          // the same as a value, for the window to word

    bool Read() const { return reason.empty(); }
};

// The hex digits of a pasted text that is to stand beside `keptDigits` characters the field
// keeps (0 when the paste replaces the whole field). Blanks around the text and one leading
// "0x" go; blanks, tabs, colons, dashes, commas and underscores between two digits go:
//   "3F 80 00 00"  "3f:80:00:00"  "0x3F80_0000"  " 3F-80-00-00 "  -> "3F800000" ("3f800000")
//   "3F8" -> "3F8" (fewer digits go in as typed)   "" and "0x" -> ""
// A paste that does not fit is refused whole rather than cut into another pattern; positions
// are 1-based characters of the whole text:
//   "3FF0000000000000" Binary32       -> "16 hex digits; 32-bit takes 8"
//   "ABCDEF" Binary32, 4 digits kept  -> "6 hex digits; 32-bit takes 8 and the field has 4"
//   "3F800000G"                       -> "'G' at position 9 is not a hex digit"
//   "-3F800000"                       -> "'-' at position 1 is not a hex digit"
PastedHex ReadPastedHex(std::string_view text, Format format, int keptDigits = 0);

// Why a hex text typed into the hex field is no pattern, beyond being incomplete: its first
// character that is not a hex digit (ReasonCode::TypedNotHexDigit, the character as its item,
// its 1-based position). ReasonCode::None when every character is one.
//   "XYZ1" -> "'X' is not a hex digit"    "3F8" -> ""    "3F8G" -> "'G' is not a hex digit"
Reason TypedHexReason(std::string_view text, Format format);

}  // namespace conversion
