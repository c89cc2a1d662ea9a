// The command line, read once before any value is converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/fields.h"
#include "cli/input.h"
#include "conversion/byte_order.h"
#include "conversion/format.h"

namespace cli {

struct Options {
    conversion::Format format = conversion::Format::Binary32;
    InputForm form = InputForm::Automatic;
    std::vector<Field> fields{Field::Decimal, Field::Hex, Field::Bytes};
    bool json = false;
    bool quiet = false;     // no messages on standard error; the status still says
    bool packed = false;    // --dump of E2M1: two codes a byte, low nibble first
    bool saturate = false;  // beyond the largest finite value: that largest, not a failure
    bool spaced = false;    // bytes as "00 00 80 3F" rather than "0000803F"
    std::vector<std::string> dumpPaths;  // --dump: the files read as raw memory; "-" is stdin
    // --order (--big-endian is ABCD): how the bytes are laid out where they are read (--dump,
    // -b) and written (the bytes field); none is DCBA. Several only with --find, none there is
    // all four.
    std::vector<conversion::ByteOrder> orders;
    std::optional<uint64_t> stride;           // --dump: bytes from one value's start to the next
    uint64_t skip = 0;                        // bytes of the dump passed over
    std::optional<uint64_t> count;            // bytes of the dump read at most
    std::vector<std::string> values;          // none: the values come from standard input
    std::vector<conversion::Format> formats;  // every -f, for --find
    std::optional<std::string> find;          // --find VALUE or --find-hex PATTERN
    bool findHex = false;
    std::optional<conversion::Format> table;  // --table FORMAT: every code, no VALUEs
    std::optional<std::string> within;        // --within TOL
    bool countOnly = false;
    std::vector<std::string> findPaths;  // --find's FILEs; "-" is standard input

    bool Dump() const { return !dumpPaths.empty(); }
    conversion::ByteOrder Order() const {
        return orders.empty() ? conversion::ByteOrder::DCBA : orders.front();
    }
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
