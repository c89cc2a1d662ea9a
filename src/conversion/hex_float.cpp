#include "conversion/hex_float.h"

#include "conversion/decimal_text.h"
#include "conversion/hex_digit.h"

namespace conversion::detail {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return HexDigitValue(c) >= 0; }

// Significant hex digits kept exactly: 30 digits are at least 117 bits, more than binary128's
// 113 bits of precision plus the bit that rounds; every digit after them only counts as
// "something non-zero below" (a sticky bit), which is all that rounding to nearest needs.
constexpr int kKeptDigits = 30;

// Powers of two beyond these leave every format: above, the value is too large; below, it is
// less than half of every format's smallest subnormal (binary128's is 2^-16494).
constexpr int64_t kTopBeyondEveryFormat = 20000;
constexpr int64_t kTopBelowEveryFormat = -20000;

}  // namespace

std::optional<HexFloatParts> SplitHexFloat(std::string_view text, DecimalGrammar grammar) {
    if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    HexFloatParts parts;
    size_t i = 2;
    const size_t n = text.size();
    auto skip = [&](auto isWanted) {
        const size_t begin = i;
        while (i < n && isWanted(text[i])) ++i;
        return text.substr(begin, i - begin);
    };

    parts.integerDigits = skip(IsHexDigit);
    if (i < n && text[i] == '.') {
        ++i;
        parts.fractionDigits = skip(IsHexDigit);
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) return std::nullopt;

    if (i < n && (text[i] == 'p' || text[i] == 'P')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        const std::string_view digits = skip(IsDigit);
        if (digits.empty() && grammar == DecimalGrammar::Strict) return std::nullopt;
        const int64_t value = ExponentValue(digits);
        parts.exponent = negative ? -value : value;
    }
    skip([](char c) { return c == ' '; });
    if (i != n) return std::nullopt;
    return parts;
}

bool IsZero(const HexFloatParts &parts) {
    return parts.integerDigits.find_first_not_of('0') == std::string_view::npos &&
           parts.fractionDigits.find_first_not_of('0') == std::string_view::npos;
}

Rounded RoundHexFloat(const HexFloatParts &parts, bool negative, Format format) {
    Pattern significand = 0;
    int kept = 0;
    bool sticky = false;
    // value = (all the digits as one integer) * 16^-(fraction digits) * 2^exponent
    int64_t exponent = parts.exponent - 4 * static_cast<int64_t>(parts.fractionDigits.size());
    const auto take = [&](std::string_view digits) {
        for (char c : digits) {
            const int digit = HexDigitValue(c);
            if (significand == 0 && digit == 0) continue;  // a leading zero
            if (kept < kKeptDigits) {
                significand = significand << 4 | Pattern(digit);
                ++kept;
            } else {
                exponent += 4;  // the kept digits move up one place
                sticky = sticky || digit != 0;
            }
        }
    };
    take(parts.integerDigits);
    take(parts.fractionDigits);
    if (significand == 0) return Encode(negative, 0, 0, format);

    // One more bit below the kept ones holds the sticky bit: it tells a tie from just above.
    significand = significand << 1 | Pattern(sticky);
    exponent -= 1;
    const int64_t top = BitWidth(significand) - 1 + exponent;
    if (top > kTopBeyondEveryFormat) return Rounded{};
    if (top < kTopBelowEveryFormat) return Encode(negative, 0, 0, format);
    return Encode(negative, significand, static_cast<int>(exponent), format);
}

}  // namespace conversion::detail
