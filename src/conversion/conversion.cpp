#include "conversion/conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "conversion/ieee.h"

namespace conversion {
namespace {

constexpr int HexDigits(WidthMode mode) { return mode == WidthMode::Bits32 ? 8 : 16; }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponents of this size or more make the decimal text invalid, whatever their sign: the
// conversion this program has always used reads at most four exponent digits' worth.
constexpr int kExponentLimit = 5000;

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
std::optional<DecimalParts> SplitDecimal(std::string_view text, std::string_view separator) {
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
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        parts.hasSeparator = true;
        i += separator.size();
        parts.fractionDigits = skipDigits();
    }
    if (parts.integerDigits.empty() && !parts.hasSeparator) return std::nullopt;
    size_t numberEnd = i;

    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        const std::string_view digits = skipDigits();
        int value = 0;
        for (char c : digits) value = std::min(value * 10 + (c - '0'), kExponentLimit);
        if (value >= kExponentLimit) return std::nullopt;
        parts.exponent = exponentNegative ? -value : value;
        // "1E" and "1E+" mean 1: the library reads no exponent then, so leave it out.
        if (!digits.empty()) numberEnd = i;
    }

    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    parts.numberForLibrary = text.substr(numberBegin, numberEnd - numberBegin);
    return parts;
}

bool HasNonZeroDigit(std::string_view digits) {
    return digits.find_first_not_of('0') != std::string_view::npos;
}

// The decimal order of a non-zero mantissa: positive when the value is 1 or more. Only its
// sign is used, to tell an overflow from an underflow when the library reports a range error.
int64_t DecimalOrder(const DecimalParts &parts) {
    const size_t firstInteger = parts.integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return static_cast<int64_t>(parts.integerDigits.size() - firstInteger) + parts.exponent;
    const size_t firstFraction = parts.fractionDigits.find_first_not_of('0');
    return parts.exponent - static_cast<int64_t>(firstFraction);
}

// The text as std::from_chars reads it, with "." as the separator.
std::string NormalisedNumber(const DecimalParts &parts) {
    std::string number;
    number.reserve(parts.integerDigits.size() + parts.fractionDigits.size() + 8);
    number.append(parts.integerDigits).append(".").append(parts.fractionDigits);
    number.append("e").append(std::to_string(parts.exponent));
    return number;
}

// Decimal text -> binary64, correctly rounded (nearest, ties to even). Too small values become
// a zero of the text's sign; too large ones fail.
std::optional<double> ParseDecimal(std::string_view text, std::string_view separator) {
    const auto parts = SplitDecimal(text, separator);
    if (!parts) return std::nullopt;
    const double zero = parts->negative ? -0.0 : 0.0;
    if (!HasNonZeroDigit(parts->integerDigits) && !HasNonZeroDigit(parts->fractionDigits))
        return zero;

    std::string normalised;
    std::string_view number = parts->numberForLibrary;
    if (separator != ".") {
        normalised = NormalisedNumber(*parts);
        number = normalised;
    }
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(),
                                              magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (DecimalOrder(*parts) > 0) return std::nullopt;
        return zero;
    }
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return parts->negative ? -magnitude : magnitude;
}

// binary64 -> binary32, nearest with ties to even; fails from 2^128 - 2^103 on, where the
// nearest binary32 would be infinity.
std::optional<float> NarrowToBinary32(double value) {
    if (std::fabs(value) >= ieee::kBinary32OverflowThreshold) return std::nullopt;
    return static_cast<float>(value);
}

std::string HexText(uint64_t pattern, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, pattern >>= 4)
        text[static_cast<size_t>(i)] = kHex[pattern & 0xF];
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<uint64_t> ParseHex(std::string_view text, WidthMode mode) {
    if (text.size() != static_cast<size_t>(HexDigits(mode))) return std::nullopt;
    uint64_t pattern = 0;
    for (char c : text) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        pattern = pattern << 4 | static_cast<uint64_t>(digit);
    }
    return pattern;
}

// Values below this have at most 13 integer digits, so six decimals keep them within the
// nineteen significant digits the "%f" form carries; from here on the nineteenth significant
// digit is the coarser rounding position.
constexpr double kNineteenDigitThreshold = 1e13;

// The text may hold at most 40 digits; from 41 integer digits on it switches to exponential.
constexpr int kMaxDigits = 40;
constexpr int kSignificantDigits = 19;
constexpr int kDecimals = 6;

// Integer digits, then decimals, for a magnitude of 1e13 or more, given its nineteen
// significant digits and its count of integer digits.
void AppendLargeFixed(std::string &out, std::string_view significant, int integerDigits) {
    const auto digitAt = [&](int i) {
        return i < kSignificantDigits ? significant[static_cast<size_t>(i)] : '0';
    };
    if (integerDigits > kMaxDigits) {
        out += significant[0];
        out += '.';
        for (int i = 1; i < kMaxDigits; ++i) out += digitAt(i);
        const int exponent = integerDigits - 1;
        out += exponent < 10 ? "e+0" : "e+";
        out += std::to_string(exponent);
        return;
    }
    for (int i = 0; i < integerDigits; ++i) out += digitAt(i);
    if (integerDigits == kMaxDigits) return;
    const int decimals = integerDigits < 35 ? kDecimals : kMaxDigits - integerDigits;
    out += '.';
    for (int i = 0; i < decimals; ++i) out += digitAt(integerDigits + i);
}

// The "%f" form: six decimals or nineteen significant digits, whichever is coarser, rounded
// once from the exact binary value with ties to even.
std::string FormatFinite(double value) {
    const bool negative = std::signbit(value);
    std::string out;
    if (negative) out += '-';
    const double magnitude = std::fabs(value);
    std::array<char, 64> buffer;
    if (magnitude < kNineteenDigitThreshold) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::fixed, kDecimals);
        out.append(buffer.data(), result.ptr);
        return out;
    }
    // "d.dddddddddddddddddde+XX": nineteen significant digits, correctly rounded.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    std::array<char, kSignificantDigits> significant;
    significant[0] = text[0];
    std::copy_n(text.begin() + 2, kSignificantDigits - 1, significant.begin() + 1);
    int exponent = 0;
    const size_t exponentAt = text.find('e') + 1;
    std::from_chars(text.data() + exponentAt + (text[exponentAt] == '+'), text.data() + text.size(),
                    exponent);
    AppendLargeFixed(out, std::string_view(significant.data(), significant.size()), exponent + 1);
    return out;
}

// Infinities and NaNs are told apart by their bits, so a signalling NaN is never loaded into
// a floating-point register (where it would raise an invalid-operation signal) and shows by its
// sign like a quiet one.
template <typename Layout, typename Float>
std::string FormatPattern(typename Layout::Pattern pattern) {
    const bool negative = Layout::IsNegative(pattern);
    if (Layout::IsNaN(pattern)) return negative ? "-NAN" : "+NAN";
    if (Layout::IsSpecial(pattern)) return negative ? "-INF" : "+INF";
    // Widening binary32 to binary64 is exact.
    return FormatFinite(static_cast<double>(std::bit_cast<Float>(pattern)));
}

// Joins the text's byte pairs last pair first, optionally with one space between pairs.
std::string ReversedPairs(std::string_view hex, bool spaced) {
    std::string out;
    out.reserve(hex.size() + hex.size() / 2);
    for (size_t pair = hex.size(); pair >= 2; pair -= 2) {
        if (spaced && !out.empty()) out += ' ';
        out.append(hex.substr(pair - 2, 2));
    }
    return out;
}

}  // namespace

std::optional<std::string> HexFromDecimal(std::string_view text, WidthMode mode,
                                          std::string_view decimalSeparator) {
    const auto value = ParseDecimal(text, decimalSeparator);
    if (!value) return std::nullopt;
    if (mode == WidthMode::Bits64) return HexText(std::bit_cast<uint64_t>(*value), 16);
    const auto narrowed = NarrowToBinary32(*value);
    if (!narrowed) return std::nullopt;
    return HexText(std::bit_cast<uint32_t>(*narrowed), 8);
}

std::optional<std::string> DecimalFromHex(std::string_view text, WidthMode mode) {
    const auto pattern = ParseHex(text, mode);
    if (!pattern) return std::nullopt;
    if (mode == WidthMode::Bits64) return FormatPattern<ieee::Binary64, double>(*pattern);
    return FormatPattern<ieee::Binary32, float>(static_cast<uint32_t>(*pattern));
}

std::string BinaryFromHex(std::string_view hex, WidthMode mode, bool spaced) {
    if (hex.size() != static_cast<size_t>(HexDigits(mode))) return {};
    return ReversedPairs(hex, spaced);
}

std::string ReverseHexBytes(std::string_view text, WidthMode mode) {
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return c != ' '; });
    if (compact.size() != static_cast<size_t>(HexDigits(mode))) return std::string(text);
    return ReversedPairs(compact, false);
}

}  // namespace conversion
