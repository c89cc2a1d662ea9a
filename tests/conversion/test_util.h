#pragma once

#include <optional>
#include <ostream>
#include <string>

// Prints a missing result as <fail> so that table rows read well in failure messages.
inline std::string Shown(const std::optional<std::string> &result) {
    return result ? *result : std::string("<fail>");
}
