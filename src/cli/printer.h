// One output line per value: the chosen fields separated by tabs, or one JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"

namespace cli {

// What the line says the value was: the text it was read from, or its offset in a dump.
struct Origin {
    std::string_view input;
    std::optional<uint64_t> offset;
};

class Printer {
public:
    Printer(const Options &options, Output &out)
        : options_(options), out_(out), texts_(options.fields.size()) {}

    // Prints the fields of the pattern; false (and nothing printed) when a field has no text
    // for it, with the reason in `reason`.
    bool Value(const Origin &origin, std::string_view hex, std::string &reason);
    // The line of a value that could not be converted: empty, or a JSON object with "error".
    void Failure(const Origin &origin, std::string_view reason);

private:
    std::optional<std::string> FieldText(Field field, std::string_view hex) const;
    void BeginJson(const Origin &origin);

    const Options &options_;
    Output &out_;
    std::vector<std::string> texts_;  // one per field, kept to reuse their storage
};

// Appends a JSON string literal: quotes, escapes, and U+FFFD for bytes that are not UTF-8.
void AppendJsonString(Output &out, std::string_view text);

}  // namespace cli
