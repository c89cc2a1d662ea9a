#include "conversion/inspect.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "conversion/conversion.h"
#include "conversion/decimal_text.h"
#include "conversion/hex_text.h"
#include "conversion/pattern.h"

namespace conversion {
namespace {

using Bits = detail::Pattern;
// Wide enough for a signed position along binary128's values (see Position).
using SignedBits = __int128;

// Where the fields of a format lie in its pattern, read off its facts:
// sign (where there is one) | exponent field | integer bit (x87 only) | fraction.
struct Layout : detail::Layout {
    explicit Layout(Format f) : detail::Layout(detail::LayoutOf(f)), format(f) {}

    Format format;

    int ExponentShift() const { return storedBits; }
    int Bias() const { return bias; }
    int MaxExponentField() const { return AllOnesField(); }
    // The ordinal of the end of the line of values (see Position): +infinity where there is
    // one, else the largest finite value.
    Bits LastOrdinal() const {
        return LargestFiniteOrdinal() + (specials == Specials::Ieee ? 1 : 0);
    }
};

// The fields of one pattern. Without an explicit integer bit, integerBit is the implied one.
struct Encoding {
    bool negative = false;
    int exponentField = 0;
    bool integerBit = false;
    Bits fraction = 0;
};

std::optional<Bits> ParsePattern(std::string_view hex, Format format) {
    return detail::ParsePattern(hex, format);
}

std::string PatternText(Bits bits, Format format) {
    return detail::HexText(bits, HexDigits(format));
}

Encoding Split(Bits bits, const Layout &layout) {
    Encoding e;
    e.negative = (bits & layout.SignMask()) != 0;
    e.exponentField =
        static_cast<int>((bits >> layout.ExponentShift()) & layout.MaxExponentField());
    e.integerBit = layout.explicitIntegerBit ? ((bits >> layout.fractionBits) & 1) != 0
                                             : e.exponentField >= layout.firstNormalField;
    e.fraction = bits & layout.FractionMask();
    return e;
}

Bits Join(const Encoding &e, const Layout &layout) {
    Bits bits = e.fraction;
    if (layout.explicitIntegerBit && e.integerBit) bits |= Bits{1} << layout.fractionBits;
    bits |= Bits(e.exponentField) << layout.ExponentShift();
    if (e.negative) bits |= layout.SignMask();
    return bits;
}

ValueClass Classify(const Encoding &e, const Layout &layout) {
    const bool zeroPattern = e.exponentField == 0 && e.fraction == 0;
    switch (layout.specials) {
        case Specials::Ieee:
            if (e.exponentField == layout.MaxExponentField()) {
                if (!e.integerBit)
                    return e.fraction == 0 ? ValueClass::PseudoInfinity : ValueClass::PseudoNaN;
                if (e.fraction == 0) return ValueClass::Infinity;
                const Bits quietBit = Bits{1} << (layout.fractionBits - 1);
                return (e.fraction & quietBit) != 0 ? ValueClass::QuietNaN
                                                    : ValueClass::SignallingNaN;
            }
            break;
        case Specials::NanAllOnes:
            if (e.exponentField == layout.MaxExponentField() && e.fraction == layout.FractionMask())
                return ValueClass::NaN;
            break;
        case Specials::NanNegativeZero:
            if (zeroPattern && e.negative) return ValueClass::NaN;
            break;
        case Specials::None:
            break;
    }
    if (e.exponentField < layout.firstNormalField) {
        if (e.integerBit) return ValueClass::PseudoDenormal;
        return zeroPattern ? ValueClass::Zero : ValueClass::Subnormal;
    }
    return e.integerBit ? ValueClass::Normal : ValueClass::Unnormal;
}

// A field of 0 scales like a field of 1: that is where subnormals (and x87's pseudo-denormals)
// meet the normals.
int EffectiveExponentField(const Encoding &e) { return std::max(e.exponentField, 1); }

// The decimal field's words for the patterns that have no digits (as the decimal field writes
// them: by the sign bit, so FNUZ's one NaN, 80, is "-NAN" and E8M0's FF "+NAN").
std::string WordFor(ValueClass valueClass, bool negative) {
    if (valueClass == ValueClass::Infinity) return negative ? "-INF" : "+INF";
    return negative ? "-NAN" : "+NAN";
}

// A pattern that passed the hex check, split.
struct Inspected {
    Bits bits;
    Layout layout;
    Encoding encoding;
    ValueClass valueClass;
};

Inspected InspectPattern(Bits bits, Format format) {
    const Layout layout(format);
    const Encoding encoding = Split(bits, layout);
    return Inspected{bits, layout, encoding, Classify(encoding, layout)};
}

std::optional<Inspected> Inspect(std::string_view hex, Format format) {
    const auto bits = ParsePattern(hex, format);
    if (!bits) return std::nullopt;
    return InspectPattern(*bits, format);
}

// ---- Decimal digits ----------------------------------------------------------------------

// digits x 10^exponent. digits has no leading zeros and no trailing zeros; zero is "0".
struct Decimal {
    std::string digits = "0";
    int64_t exponent = 0;  // a typed text's can lie far beyond any format's range

    bool IsZero() const { return digits == "0"; }
};

Decimal Normalised(std::string digits, int64_t exponent) {
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    const size_t last = digits.find_last_not_of('0');
    exponent += static_cast<int64_t>(digits.size() - 1 - last);
    digits.resize(last + 1);
    digits.erase(0, first);
    return Decimal{std::move(digits), exponent};
}

// A GMP integer that frees itself.
class Integer {
public:
    Integer() { mpz_init(value_); }
    ~Integer() { mpz_clear(value_); }
    Integer(const Integer &) = delete;
    Integer &operator=(const Integer &) = delete;

    mpz_ptr get() { return value_; }

private:
    mpz_t value_;
};

// significand x 2^exponent, exactly. For a negative exponent the digits are
// significand x 5^-exponent with the point moved left by -exponent places. GMP's subquadratic
// power and base conversion keep even the 11,500 digits of binary128's smallest subnormal
// well under a millisecond.
Decimal ExactDecimal(Bits significand, int exponent) {
    if (significand == 0) return Decimal{};
    while (exponent < 0 && (significand & 1) == 0) {  // a smaller power of 5 to compute
        significand >>= 1;
        ++exponent;
    }
    const uint64_t words[2] = {static_cast<uint64_t>(significand),
                               static_cast<uint64_t>(significand >> 64)};
    Integer number;
    mpz_import(number.get(), 2, -1, sizeof words[0], 0, 0, words);  // least significant first
    if (exponent >= 0) {
        mpz_mul_2exp(number.get(), number.get(), static_cast<mp_bitcnt_t>(exponent));
    } else {
        Integer power;
        mpz_ui_pow_ui(power.get(), 5, static_cast<unsigned long>(-exponent));
        mpz_mul(number.get(), number.get(), power.get());
    }
    std::string digits(mpz_sizeinbase(number.get(), 10) + 1, '\0');
    mpz_get_str(digits.data(), 10, number.get());
    digits.resize(std::char_traits<char>::length(digits.c_str()));
    return Normalised(std::move(digits), std::min(exponent, 0));
}

// The magnitude of a finite value, as the decimal field decodes it.
Decimal MagnitudeOf(const Inspected &p) {
    const detail::BinaryValue value = detail::Decode(p.bits, p.layout.format);
    return ExactDecimal(value.significand, value.exponent);
}

// "0.00125", "12.5", "1000".
std::string FixedText(const Decimal &d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) return d.digits + std::string(static_cast<size_t>(d.exponent), '0');
    const int64_t integerDigits = n + d.exponent;
    if (integerDigits > 0)
        return d.digits.substr(0, static_cast<size_t>(integerDigits)) + "." +
               d.digits.substr(static_cast<size_t>(integerDigits));
    return "0." + std::string(static_cast<size_t>(-integerDigits), '0') + d.digits;
}

// "1.25E-3", "1E3": the form the decimal field reads ("E", no "+" in the exponent).
std::string ScientificText(const Decimal &d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
    const int64_t exponent = d.exponent + static_cast<int64_t>(d.digits.size()) - 1;
    return text + "E" + std::to_string(exponent);
}

// The shorter of the two forms; fixed when they are equally long.
std::string ShorterText(const Decimal &d) {
    // Length of the fixed form, worked out before building it: a tiny value's fixed form has
    // thousands of zeros.
    const int n = static_cast<int>(d.digits.size());
    const int64_t integerDigits = n + d.exponent;
    const int64_t fixedLength = d.exponent >= 0     ? integerDigits
                                : integerDigits > 0 ? n + 1
                                                    : n + 2 - integerDigits;
    std::string scientific = ScientificText(d);
    if (fixedLength <= static_cast<int>(scientific.size())) return FixedText(d);
    return scientific;
}

// The decimals with n significant digits just below and just above a positive value, and
// which of them is nearer (ties to the even last digit). When the value has at most n digits,
// both are the value itself.
struct Bracket {
    Decimal below;
    Decimal above;
    bool aboveIsNearer = false;
};

std::string Incremented(std::string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

Bracket BracketWithDigits(const Decimal &value, int n) {
    const size_t kept = static_cast<size_t>(n);
    if (value.digits.size() <= kept) return Bracket{value, value, false};
    const int64_t exponent = value.exponent + static_cast<int64_t>(value.digits.size() - kept);
    std::string truncated = value.digits.substr(0, kept);
    // The dropped digits end in a non-zero digit, so they are exactly half only when they
    // are the single digit 5.
    const std::string_view dropped = std::string_view(value.digits).substr(kept);
    bool aboveIsNearer = dropped[0] > '5' || (dropped[0] == '5' && dropped.size() > 1);
    if (dropped == "5") aboveIsNearer = (truncated.back() - '0') % 2 == 1;
    Decimal above = Normalised(Incremented(truncated), exponent);
    return Bracket{Normalised(std::move(truncated), exponent), std::move(above), aboveIsNearer};
}

std::string Signed(bool negative, std::string text) { return negative ? "-" + text : text; }

// ---- Shortest text ------------------------------------------------------------------------

// Significant digits that always bring a value of `precisionBits` back: ceil(p log10 2) + 1
// (binary32 9, binary64 17, binary128 36). Even binary32's reading through binary64 needs no
// more: 9 digits land far closer to the value than to the midpoint with a neighbour.
int RoundTripDigits(const Layout &layout) {
    const int precisionBits = layout.fractionBits + 1;
    return static_cast<int>(std::ceil(precisionBits * 0.30102999566398120)) + 1;
}

// The pattern that a decimal text of this value must read back to: the pattern itself, or for
// a pseudo-denormal the normal pattern of the same value.
Bits CanonicalBits(const Inspected &p) {
    Encoding e = p.encoding;
    if (p.valueClass == ValueClass::PseudoDenormal) e.exponentField = 1;
    return Join(e, p.layout);
}

std::string ShortestText(const Inspected &p) {
    const bool negative = p.encoding.negative;
    const Decimal value = MagnitudeOf(p);
    if (value.IsZero()) return Signed(negative, "0");

    const std::string target = PatternText(CanonicalBits(p), p.layout.format);
    const auto readsBack = [&](const Decimal &d) {
        return HexFromDecimal(Signed(negative, ScientificText(d)), p.layout.format) == target;
    };
    const auto passes = [&](const Bracket &b) { return readsBack(b.below) || readsBack(b.above); };

    // The values that read back form an interval around the value, so if any n-digit text
    // does, the nearest n-digit one below or above does; and if n digits do, n + 1 digits do
    // (both neighbours move closer). Hence a bisection over n.
    int high = std::min(RoundTripDigits(p.layout), static_cast<int>(value.digits.size()));
    if (!passes(BracketWithDigits(value, high))) high = static_cast<int>(value.digits.size());
    int low = 0;  // no text of `low` digits reads back
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (passes(BracketWithDigits(value, middle)))
            high = middle;
        else
            low = middle;
    }
    const Bracket bracket = BracketWithDigits(value, high);
    const Decimal &nearer = bracket.aboveIsNearer ? bracket.above : bracket.below;
    const Decimal &farther = bracket.aboveIsNearer ? bracket.below : bracket.above;
    return Signed(negative, ShorterText(readsBack(nearer) ? nearer : farther));
}

// ---- Stored minus typed -------------------------------------------------------------------

struct SignedDecimal {
    bool negative = false;
    Decimal magnitude;
};

// The exact value of a text that HexFromDecimal accepted.
SignedDecimal TypedValue(const detail::DecimalParts &parts) {
    std::string digits(parts.integerDigits);
    digits.append(parts.fractionDigits);
    const int64_t exponent = parts.exponent - static_cast<int64_t>(parts.fractionDigits.size());
    return {parts.negative, Normalised(std::move(digits), exponent)};
}

// Digits of a x 10^shift, for aligning two decimals to a common exponent.
std::string Shifted(const Decimal &d, int64_t shift) {
    return d.digits + std::string(static_cast<size_t>(shift), '0');
}

// Digit-string arithmetic on equal lengths (the caller pads the shorter on the left).
std::string AddDigits(const std::string &a, const std::string &b) {
    std::string sum(a.size() + 1, '0');
    int carry = 0;
    for (size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = char('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = char('0' + carry);
    return sum;
}

std::string SubtractDigits(const std::string &larger, const std::string &smaller) {
    std::string difference(larger.size(), '0');
    int borrow = 0;
    for (size_t i = larger.size(); i-- > 0;) {
        int d = (larger[i] - '0') - (smaller[i] - '0') - borrow;
        borrow = d < 0;
        difference[i] = char('0' + d + 10 * borrow);
    }
    return difference;
}

SignedDecimal Difference(const SignedDecimal &a, const SignedDecimal &b) {
    // A zero needs no aligning (a typed 1E-999999999 stored as 0 would need a billion zeros).
    if (b.magnitude.IsZero()) return a;
    if (a.magnitude.IsZero()) return {!b.negative, b.magnitude};
    const int64_t exponent = std::min(a.magnitude.exponent, b.magnitude.exponent);
    std::string x = Shifted(a.magnitude, a.magnitude.exponent - exponent);
    std::string y = Shifted(b.magnitude, b.magnitude.exponent - exponent);
    const size_t width = std::max(x.size(), y.size());
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    if (a.negative != b.negative) return {a.negative, Normalised(AddDigits(x, y), exponent)};
    if (x >= y) return {a.negative, Normalised(SubtractDigits(x, y), exponent)};
    return {!a.negative, Normalised(SubtractDigits(y, x), exponent)};
}

constexpr int kDifferenceDigits = 8;

std::string DifferenceText(const SignedDecimal &difference) {
    const Bracket rounded = BracketWithDigits(difference.magnitude, kDifferenceDigits);
    return (difference.negative ? "-" : "+") +
           ShorterText(rounded.aboveIsNearer ? rounded.above : rounded.below);
}

// ---- Neighbours ---------------------------------------------------------------------------

// A value's place on the line of all values: its magnitude's ordinal (exponent field and
// fraction, integer bit left out, pseudo-denormals at their normal twin), negated for a set
// sign. Both zeros are at 0; stepping by one is nextafter's step.
SignedBits Position(const Inspected &p) {
    const Encoding &e = p.encoding;
    const bool pseudoDenormal = p.valueClass == ValueClass::PseudoDenormal;
    const int field = pseudoDenormal ? EffectiveExponentField(e) : e.exponentField;
    const SignedBits ordinal =
        static_cast<SignedBits>(Bits(field) << p.layout.fractionBits | e.fraction);
    return e.negative ? -ordinal : ordinal;
}

// A zero reached from below keeps its sign where the format has a negative zero.
Bits BitsAt(SignedBits position, bool negativeZero, const Layout &layout) {
    const Bits ordinal = static_cast<Bits>(position < 0 ? -position : position);
    const bool negative = position < 0 || (position == 0 && negativeZero &&
                                           layout.specials != Specials::NanNegativeZero);
    return (negative ? layout.SignMask() : 0) | layout.MagnitudeOf(ordinal);
}

std::optional<Bits> Step(const Inspected &p, uint64_t steps, int direction) {
    if (steps == 0) return std::nullopt;
    if (!IsFiniteValue(p.valueClass) && p.valueClass != ValueClass::Infinity) return std::nullopt;
    // The line of values: from -last to +last, or from the smallest value up in E8M0.
    const SignedBits last = static_cast<SignedBits>(p.layout.LastOrdinal());
    const SignedBits first = p.layout.signBit ? -last : 0;
    const SignedBits from = Position(p);
    if (from == (direction > 0 ? last : first)) return std::nullopt;
    const SignedBits to =
        std::clamp<SignedBits>(from + direction * static_cast<SignedBits>(steps), first, last);
    // Landing on zero from a side keeps that side's sign, as nextafter does.
    return BitsAt(to, from < 0, p.layout);
}

std::optional<std::string> Step(std::string_view hex, Format format, uint64_t steps,
                                int direction) {
    const auto p = Inspect(hex, format);
    if (!p) return std::nullopt;
    const auto bits = Step(*p, steps, direction);
    if (!bits) return std::nullopt;
    return PatternText(*bits, format);
}

// ---- Bit fields ---------------------------------------------------------------------------

std::string BitText(Bits bits, int count) {
    std::string text(static_cast<size_t>(count), '0');
    for (int i = count - 1; i >= 0; --i, bits >>= 1)
        if (bits & 1) text[static_cast<size_t>(i)] = '1';
    return text;
}

std::string PayloadText(const Inspected &p) {
    if (p.valueClass != ValueClass::QuietNaN && p.valueClass != ValueClass::SignallingNaN)
        return {};
    const int payloadBits = p.layout.fractionBits - 1;
    const Bits payload = p.encoding.fraction & ((Bits{1} << payloadBits) - 1);
    return detail::HexText(payload, (payloadBits + 3) / 4);
}

}  // namespace

std::string_view ClassName(ValueClass valueClass) {
    switch (valueClass) {
        case ValueClass::Zero:
            return "zero";
        case ValueClass::Subnormal:
            return "subnormal";
        case ValueClass::Normal:
            return "normal";
        case ValueClass::Infinity:
            return "infinity";
        case ValueClass::QuietNaN:
            return "quiet NaN";
        case ValueClass::SignallingNaN:
            return "signalling NaN";
        case ValueClass::PseudoDenormal:
            return "pseudo-denormal";
        case ValueClass::PseudoInfinity:
            return "pseudo-infinity";
        case ValueClass::PseudoNaN:
            return "pseudo-NaN";
        case ValueClass::Unnormal:
            return "unnormal";
        case ValueClass::NaN:
            return "NaN";
    }
    return {};
}

bool IsFiniteValue(ValueClass valueClass) {
    return valueClass == ValueClass::Zero || valueClass == ValueClass::Subnormal ||
           valueClass == ValueClass::Normal || valueClass == ValueClass::PseudoDenormal;
}

std::optional<BitFields> BitFieldsFromHex(std::string_view hex, Format format) {
    const auto p = Inspect(hex, format);
    if (!p) return std::nullopt;
    const Layout &layout = p->layout;
    const Encoding &e = p->encoding;
    BitFields fields;
    fields.valueClass = p->valueClass;
    fields.negative = e.negative;
    fields.exponentBits = BitText(Bits(e.exponentField), layout.exponentBits);
    if (layout.explicitIntegerBit) fields.integerBit = e.integerBit ? "1" : "0";
    fields.fractionBits = BitText(e.fraction, layout.fractionBits);
    fields.biasedExponent = e.exponentField;
    fields.unbiasedExponent = std::max(e.exponentField, layout.firstNormalField) - layout.Bias();
    fields.payload = PayloadText(*p);
    return fields;
}

std::optional<std::string> ExactDecimalFromHex(std::string_view hex, Format format) {
    const auto p = Inspect(hex, format);
    if (!p) return std::nullopt;
    if (!IsFiniteValue(p->valueClass)) return WordFor(p->valueClass, p->encoding.negative);
    return Signed(p->encoding.negative, FixedText(MagnitudeOf(*p)));
}

std::optional<std::string> ShortestDecimalFromHex(std::string_view hex, Format format) {
    const auto p = Inspect(hex, format);
    if (!p) return std::nullopt;
    if (!IsFiniteValue(p->valueClass)) return WordFor(p->valueClass, p->encoding.negative);
    return ShortestText(*p);
}

std::optional<std::string> HexFloatFromHex(std::string_view hex, Format format) {
    const auto bits = ParsePattern(hex, format);
    if (!bits) return std::nullopt;
    char text[kHexFloatCapacity];
    return std::string(text, WriteHexFloat(*bits, format, text));
}

char *WriteHexFloat(Bits pattern, Format format, char *out) {
    const Inspected p = InspectPattern(pattern, format);
    const Encoding &e = p.encoding;
    const auto copy = [&](std::string_view text) {
        out = std::copy(text.begin(), text.end(), out);
    };
    if (!IsFiniteValue(p.valueClass)) {
        copy(WordFor(p.valueClass, e.negative));
        return out;
    }
    if (e.negative) *out++ = '-';
    if (p.valueClass == ValueClass::Zero) {
        copy("0x0p+0");
        return out;
    }
    copy(e.integerBit ? "0x1" : "0x0");
    // The fraction's hex digits, padded at the end to whole digits, without trailing zeros.
    const int fractionDigits = (p.layout.fractionBits + 3) / 4;
    const Bits fraction = e.fraction << (4 * fractionDigits - p.layout.fractionBits);
    if (fraction != 0) {
        const int low = static_cast<uint64_t>(fraction) != 0
                            ? std::countr_zero(static_cast<uint64_t>(fraction))
                            : 64 + std::countr_zero(static_cast<uint64_t>(fraction >> 64));
        const int shown = fractionDigits - low / 4;
        *out++ = '.';
        for (int i = fractionDigits - 1; i >= fractionDigits - shown; --i)
            *out++ = "0123456789abcdef"[static_cast<unsigned>(fraction >> (4 * i)) & 0xF];
    }
    const int exponent = std::max(e.exponentField, p.layout.firstNormalField) - p.layout.Bias();
    copy(exponent < 0 ? "p-" : "p+");
    return std::to_chars(out, out + 8, std::abs(exponent)).ptr;
}

std::optional<std::string> NextUpFromHex(std::string_view hex, Format format, uint64_t steps) {
    return Step(hex, format, steps, +1);
}

std::optional<std::string> NextDownFromHex(std::string_view hex, Format format, uint64_t steps) {
    return Step(hex, format, steps, -1);
}

std::optional<Bits> NextUpPattern(Bits pattern, Format format) {
    return Step(InspectPattern(pattern, format), 1, +1);
}

std::optional<Bits> NextDownPattern(Bits pattern, Format format) {
    return Step(InspectPattern(pattern, format), 1, -1);
}

ValueClass ClassOfPattern(Bits pattern, Format format) {
    return InspectPattern(pattern, format).valueClass;
}

std::optional<std::string> FlipBitOfHex(std::string_view hex, Format format, int bit) {
    const auto bits = ParsePattern(hex, format);
    if (!bits || bit < 0 || bit >= CodeBits(format)) return std::nullopt;
    return PatternText(*bits ^ (Bits{1} << bit), format);
}

std::optional<Rounding> RoundingFromDecimal(std::string_view text, Format format,
                                            std::string_view decimalSeparator) {
    const auto hex = HexFromDecimal(text, format, decimalSeparator);
    if (!hex) return std::nullopt;
    const auto parts = detail::SplitDecimal(text, decimalSeparator);
    const auto p = Inspect(*hex, format);
    if (!parts || !p) return std::nullopt;
    const SignedDecimal stored{p->encoding.negative, MagnitudeOf(*p)};
    const SignedDecimal difference = Difference(stored, TypedValue(*parts));
    if (difference.magnitude.IsZero()) return Rounding{true, {}};
    return Rounding{false, DifferenceText(difference)};
}

}  // namespace conversion
