#include "conversion/fixed_form.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "conversion/exact_binary.h"

namespace conversion::detail {
namespace {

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

// A count of millionths below 10^19 as "<integer>.<six decimals>".
void AppendMillionths(std::string &out, uint64_t millionths) {
    std::array<char, 24> buffer;
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), millionths / 1000000).ptr;
    out.append(buffer.data(), end);
    const uint64_t decimals = millionths % 1000000;
    const auto decimalsEnd =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), decimals).ptr;
    out += '.';
    out.append(static_cast<size_t>(kDecimals - (decimalsEnd - buffer.data())), '0');
    out.append(buffer.data(), decimalsEnd);
}

// 2^44 > 10^13 > 2^43: from 2^44 on a value always has fourteen or more integer digits.
constexpr int kFixedSixDecimalsBelowTwoTo = 44;
constexpr uint64_t kNineteenDigitLimit = 10000000000000000000u;  // 10^19 millionths = 10^13

}  // namespace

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

std::string FormatFinite(bool negative, Pattern significand, int exponent) {
    std::string out;
    if (negative) out += '-';
    if (significand == 0) return out + "0.000000";
    if (BitWidth(significand) + exponent <= kFixedSixDecimalsBelowTwoTo) {
        // value * 10^6 = significand * 5^6 * 2^(exponent + 6); the product has at most
        // 113 + 14 bits, and the value, below 2^44, makes at most 2^64 millionths.
        const Pattern scaled = significand * 15625;
        const int shift = exponent + 6;
        const Pattern millionths =
            shift >= 0 ? scaled << shift : ShiftRightRoundingToEven(scaled, -shift);
        // Rounding can reach 10^13 itself, which the nineteen-digit layout writes the same way.
        if (millionths < kNineteenDigitLimit) {
            AppendMillionths(out, static_cast<uint64_t>(millionths));
            return out;
        }
    }
    const SignificantDigits digits = NineteenDigits(significand, exponent);
    AppendLargeFixed(out, std::string_view(digits.digits.data(), digits.digits.size()),
                     digits.integerDigits);
    return out;
}

}  // namespace conversion::detail
