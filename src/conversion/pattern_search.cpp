// Tolerance intervals to pattern ranges with GMP's exact rationals: decimals and binary values
// both are rationals, so every comparison is exact.
#include "conversion/pattern_search.h"

#include <gmp.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "conversion/conversion.h"
#include "conversion/decimal_text.h"
#include "conversion/hex_text.h"
#include "conversion/pattern.h"

namespace conversion {
namespace {

using detail::Pattern;

class Rational {
public:
    Rational() { mpq_init(q_); }
    ~Rational() { mpq_clear(q_); }
    Rational(const Rational &) = delete;
    Rational &operator=(const Rational &) = delete;
    mpq_ptr get() { return q_; }
    mpq_srcptr get() const { return q_; }

private:
    mpq_t q_;
};

void SetPattern(mpz_ptr z, Pattern value) {
    const uint64_t words[2] = {static_cast<uint64_t>(value), static_cast<uint64_t>(value >> 64)};
    mpz_import(z, 2, -1, sizeof(uint64_t), 0, 0, words);
}

constexpr int64_t kFarthestOrder = 20000;

// The exact value of a decimal text in the decimal field's grammar; false for any other text.
bool SetDecimal(Rational &r, std::string_view text) {
    const auto parts = detail::SplitDecimal(text, ".");
    if (!parts) return false;
    mpq_set_ui(r.get(), 0, 1);
    if (detail::IsZero(*parts)) return true;
    // The grammar reads exponents of any size. Far beyond every format's range (1E+-4966 at
    // most) the exact power of ten would only cost time and memory: such texts are refused.
    if (std::abs(detail::DecimalOrder(*parts)) > kFarthestOrder) return false;
    const std::string compact = detail::CompactMagnitude(*parts);  // "125e2"
    const size_t e = compact.find('e');
    const std::string digits = compact.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(compact.substr(e + 1));
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpz_set_str(mpq_numref(r.get()), digits.c_str(), 10);
    if (exponent >= 0)
        mpz_mul(mpq_numref(r.get()), mpq_numref(r.get()), power);
    else
        mpz_set(mpq_denref(r.get()), power);
    mpz_clear(power);
    mpq_canonicalize(r.get());
    if (parts->negative) mpq_neg(r.get(), r.get());
    return true;
}

constexpr bool IsX87(Format format) { return Facts(format).explicitIntegerBit; }
constexpr int StoredBits(Format format) {
    return Facts(format).fractionBits + (IsX87(format) ? 1 : 0);
}

// The sign bit's place: the top of the code, which in FP6 and FP4 is below the byte's top bit.
// E8M0 has none: 0.
Pattern SignBitOf(Format format) {
    return Facts(format).signBit ? Pattern{1} << (CodeBits(format) - 1) : 0;
}

// Positive patterns counted in the order of their values. x87 counts canonical encodings only
// (the integer bit set exactly when the exponent field is not 0), everything else every code
// below the sign bit (every code in E8M0); infinities and NaNs come last.
Pattern IndexCount(Format format) {
    const int fraction = Facts(format).fractionBits;
    if (IsX87(format)) return Pattern{1} << (fraction + Facts(format).exponentBits);
    return Pattern{1} << (CodeBits(format) - (Facts(format).signBit ? 1 : 0));
}

// Whether the format has a -0 beside +0: not the FNUZ formats (their 80 is the NaN), not E8M0.
bool HasNegativeZero(Format format) {
    const FormatFacts &facts = Facts(format);
    return facts.signBit && facts.hasZero && facts.specials != Specials::NanNegativeZero;
}

Pattern PatternOfIndex(Pattern index, Format format) {
    if (!IsX87(format)) return index;
    const int fraction = Facts(format).fractionBits;
    const Pattern field = index >> fraction;
    const Pattern integerBit = field != 0 ? Pattern{1} << fraction : 0;
    return field << (fraction + 1) | integerBit | (index & ((Pattern{1} << fraction) - 1));
}

// The sign of value(index) - bound; infinities and NaNs are above every bound.
int CompareIndex(Pattern index, const Rational &bound, Format format) {
    const detail::BinaryValue value = detail::Decode(PatternOfIndex(index, format), format);
    if (value.kind != detail::BinaryValue::Kind::Finite) return 1;
    Rational exact;
    SetPattern(mpq_numref(exact.get()), value.significand);
    if (value.exponent >= 0)
        mpq_mul_2exp(exact.get(), exact.get(), static_cast<mp_bitcnt_t>(value.exponent));
    else
        mpq_div_2exp(exact.get(), exact.get(), static_cast<mp_bitcnt_t>(-value.exponent));
    return mpq_cmp(exact.get(), bound.get());
}

// The first index whose value is >= bound (strictly > with `strictly`), or IndexCount.
Pattern FirstIndexFrom(const Rational &bound, bool strictly, Format format) {
    Pattern low = 0, high = IndexCount(format);
    while (low < high) {
        const Pattern middle = low + (high - low) / 2;
        const int sign = CompareIndex(middle, bound, format);
        if (sign > 0 || (sign == 0 && !strictly))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The positive patterns whose values lie in [low, high] (0 <= low <= high), with `sign` set.
void AddMagnitudes(const Rational &low, const Rational &high, bool sign, PatternSet &set) {
    if (sign && !Facts(set.format).signBit) return;  // E8M0 has no negative values
    Pattern first = FirstIndexFrom(low, false, set.format);
    // The FNUZ formats' 80, where -0 would be, is their NaN.
    if (sign && first == 0 && !HasNegativeZero(set.format)) first = 1;
    const Pattern end = FirstIndexFrom(high, true, set.format);
    if (first >= end) return;
    const Pattern signBit = sign ? SignBitOf(set.format) : 0;
    set.ranges.push_back({signBit | PatternOfIndex(first, set.format),
                          signBit | PatternOfIndex(end - 1, set.format)});
}

}  // namespace

bool PatternSet::Contains(PatternBits pattern) const {
    if (byValue && IsX87(format)) {
        const int stored = StoredBits(format);
        const bool integerBit = (pattern >> (stored - 1) & 1) != 0;
        const bool fieldZero =
            (pattern >> stored & ((Pattern{1} << Facts(format).exponentBits) - 1)) == 0;
        if (fieldZero && integerBit)
            pattern += Pattern{1} << stored;  // pseudo-denormal: as normal
        else if (!fieldZero && !integerBit)
            return false;  // unnormal: not a number
    }
    for (const PatternRange &range : ranges)
        if (pattern >= range.first && pattern <= range.last) return true;
    return false;
}

std::optional<PatternSet> PatternsOfHex(std::string_view hex, Format format) {
    const auto pattern = detail::ParseHex(hex, HexDigits(format));
    if (!pattern) return std::nullopt;
    return PatternSet{format, {{*pattern, *pattern}}};
}

std::optional<PatternSet> PatternsEqualTo(std::string_view decimal, Format format) {
    const auto hex = HexFromDecimal(decimal, format);
    if (!hex) return std::nullopt;
    auto set = PatternsOfHex(*hex, format);
    const Pattern signBit = SignBitOf(format);
    const Pattern pattern = set->ranges.front().first;
    if (HasNegativeZero(format) && (pattern & ~signBit) == 0)
        set->ranges = {{0, 0}, {signBit, signBit}};  // +0 and -0
    return set;
}

std::optional<PatternSet> PatternsWithin(std::string_view decimal, std::string_view tolerance,
                                         Format format) {
    const bool relative = tolerance.ends_with('%');
    if (relative) tolerance.remove_suffix(1);
    Rational value, width;
    if (!SetDecimal(value, decimal) || !SetDecimal(width, tolerance)) return std::nullopt;
    if (mpq_sgn(width.get()) < 0) return std::nullopt;
    if (relative) {
        Rational scale;
        mpq_abs(scale.get(), value.get());
        mpq_mul(width.get(), width.get(), scale.get());
        mpq_set_ui(scale.get(), 100, 1);
        mpq_div(width.get(), width.get(), scale.get());
    }
    Rational low, high, zero;
    mpq_sub(low.get(), value.get(), width.get());
    mpq_add(high.get(), value.get(), width.get());
    PatternSet set{format, {}, true};
    Rational from, to;
    if (mpq_sgn(high.get()) >= 0) {  // values in [max(low, 0), high]
        mpq_set(from.get(), mpq_sgn(low.get()) > 0 ? low.get() : zero.get());
        AddMagnitudes(from, high, false, set);
    }
    if (mpq_sgn(low.get()) <= 0) {  // magnitudes in [max(-high, 0), -low]
        mpq_neg(from.get(), high.get());
        if (mpq_sgn(from.get()) < 0) mpq_set(from.get(), zero.get());
        mpq_neg(to.get(), low.get());
        AddMagnitudes(from, to, true, set);
    }
    return set;
}

}  // namespace conversion
