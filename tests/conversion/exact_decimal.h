// Exact decimal values and the "%f" form written out by plain digit-string arithmetic, as an
// oracle that shares nothing with the code under test (neither its rounding nor MPFR).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace exact {

// value = digits * 10^exponent; digits has no leading zeros, and is empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Base 10^9 digits, least significant first.
class BigNatural {
public:
    explicit BigNatural(unsigned __int128 value) {
        do {
            limbs_.push_back(static_cast<uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }
    void MultiplyBy(uint32_t factor) {  // factor < 2^32
        uint64_t carry = 0;
        for (uint32_t &limb : limbs_) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    // base^exponent, base 2 or 5, taken in the largest steps that fit 32 bits.
    void MultiplyByPower(uint32_t base, int exponent) {
        const int step = base == 2 ? 31 : 13;
        uint32_t stepPower = 1;
        for (int i = 0; i < step; ++i) stepPower *= base;
        for (; exponent >= step; exponent -= step) MultiplyBy(stepPower);
        for (; exponent > 0; --exponent) MultiplyBy(base);
    }
    std::string Digits() const {
        std::string text = std::to_string(limbs_.back());
        for (size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string limb = std::to_string(limbs_[i]);
            text += std::string(9 - limb.size(), '0') + limb;
        }
        return text == "0" ? "" : text;
    }

private:
    static constexpr uint64_t kBase = 1000000000;
    std::vector<uint32_t> limbs_;
};

// significand * 2^binaryExponent, exactly: 2^-k = 5^k / 10^k.
inline Decimal FromBinary(unsigned __int128 significand, int binaryExponent) {
    BigNatural value(significand);
    if (binaryExponent >= 0) {
        value.MultiplyByPower(2, binaryExponent);
        return {value.Digits(), 0};
    }
    value.MultiplyByPower(5, -binaryExponent);
    return {value.Digits(), binaryExponent};
}

// Adds one unit of the last digit to a digit string ("199" -> "200", "99" -> "100").
inline std::string Increment(std::string digits) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) return "1" + digits;
    ++digits[i - 1];
    return digits;
}

// Takes one unit of the last digit away from a non-zero digit string ("200" -> "199").
inline std::string Decrement(std::string digits) {
    size_t i = digits.size();
    while (digits[i - 1] == '0') digits[--i] = '9';
    --digits[i - 1];
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

// The same value written with the given exponent or a smaller one: zeros appended.
inline Decimal WithExponentAtMost(Decimal value, int exponent) {
    if (value.exponent > exponent && !value.digits.empty()) {
        value.digits.append(static_cast<size_t>(value.exponent - exponent), '0');
        value.exponent = exponent;
    }
    return value;
}

// Rounded to a multiple of 10^place, ties to even; the result has exponent `place` (or is 0).
inline Decimal RoundAt(Decimal value, int place) {
    value = WithExponentAtMost(value, place);
    if (value.digits.empty()) return {"", place};
    const size_t dropped = static_cast<size_t>(place - value.exponent);
    if (dropped == 0) return value;
    std::string kept =
        value.digits.size() > dropped ? value.digits.substr(0, value.digits.size() - dropped) : "";
    // The dropped digits, padded at the front to their full width, against "5000...".
    std::string rest =
        value.digits.substr(value.digits.size() - std::min(dropped, value.digits.size()));
    rest.insert(0, dropped - rest.size(), '0');
    const std::string half = "5" + std::string(dropped - 1, '0');
    const int order = rest.compare(half);
    const bool keptOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    if (order > 0 || (order == 0 && keptOdd)) kept = Increment(kept.empty() ? "0" : kept);
    const size_t first = kept.find_first_not_of('0');
    return {first == std::string::npos ? "" : kept.substr(first), place};
}

// The "%f" form: six decimals or nineteen significant digits, whichever is coarser, rounded once
// with ties to even; at most 40 digits (35-39 integer digits keep 40 - n decimals, 40 none),
// then "d.<39 digits>e+XX".
inline std::string PercentF(bool negative, const Decimal &exact) {
    const std::string sign = negative ? "-" : "";
    if (exact.digits.empty()) return sign + "0.000000";
    const int leading = exact.exponent + static_cast<int>(exact.digits.size()) - 1;
    const int place = std::max(-6, leading - 18);
    const Decimal rounded = RoundAt(exact, place);
    if (rounded.digits.empty()) return sign + "0.000000";

    // Integer and decimal digits of the rounded value, as far as they go.
    std::string integer, decimals;
    if (place >= 0) {
        integer = rounded.digits + std::string(static_cast<size_t>(place), '0');
    } else {
        const size_t count = static_cast<size_t>(-place);
        std::string all = rounded.digits;
        if (all.size() <= count) all.insert(0, count + 1 - all.size(), '0');
        integer = all.substr(0, all.size() - count);
        decimals = all.substr(all.size() - count);
    }
    const int n = static_cast<int>(integer.size());
    if (n >= 41) {
        std::string mantissa = integer.substr(0, 40);
        const std::string exponent = std::to_string(n - 1);
        return sign + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "e+" +
               (exponent.size() < 2 ? "0" : "") + exponent;
    }
    if (n == 40) return sign + integer;
    const size_t wanted = n >= 35 ? static_cast<size_t>(40 - n) : 6;
    decimals.resize(wanted, '0');
    return sign + integer + "." + decimals;
}

}  // namespace exact
