#include "conversion/exact_binary.h"

#include <mpfr.h>

#include <algorithm>
#include <string>

namespace conversion::detail {
namespace {

// 64-bit limbs natively, 32-bit ones in the WebAssembly build (wasm32).
constexpr int kLimbBits = GMP_NUMB_BITS;
static_assert(kLimbBits == 32 || kLimbBits == 64, "significands are moved through whole limbs");
constexpr int kMaxPrecision = 128;

// MPFR keeps its exponent range and its flags in global state; the caller's range and flags
// come back when the conversion is done.
class FormatExponentRange {
public:
    FormatExponentRange(mpfr_exp_t minimum, mpfr_exp_t maximum)
        : savedMinimum_(mpfr_get_emin()),
          savedMaximum_(mpfr_get_emax()),
          savedFlags_(mpfr_flags_save()) {
        mpfr_set_emin(minimum);
        mpfr_set_emax(maximum);
    }
    ~FormatExponentRange() {
        mpfr_set_emin(savedMinimum_);
        mpfr_set_emax(savedMaximum_);
        mpfr_flags_restore(savedFlags_, MPFR_FLAGS_ALL);
    }
    FormatExponentRange(const FormatExponentRange &) = delete;
    FormatExponentRange &operator=(const FormatExponentRange &) = delete;

private:
    mpfr_exp_t savedMinimum_;
    mpfr_exp_t savedMaximum_;
    mpfr_flags_t savedFlags_;
};

// An MPFR number whose significand lives on the stack: no allocation per conversion.
class StackNumber {
public:
    explicit StackNumber(int precision) : precision_(precision) {
        mpfr_custom_init(limbs_.data(), precision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, precision, limbs_.data());
    }
    // significand * 2^exponent, exactly (the significand has at most 128 bits).
    StackNumber(Pattern significand, int exponent) : precision_(kMaxPrecision) {
        const int width = BitWidth(significand);
        significand <<= kMaxPrecision - width;  // MPFR wants the leading bit on top
        for (size_t i = 0; i < limbs_.size(); ++i)
            limbs_[i] = static_cast<mp_limb_t>(significand >> (i * kLimbBits));
        mpfr_custom_init_set(value_, MPFR_REGULAR_KIND, exponent + width, kMaxPrecision,
                             limbs_.data());
    }
    StackNumber(const StackNumber &) = delete;
    StackNumber &operator=(const StackNumber &) = delete;

    mpfr_ptr get() { return value_; }

    // The value as significand * 2^exponent with a significand of `precision` bits.
    Pattern Significand() const {
        const int limbs = (precision_ + kLimbBits - 1) / kLimbBits;
        Pattern joined = 0;
        for (int i = limbs - 1; i >= 0; --i) joined = joined << kLimbBits | limbs_[i];
        return joined >> (limbs * kLimbBits - precision_);
    }
    int Exponent() const { return static_cast<int>(mpfr_get_exp(value_)) - precision_; }

private:
    int precision_;
    std::array<mp_limb_t, kMaxPrecision / kLimbBits> limbs_{};
    mpfr_t value_;
};

}  // namespace

Rounded RoundDecimal(std::string_view compactMagnitude, bool negative, Format format) {
    // MPFR truncates to one bit more than the format's precision and tells whether anything
    // was dropped; that bit and a sticky bit below it are all Encode needs to round once, with
    // the format's own rule for ties (E8M0's goes by its code, not by a significand bit, which
    // MPFR's precision-1 rounding would get wrong). The exponent range is wide enough for every
    // decimal text (at most 10^+-5000), so nothing overflows or underflows here.
    const int precision = Facts(format).fractionBits + 2;
    const FormatExponentRange range(-(mpfr_exp_t{1} << 20), mpfr_exp_t{1} << 20);

    StackNumber number(precision);
    const std::string text(compactMagnitude);  // MPFR reads a NUL-terminated text
    const int ternary = mpfr_strtofr(number.get(), text.c_str(), nullptr, 10, MPFR_RNDZ);
    if (mpfr_zero_p(number.get())) return Encode(negative, 0, 0, format);
    const Pattern sticky = ternary != 0 ? 1 : 0;
    return Encode(negative, number.Significand() << 1 | sticky, number.Exponent() - 1, format);
}

SignificantDigits NineteenDigits(Pattern significand, int exponent) {
    StackNumber number(significand, exponent);
    std::array<char, 19 + 2> text;  // digits, and room for the sign and NUL mpfr_get_str may add
    mpfr_exp_t decimalExponent = 0;
    mpfr_get_str(text.data(), &decimalExponent, 10, 19, number.get(), MPFR_RNDN);
    SignificantDigits result;
    std::copy_n(text.begin(), 19, result.digits.begin());
    result.integerDigits = static_cast<int>(decimalExponent);
    return result;
}

}  // namespace conversion::detail
