// --table FORMAT: every code of a format of at most 16 bits, one line each.
#pragma once

#include "cli/output.h"
#include "conversion/format.h"

namespace cli {

// Code by code from 0: the hex digits, the "%f" decimal text, the exact value and the class,
// tab-separated. E2M1 gives 16 lines, the FP6 formats 64, the FP8 ones 256, binary16 65536.
//   E4M3 line for 7E: "7E\t448.000000\t448\tnormal"
int PrintTable(conversion::Format format, Output &out);

}  // namespace cli
