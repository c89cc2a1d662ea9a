/*
 * Splits a decimal text into sign, integer digits, fraction digits and exponent, and turns those
 * parts into a correctly rounded binary64. SplitDecimal runs first; its DecimalParts hold views
 * into the caller's text, which must outlive them while IsZero, DecimalOrder, CompactMagnitude and
 * ParseBinary64 read them. ParseBinary64 hands std::from_chars the text's own slice when it can, a
 * "."-separated rebuild for other separators, or CompactMagnitude's text for large exponents, and
 * settles zeros and out-of-range results itself.
 */
#include "conversion/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>

namespace conversion::detail {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents below this size go to the library inside the text itself, as they always have;
// larger ones (a value brought back into range by a long run of digits) in the compact text.
constexpr int64_t kLibraryExponentLimit = 5000;

bool HasNonZeroDigit(std::string_view digits) {
    return digits.find_first_not_of('0') != std::string_view::npos;
}

// The text as std::from_chars reads it, with "." as the separator.
std::string NormalisedNumber(const DecimalParts &parts) {
    std::string number;
    number.reserve(parts.integerDigits.size() + parts.fractionDigits.size() + 8);
    number.append(parts.integerDigits).append(".").append(parts.fractionDigits);
    number.append("e").append(std::to_string(parts.exponent));
    return number;
}

}  // namespace

int64_t ExponentValue(std::string_view digits) {
    int64_t value = 0;
    // Clamping at each step keeps value * 10 + 9 far inside int64_t, since the ceiling is 10^15,
    // so no run of digits can overflow.
    for (char c : digits) value = std::min(value * 10 + (c - '0'), kExponentCeiling);
    return value;
}

std::optional<DecimalParts> SplitDecimal(std::string_view text, std::string_view separator,
                                         DecimalGrammar grammar) {
    const bool strict = grammar == DecimalGrammar::Strict;
    DecimalParts parts;
    size_t i = 0;
    const size_t n = text.size();
    auto skipDigits = [&] {
        size_t begin = i;
        while (i < n && IsDigit(text[i])) ++i;
        return text.substr(begin, i - begin);
    };

    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
    const size_t numberBegin = i;
    parts.integerDigits = skipDigits();
    // An empty separator never matches, so the text then has no fraction part.
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        parts.hasSeparator = true;
        i += separator.size();
        parts.fractionDigits = skipDigits();
    }
    const bool hasDigits = !parts.integerDigits.empty() || !parts.fractionDigits.empty();
    // Typing takes "." and "-." (separator, no digits) but not a bare sign; Strict wants a digit
    // on one side or the other, so ".e5" fails there.
    if (strict ? !hasDigits : parts.integerDigits.empty() && !parts.hasSeparator)
        return std::nullopt;
    size_t numberEnd = i;

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        const std::string_view digits = skipDigits();
        // Strict refuses "1E" and "1E+" here; Typing reads them with exponent 0.
        if (strict && digits.empty()) return std::nullopt;
        const int64_t value = ExponentValue(digits);
        parts.exponent = exponentNegative ? -value : value;
        // "1E" and "1E+" mean 1: the library reads no exponent then, so leave it out.
        if (!digits.empty()) numberEnd = i;
    }

    while (i < n && text[i] == ' ') ++i;
    // Anything left after the trailing blanks, as in "1x", refuses the whole text.
    if (i != n) return std::nullopt;
    // The sign and the blanks stay outside this view; ParseBinary64 applies the sign itself.
    parts.numberForLibrary = text.substr(numberBegin, numberEnd - numberBegin);
    return parts;
}

bool IsZero(const DecimalParts &parts) {
    return !HasNonZeroDigit(parts.integerDigits) && !HasNonZeroDigit(parts.fractionDigits);
}

int64_t DecimalOrder(const DecimalParts &parts) {
    // "0012.5" gives 4 - 2 = 2, for 12.5 in [10, 100); "0.005" gives 0 - 2 = -2. Needs a non-zero
    // digit, else firstFraction is npos.
    const size_t firstInteger = parts.integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return static_cast<int64_t>(parts.integerDigits.size() - firstInteger) + parts.exponent;
    const size_t firstFraction = parts.fractionDigits.find_first_not_of('0');
    return parts.exponent - static_cast<int64_t>(firstFraction);
}

std::string CompactMagnitude(const DecimalParts &parts) {
    std::string digits;
    digits.reserve(parts.integerDigits.size() + parts.fractionDigits.size() + 12);
    digits.append(parts.integerDigits).append(parts.fractionDigits);
    // value = digits * 10^(exponent - fraction digits); zeros at the end move into the exponent.
    int64_t exponent = parts.exponent - static_cast<int64_t>(parts.fractionDigits.size());
    // "0012.500e3": digits "0012500", exponent 3 - 3 = 0; two trailing zeros make it 2 and leave
    // "00125", then "125e2". Needs a non-zero digit.
    const size_t last = digits.find_last_not_of('0');
    exponent += static_cast<int64_t>(digits.size() - last - 1);
    digits.resize(last + 1);
    digits.erase(0, digits.find_first_not_of('0'));
    digits.append("e").append(std::to_string(exponent));
    return digits;
}

std::optional<double> ParseBinary64(const DecimalParts &parts, std::string_view separator) {
    const double zero = parts.negative ? -0.0 : 0.0;
    // Zeros return before the library, so the other helpers never see an all-zero mantissa;
    // "0E999999" is a plain zero.
    if (IsZero(parts)) return zero;

    std::string normalised;
    std::string_view number = parts.numberForLibrary;
    if (std::abs(parts.exponent) >= kLibraryExponentLimit) {
        normalised = CompactMagnitude(parts);
        number = normalised;
    } else if (separator != ".") {
        normalised = NormalisedNumber(parts);
        number = normalised;
    }
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(),
                                              magnitude, std::chars_format::general);
    // A non-zero mantissa of order above 0 is at least 1, so out of range means overflow and
    // fails; below, it underflowed to a signed zero.
    if (error == std::errc::result_out_of_range) {
        if (DecimalOrder(parts) > 0) return std::nullopt;
        return zero;
    }
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return parts.negative ? -magnitude : magnitude;
}

}  // namespace conversion::detail
