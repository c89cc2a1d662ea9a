// The command line, read once before any value is converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/fields.h"
#include "cli/input.h"
#include "conversion/format.h"

namespace cli {

struct Options {
    conversion::Format format = conversion::Format::Binary32;
    InputForm form = InputForm::Automatic;
    std::vector<Field> fields{Field::Decimal, Field::Hex, Field::Bytes};
    bool json = false;
    bool quiet = false;                  // no messages on standard error; the status still says
    bool spaced = false;                 // bytes as "00 00 80 3F" rather than "0000803F"
    std::vector<std::string> dumpPaths;  // --dump: the files read as raw memory; "-" is stdin
    bool bigEndian = false;              // --dump and -b: most significant byte first
    std::optional<uint64_t> stride;      // --dump: bytes from one value's start to the next
    uint64_t skip = 0;                   // bytes of the dump passed over
    std::optional<uint64_t> count;       // bytes of the dump read at most
    std::vector<std::string> values;     // none: the values come from standard input

    bool Dump() const { return !dumpPaths.empty(); }
};

struct CommandLine {
    enum class Action { Convert, Help, Version, UsageError } action = Action::Convert;
    Options options;
    std::string errorWhat, errorWhy;  // for UsageError: "--format", "'f99' is not a format"
};

CommandLine ParseCommandLine(int argc, const char *const argv[]);

// The text of --help.
std::string_view HelpText();

}  // namespace cli
