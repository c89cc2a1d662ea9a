#pragma once

#include <optional>
#include <ostream>
#include <string>

// Prints a missing result as <fail> so that table rows read well in failure messages.
inline std::string Shown(const std::optional<std::string> &result) {
    return result ? *result : std::string("<fail>");
}

// A pattern as `digits` upper-case hex digits, most significant first.
inline std::string HexOfPattern(unsigned __int128 pattern, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, pattern >>= 4)
        text[static_cast<size_t>(i)] = kHex[static_cast<int>(pattern & 0xF)];
    return text;
}
