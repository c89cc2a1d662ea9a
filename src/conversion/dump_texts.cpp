// Writing a pattern as code and dumps want it: the texts of the copy-as commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/dump.h"
#include "conversion/hex_digit.h"

namespace conversion {
namespace {

// The pattern's bytes, most significant first; nullopt unless it is the format's hex digits.
std::optional<std::vector<uint8_t>> BytesOf(std::string_view hex, Format format) {
    if (hex.size() != static_cast<size_t>(HexDigits(format))) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

// How a copy-as text writes the bytes: "{" + "0x" "00" + ", " ... + "}".
struct ByteStyle {
    std::string_view open;
    std::string_view prefix;  // before each byte
    std::string_view digits;  // upper or lower case
    std::string_view separator;
    std::string_view close;
};

constexpr std::string_view kUpperDigits = "0123456789ABCDEF";
constexpr std::string_view kLowerDigits = "0123456789abcdef";

template <typename Iterator>
std::string Written(Iterator first, Iterator last, const ByteStyle &style) {
    std::string text(style.open);
    for (Iterator byte = first; byte != last; ++byte) {
        if (byte != first) text += style.separator;
        text += style.prefix;
        text += style.digits[*byte >> 4];
        text += style.digits[*byte & 0xF];
    }
    text += style.close;
    return text;
}

// The pattern's bytes in memory order (least significant first) or as written (most
// significant first), in the given style; nullopt when hex is not a pattern of the format.
std::optional<std::string> Written(std::string_view hex, Format format, bool memoryOrder,
                                   const ByteStyle &style) {
    const auto bytes = BytesOf(hex, format);
    if (!bytes) return std::nullopt;
    return memoryOrder ? Written(bytes->rbegin(), bytes->rend(), style)
                       : Written(bytes->begin(), bytes->end(), style);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point, optional exponent with digits: a finite decimal.
// Tells whether the text already reads as floating (a point or an exponent).
std::optional<bool> FloatingShape(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.')
            point = true;
        else
            ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i == text.size()) return point;
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t exponentBegin = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponentBegin || i != text.size()) return std::nullopt;
    return true;
}

}  // namespace

std::optional<std::string> HexNumberText(std::string_view hex, Format format) {
    return Written(hex, format, false, {"0x", "", kUpperDigits, "", ""});
}

std::optional<std::string> MemoryOrderText(std::string_view hex, Format format) {
    return Written(hex, format, true, {"", "", kUpperDigits, " ", ""});
}

std::optional<std::string> BigEndianText(std::string_view hex, Format format) {
    return Written(hex, format, false, {"", "", kUpperDigits, " ", ""});
}

std::optional<std::string> CArrayText(std::string_view hex, Format format) {
    return Written(hex, format, true, {"{", "0x", kLowerDigits, ", ", "}"});
}

std::optional<std::string> PythonBytesText(std::string_view hex, Format format) {
    return Written(hex, format, true, {"b'", "\\x", kLowerDigits, "", "'"});
}

std::optional<std::string> CLiteralText(std::string_view decimal, Format format) {
    if (!HasCLiteral(format)) return std::nullopt;
    const auto floating = FloatingShape(decimal);
    if (!floating) return std::nullopt;
    std::string literal(decimal);
    if (!*floating) literal += ".0";  // "1f" and "1" would not be floating literals
    literal += LiteralSuffix(format);
    return literal;
}

}  // namespace conversion
