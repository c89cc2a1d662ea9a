/*
 * Writes a format's code table: each code from 0 becomes zero-padded hex, which AppendLine turns
 * into decimal, exact and class fields.
 */
#include "cli/table.h"

#include <cstdio>
#include <string>

#include "conversion/conversion.h"
#include "conversion/inspect.h"

namespace cli {
namespace {

std::string HexOf(unsigned code, conversion::Format format) {
    char digits[8];
    // Pads to the format's hex digit count: code 5 with two digits gives "05".
    std::snprintf(digits, sizeof digits, "%0*X", conversion::HexDigits(format), code);
    return digits;
}

// Infinities and NaNs have no digits: their exact value is their decimal text ("+INF").
void AppendLine(const std::string &hex, conversion::Format format, Output &out) {
    // A missing decimal becomes an empty field, and that empty text is also the exact column's
    // fallback.
    const std::string decimal = conversion::DecimalFromHex(hex, format).value_or("");
    const auto fields = conversion::BitFieldsFromHex(hex, format);
    out.Append(hex);
    out.Append('\t');
    out.Append(decimal);
    out.Append('\t');
    out.Append(conversion::ExactDecimalFromHex(hex, format).value_or(decimal));
    out.Append('\t');
    // The class field stays empty when the bit fields cannot be read.
    if (fields) out.Append(conversion::ClassName(fields->valueClass));
    out.Append('\n');
}

}  // namespace

int PrintTable(conversion::Format format, Output &out) {
    const unsigned codes = 1u << conversion::CodeBits(format);
    for (unsigned code = 0; code < codes; ++code) AppendLine(HexOf(code, format), format, out);
    return 0;
}

}  // namespace cli
