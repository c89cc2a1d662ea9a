// One VALUE, as given on the command line or on a line of standard input, -> its bit pattern.
#pragma once

#include <string>
#include <string_view>

#include "conversion/format.h"

namespace cli {

enum class InputForm {
    Automatic,  // a decimal text, or a pattern when it starts with 0x
    Hex,        // -x: the pattern's hex digits, most significant first
    Bytes,      // -b: the pattern's bytes in memory order
};

struct Reading {
    std::string hex;     // upper-case digits of the pattern
    std::string reason;  // why there is none; empty when hex holds the pattern
};

//   "1"          Automatic Binary32 -> "3F800000"
//   "0x3f800000" Automatic Binary32 -> "3F800000"
//   "1e39"       Automatic Binary32 -> reason "too large for binary32"
Reading ReadValue(std::string_view text, InputForm form, conversion::Format format);

}  // namespace cli
