// The decimal field's grammar, shared by every format: the text split into its parts, and the
// exact decimal value those parts stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion::detail {

// The parts of a decimal text that passed the grammar check. All views point into the text.
struct DecimalParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool hasSeparator = false;
    int exponent = 0;                   // already checked to lie within +-4999
    std::string_view numberForLibrary;  // mantissa and exponent as the library reads them,
                                        // usable only when the separator is "."
};

// Spaces, sign, digits, separator, digits, exponent, spaces. Returns nullopt on any other text.
std::optional<DecimalParts> SplitDecimal(std::string_view text, std::string_view separator);

// True when every digit of the mantissa is 0 (the value is a zero of the text's sign).
bool IsZero(const DecimalParts &parts);

// The decimal order of a non-zero mantissa: positive when the value is 1 or more. Only its
// sign is used, to tell an overflow from an underflow when a library reports a range error.
int64_t DecimalOrder(const DecimalParts &parts);

// The magnitude as "<digits>e<exponent>", without leading or trailing zeros in the digits:
// "0012.500e3" -> "125e2". The same exact value in the shortest text the libraries read.
std::string CompactMagnitude(const DecimalParts &parts);

// Decimal text -> binary64, correctly rounded (nearest, ties to even). Too small values become
// a zero of the text's sign; too large ones fail.
std::optional<double> ParseBinary64(const DecimalParts &parts, std::string_view separator);

}  // namespace conversion::detail
