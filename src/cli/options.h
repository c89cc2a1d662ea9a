// The command line, read once before any value is converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/input.h"
#include "conversion/format.h"

namespace cli {

enum class Field { Decimal, Hex, Bytes, Exact, Shortest, Class };

struct Options {
    conversion::Format format = conversion::Format::Binary32;
    InputForm form = InputForm::Automatic;
    std::vector<Field> fields{Field::Decimal, Field::Hex, Field::Bytes};
    bool json = false;
    bool spaced = false;                  // bytes as "00 00 80 3F" rather than "0000803F"
    std::optional<std::string> dumpPath;  // "-" is standard input
    bool bigEndian = false;
    uint64_t skip = 0;                // bytes of the dump passed over
    std::optional<uint64_t> count;    // bytes of the dump read at most
    std::vector<std::string> values;  // none: the values come from standard input
};

struct CommandLine {
    enum class Action { Convert, Help, Version, UsageError } action = Action::Convert;
    Options options;
    std::string errorWhat, errorWhy;  // for UsageError: "--format", "'f99' is not a format"
};

CommandLine ParseCommandLine(int argc, const char *const argv[]);

std::string_view FieldName(Field field);

// The text of --help.
std::string_view HelpText();

}  // namespace cli
