// The decimal grammar shared by every format: the text split into its parts, and the exact
// decimal value those parts stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversion.h"

namespace conversion::detail {

// Exponents are read up to this magnitude; a longer or larger one reads as this. A text would
// need about this many digits (a petabyte) to bring such an exponent back into any format's
// range, so the value's fate (too large, or a zero) is the same as with the exact exponent.
inline constexpr int64_t kExponentCeiling = 1'000'000'000'000'000;

// An exponent's decimal digits as a number, at most kExponentCeiling; no digits read as 0.
int64_t ExponentValue(std::string_view digits);

// The parts of a decimal text that passed the grammar check. All views point into the text.
struct DecimalParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool hasSeparator = false;
    int64_t exponent = 0;               // within +-kExponentCeiling
    std::string_view numberForLibrary;  // mantissa and exponent as the library reads them,
                                        // usable only when the separator is "."
};

// Blanks, sign, digits, separator, digits, exponent, blanks. Returns nullopt on any other text,
// and for the partial texts only the Typing grammar takes ("." "1E" "1E+").
std::optional<DecimalParts> SplitDecimal(std::string_view text, std::string_view separator,
                                         DecimalGrammar grammar = DecimalGrammar::Typing);

// True when every digit of the mantissa is 0 (the value is a zero of the text's sign).
bool IsZero(const DecimalParts &parts);

// The decimal order of a non-zero mantissa: the value lies in [10^(order-1), 10^order).
int64_t DecimalOrder(const DecimalParts &parts);

// The magnitude as "<digits>e<exponent>", without leading or trailing zeros in the digits:
// "0012.500e3" -> "125e2". The same exact value in the shortest text the libraries read.
std::string CompactMagnitude(const DecimalParts &parts);

// Decimal text -> binary64, correctly rounded (nearest, ties to even). Too small values become
// a zero of the text's sign; too large ones fail.
std::optional<double> ParseBinary64(const DecimalParts &parts, std::string_view separator);

}  // namespace conversion::detail
