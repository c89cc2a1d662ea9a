// Texts from the input, shown in messages and JSON without harm to the terminal or the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
size_t Utf8SequenceLength(std::string_view text);

// What a message says a value was: the text in double quotes, and the line of standard input it
// came from (0: none). At most about 60 characters are quoted: a longer text shows its first and
// last 28 around "…" and its length. Control characters, bytes that are not UTF-8, the quote and
// the backslash are escaped ("\x1B", "\x00", "\"", "\\"), so the quote always closes and nothing
// reaches the terminal raw.
//   "abc", 2                -> "\"abc\" (line 2)"
//   100 'x's then "\x1B", 0 -> "\"xxx…xx\\x1B\" (101 bytes)"
std::string MessageSubject(std::string_view text, uint64_t lineNumber);

}  // namespace cli
