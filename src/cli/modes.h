// The three ways of running: VALUEs on the command line, lines of standard input, a dump file.
// Each returns the exit status: 0, or 1 when a value could not be converted or a file read.
#pragma once

#include <string_view>

#include "cli/options.h"
#include "cli/output.h"

namespace cli {

int ConvertArguments(const Options &options, Output &out);
int ConvertStandardInput(const Options &options, Output &out);
int ConvertDump(const Options &options, Output &out);

// "tamsel: <what>: <why>" on standard error, after what is already on standard output.
void ReportError(Output &out, std::string_view what, std::string_view why);

}  // namespace cli
