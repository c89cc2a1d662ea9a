// One output line per value: the chosen fields separated by tabs, or one JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "conversion/fast.h"

namespace cli {

// What the line says the value was: the text it was read from, its offset in a dump or in a
// line of several values, the dump file's name when there are several.
struct Origin {
    std::string_view input;  // a null view when there is none (a dump); "" is an empty line
    std::optional<uint64_t> offset;
    std::string_view file = {};
    // --packed: which code of the byte, 0 the low nibble; the offset shows it as "000003.1".
    std::optional<int> nibble = {};
};

class Printer {
public:
    Printer(const Options &options, Output &out);

    // Prints the fields of the pattern; false (and nothing printed) when it is no code of the
    // format or a field has no text for it, with the reason in `reason`.
    bool Value(const Origin &origin, conversion::fast::Bits pattern, std::string &reason);
    // The same for a pattern given by its bytes as they lie in memory, ByteCount of them.
    bool ValueOfBytes(const Origin &origin, const char *bytes, conversion::ByteOrder order,
                      std::string &reason);
    // The line of a value that could not be converted: empty, or a JSON object with "error".
    void Failure(const Origin &origin, std::string_view reason);

private:
    bool Code(const Origin &origin, conversion::fast::Bits pattern, std::string_view what,
              std::string &reason);
    bool ComputeFields(std::string_view hex, std::string &reason);
    void PrintFast(const Origin &origin, conversion::fast::Bits pattern);
    void Print(const Origin &origin);
    void BeginJson(const Origin &origin);

    const Options &options_;
    Output &out_;
    // Only the decimal, hex and bytes fields: the fast path, the pattern as an integer and the
    // texts written without allocating.
    bool fast_;
    bool usualLine_;   // the fast path for the usual fields: decimal, hex, bytes as in memory
    bool smallCodes_;  // the format's codes fill only the low bits of their byte
    // The fields' fast writers, in order (the fast path only).
    std::vector<char *(*)(conversion::fast::Bits, const Options &, char *)> writers_;
    std::vector<std::string> texts_;       // one per field, kept to reuse their storage
    std::vector<char> fastTexts_;          // for JSON: conversion::fast::kTextCapacity per field
    std::vector<std::string_view> shown_;  // the texts of the value being printed
};

// Appends a JSON string literal: quotes, escapes, and U+FFFD for bytes that are not UTF-8.
void AppendJsonString(Output &out, std::string_view text);

}  // namespace cli
