/*
 * Forwards to the conversion library's inspector and dump reader, changing only the shape of the
 * results. ClassWord turns the decoded bit fields' class into its name, returning nullopt when the
 * hex does not decode. HexFromMemoryBytes moves the dump reading's hex and reason into a
 * BytesReading without copying the strings.
 */
#include "cli/core_adapter.h"

#include "conversion/dump.h"
#include "conversion/inspect.h"

namespace cli {

using conversion::Format;

std::optional<std::string> ExactDecimal(std::string_view hex, Format format) {
    return conversion::ExactDecimalFromHex(hex, format);
}

std::optional<std::string> ShortestDecimal(std::string_view hex, Format format) {
    return conversion::ShortestDecimalFromHex(hex, format);
}

std::optional<std::string> ClassWord(std::string_view hex, Format format) {
    const auto fields = conversion::BitFieldsFromHex(hex, format);
    if (!fields) return std::nullopt;
    return std::string(conversion::ClassName(fields->valueClass));
}

BytesReading HexFromMemoryBytes(std::string_view text, Format format) {
    conversion::DumpReading reading = conversion::ReadDump(text, format);
    return {std::move(reading.hex), std::move(reading.reason)};
}

}  // namespace cli
