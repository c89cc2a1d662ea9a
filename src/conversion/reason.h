// Why a pasted text gave no pattern, as a value: a code and its numbers and items. The command
// line prints ReasonText (English); the window words the same value in its own language.
#pragma once

#include <cstddef>
#include <string>

#include "conversion/format.h"

namespace conversion {

enum class ReasonCode {
    None,
    ByteCount,             // "9 bytes; 32-bit takes 4" (count; "no bytes" for 0)
    ByteCountPerValue,     // "5 bytes; 32-bit takes 4 per value" (several values)
    DigitCount,            // "7 hex digits; 32-bit takes 8" (count)
    DigitCountBesideKept,  // "6 hex digits; 32-bit takes 8 and the field has 4" (count, kept)
    LiteralNotClosed,      // "the bytes literal has no closing quote"
    QuoteEndsLiteral,      // "the quote at position 5 ends the bytes literal early"
    NotAscii,              // "'é' at position 3 is not an ASCII character"
    NotAllowedInLiteral,   // "'U+0007' at position 3 is not allowed in a bytes literal"
    NeedsTwoHexDigits,     // "'\x4' at position 3 needs two hex digits"
    MoreThan255,           // "'256' at position 2 is more than 255"
    NoClosingBracket,      // "'{' at position 1 has no closing '}'" (other: the bracket)
    FollowsTheList,        // "'x' at position 9 follows the list"
    NoDigits,              // "'0x' at position 1 has no digits"
    NotHexDigit,           // "'G' at position 5 is not a hex digit"
    MoreThanOneByte,       // "'\x3F80' at position 1 is more than one byte"
    OddDigitCount,         // "'3F8' at position 1 has an odd number of hex digits"
    DifferentWidths,       // "numbers of different widths ('0x3F80', '0x00'): byte order unclear"
    NumberAmongBytes,      // "'0x3F80' at position 1 is a number among bytes: byte order unclear"
    CodeAboveLargest,      // "byte 40 is above 3F, the largest FP6 E3M2 code" (item, other)
    TypedNotHexDigit,      // "'X' is not a hex digit" (item: typed into the hex field)
};

struct Reason {
    ReasonCode code = ReasonCode::None;
    Format format = Format::Binary32;  // the format the text was read for
    std::size_t count = 0;             // bytes or hex digits found
    std::size_t kept = 0;              // hex digits the field keeps beside a paste
    std::size_t position = 0;          // 1-based, in characters of the whole text
    std::string item;                  // the item as shown, in quotes: "'G'", "'0x3F80'"
    std::string other;                 // a second item, or the missing bracket ("}")
};

// A reason of the code for the format, every number and item still to be filled in.
Reason MakeReason(ReasonCode code, Format format);

// The reason in English, as the command line prints it; "" for ReasonCode::None.
std::string ReasonText(const Reason &reason);

}  // namespace conversion
