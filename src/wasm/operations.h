// The core's text functions as one table of named operations, each a text in and a text out,
// so that the page reaches every one of them through a single C entry point and learns their
// names from the module itself. The native differential test reads the same table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/format.h"

namespace wasm {

// What an operation gave: a text, nothing (the core's nullopt), or a refusal with its reason.
enum class Status : int32_t { Text = 0, Nothing = -1, Refused = -2 };

struct Result {
    Status status;
    std::string text;  // the text, or the refusal's reason; empty for Nothing
};

// `arg` is the operation's number: for "binaryFromHex" spaced (bit 0) and the byte order's
// index in kByteOrders (the bits above); the byte order's index for "reverseHexBytes",
// "readDump", "dumpReason" and "registers"; the steps of "nextUp" and "nextDown"; the bit of
// "flipBit". The others ignore it.
using Operation = Result (*)(std::string_view input, conversion::Format format, int64_t arg);

struct NamedOperation {
    std::string_view name;
    Operation run;
};

std::span<const NamedOperation> Operations();

// The operation called `name`, or nullptr.
const NamedOperation *FindOperation(std::string_view name);

}  // namespace wasm
