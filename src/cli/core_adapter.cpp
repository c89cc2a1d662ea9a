#include "cli/core_adapter.h"

#include <algorithm>

#include "conversion/conversion.h"

namespace cli {

using conversion::Format;

bool HasInspector() { return false; }

std::optional<std::string> ExactDecimal(std::string_view, Format) { return std::nullopt; }
std::optional<std::string> ShortestDecimal(std::string_view, Format) { return std::nullopt; }
std::optional<std::string> ClassWord(std::string_view, Format) { return std::nullopt; }

// Until the dump reader is in the core: the paste-reversed rule, spaces removed and exactly the
// format's hex digits; the caller checks that they are hex digits.
BytesReading HexFromMemoryBytes(std::string_view text, Format format) {
    const auto digits = static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
    if (digits != static_cast<size_t>(conversion::HexDigits(format))) {
        return {{},
                std::to_string(digits) + " hex digits; " +
                    std::string(conversion::Facts(format).name) + " takes " +
                    std::to_string(conversion::HexDigits(format))};
    }
    return {conversion::ReverseHexBytes(text, format), {}};
}

}  // namespace cli
