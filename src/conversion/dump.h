// Dumps in and out: reading the bytes of one value from text pasted out of a terminal, a hex
// editor, a debugger or source code, and writing a pattern the ways code wants it. Pure
// functions: no I/O, no locale, no global state. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/byte_order.h"
#include "conversion/format.h"

namespace conversion {

// What ReadDump made of a text: the value's pattern and bytes, or why it read none.
struct DumpReading {
    std::string hex;             // "3F800000": the hex field's text, most significant first,
                                 // upper case, HexDigits(format) digits; empty when refused
    std::vector<uint8_t> bytes;  // {0x00, 0x00, 0x80, 0x3F}: memory order (or the order read
                                 // in); empty when refused
    std::string reason;          // "9 bytes; 32-bit takes 4"; empty when read

    bool Read() const { return reason.empty(); }
};

// The bytes of one value of `format`, read from a pasted text. Never throws; linear in the
// text's length, so a megabyte of text is refused as fast as it is scanned.
//
// The text's bytes are in memory order (least significant first), as an x86 machine stores
// them and as every dump tool prints them:
//   "00 00 80 3F"  "0000803f"  "00:00:80:3f"  "00-00-80-3F"  "0x00, 0x00, 0x80, 0x3F"
//   "\x00\x00\x80\x3f"  "00h 00h 80h 3Fh"  "$00 $00 $80 $3F"                   -> "3F800000"
//   "{0x00, 0x00, 0x80, 0x3f};"  "unsigned char v[] = {0x00, 0x00, 0x80, 0x3f};"
//   "[0, 0, 128, 63]" (decimal)  "b'\x00\x00\x80?'" (Python)  "'0000803f'"   -> "3F800000"
//   "00000000: 0000 803f                                ...?"           (xxd)
//   "00000000  00 00 80 3f                                       |...?|" (hexdump -C)
//   "000000 00 00 80 3f                                      >...?<"    (od -A x -t x1z)
//   "0x555555558010 <f>:\t0x00\t0x00\t0x80\t0x3f"                        (gdb x/4xb)
//   "0x00AFF8D4  00 00 80 3f  ...?"                       (a debugger's memory window)
// A number written with 0x, $ or an h suffix is a number, most significant digit first:
//   "0x3F800000"  "$3F800000"  "3F800000h"  "$1 = 0x3f800000" (gdb print)  -> "3F800000"
// and a row of such numbers of one width is a row of machine words, each stored least
// significant byte first: gdb's x/2xw "0x...:\t0x00000000\t0x3ff00000" -> "3FF0000000000000".
//
// Blanks and line breaks before and after are ignored, letters may be either case. What is
// not bytes: the address column and the text column of a dump line, the last line of od and
// hexdump that holds only the end offset, a leading "name =" or "$1 =", surrounding quotes.
//
// Choices where a text could mean two things:
// - An item of one digit is a byte: "1 2 3 4" -> "04030201". Items of one or two digits are
//   bytes whatever their prefix; longer bare items are runs of bytes ("0000 803f", as xxd
//   groups them); longer 0x/$/h items are numbers. Numbers among bytes, or numbers of
//   different widths, are refused: their byte order is unclear ("0x3F80 00 00").
// - A dash between items is a separator; one that does not follow an item is a minus sign,
//   which bytes cannot have: "-0x3F800000" and Java's "[-1, 0, 0, 0]" are refused.
// - A number must have exactly whole bytes: "0x3F80000" is refused ("7 hex digits; 32-bit
//   takes 8"), not taken as 03F80000.
// - \x marks one byte: "\x3F800000" is refused, not taken as a number.
// - A bracketed list is decimal when every item is a decimal 0-255 without leading zeros and
//   the list has the format's byte count ("[0, 0, 128, 63]", "{0, 0, 80, 63}" -> 3F500000);
//   otherwise its items are hex ("[00, 00, 80, 3f]" -> 3F800000).
// - A dump line starts with an address: hex digits (4 or more, 0x and ` allowed) ending in a
//   colon or followed by gdb's "<symbol>:", or 6 or more followed by a byte of one or two
//   digits (hexdump -C, od, memory windows; two blanks after an address written with 0x).
//   An address-like line alone ("000004") is bytes.
// - A text column is the part after the first | (hexdump -C) or > (od); on other dump lines
//   it is what follows a gap of two or more blanks when it is no longer than the line's
//   bytes, except that hexdump -C's gap after eight bytes is followed by more bytes.
//
// Refusals, with 1-based character positions:
//   "0000803F" Binary64 -> "4 bytes; 64-bit takes 8"   "" -> "no bytes; 32-bit takes 4"
//   "0000G03F"          -> "'G' at position 5 is not a hex digit"
//   "0x3F80 00 00"      -> "'0x3F80' at position 1 is a number among bytes: byte order unclear"
DumpReading ReadDump(std::string_view text, Format format);

// The same, with the text's bytes laid out in `order` (byte_order.h) rather than in memory
// order; DumpReading::bytes then holds them as the text does. Bytes and runs of bytes are taken
// as they come; a number stands for bytes laid out as that order lays out a value of the
// number's width, so a number as wide as the format is its pattern in every order, and a row of
// 16-bit numbers is a row of registers in the order's word order:
//   "3F 80 00 00" Binary32 ABCD -> "3F800000"     "00 00 3F 80" CDAB -> "3F800000"
//   "0x0000 0x3F80" Binary32 CDAB -> "3F800000"   "0x3F800000" in any order -> "3F800000"
DumpReading ReadDump(std::string_view text, Format format, ByteOrder order);

// The bytes of several values of `format` read from one pasted text, such as a line of xxd or
// hexdump -C (16 bytes: four binary32 values). The text is read as ReadDump reads it, but any
// whole number of values is taken, and the address column of its first dump line is kept.
//   "00000010: 0000 803f 0000 0040  ...?...@" Binary32 -> bytes 00 00 80 3F 00 00 00 40,
//                                                          address 0x10
//   "00 00 80 3F 00" Binary32 -> "5 bytes; 32-bit takes 4 per value"
struct DumpValues {
    std::vector<uint8_t>
        bytes;  // memory order; a multiple of ByteCount(format); empty when refused
    std::optional<uint64_t> address;  // of the first byte, when the text is a dump line
    std::string reason;               // empty when read
};
DumpValues ReadDumpValues(std::string_view text, Format format);

// The format as reasons name it: "16-bit", "bfloat16", "32-bit", "64-bit", "80-bit", "128-bit".
std::string_view ReasonName(Format format);

// The copy-as texts of a pattern, given as the hex field holds it (HexDigits(format) hex
// digits, most significant first, either case); nullopt for any other text.
//   "3F800000" Binary32 ->
//     HexNumberText      "0x3F800000"
//     MemoryOrderText    "00 00 80 3F"
//     BigEndianText      "3F 80 00 00"
//     CArrayText         "{0x00, 0x00, 0x80, 0x3f}"
//     PythonBytesText    "b'\x00\x00\x80\x3f'"
std::optional<std::string> HexNumberText(std::string_view hex, Format format);
std::optional<std::string> MemoryOrderText(std::string_view hex, Format format);
std::optional<std::string> BigEndianText(std::string_view hex, Format format);
std::optional<std::string> CArrayText(std::string_view hex, Format format);
std::optional<std::string> PythonBytesText(std::string_view hex, Format format);

// The suffix of a C/C++ floating literal of the format's type: "f16" (C23/C++23), "bf16"
// (C++23), "f", "" (double), "L" (x87 long double), "f128" (C23/C++23).
std::string_view LiteralSuffix(Format format);

// A decimal text (the shortest one that reads back to the pattern) as a C/C++ literal of the
// format's type. Digits without a point or an exponent get ".0", so that the literal is a
// floating one: "1" Binary32 -> "1.0f", "5E-324" Binary64 -> "5E-324",
// "-0.1" X87Extended -> "-0.1L". nullopt for infinities, NaNs and any text that is not a
// decimal number ("+INF", "-NAN").
std::optional<std::string> CLiteralText(std::string_view decimal, Format format);

}  // namespace conversion
