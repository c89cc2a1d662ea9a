// ReadDecimal: what a number's text is (a decimal number, a hex float, a word, or incomplete),
// and its value rounded into a format. Decimal numbers reach binary32 and binary64 through the
// standard library's exact from_chars (binary32 by way of binary64, as the decimal field always
// has); the other formats round once, straight from the exact decimal value: through binary64
// where that provably gives the same pattern, else with 128-bit integers for short texts, else
// with GNU MPFR.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "conversion/conversion.h"
#include "conversion/decimal_text.h"
#include "conversion/exact_binary.h"
#include "conversion/fast.h"
#include "conversion/hex_float.h"
#include "conversion/hex_text.h"
#include "conversion/ieee.h"
#include "conversion/inspect.h"
#include "conversion/pattern.h"
#include "conversion/short_decimal.h"

namespace conversion {
namespace {

using detail::DecimalParts;
using detail::Pattern;

// ---- Decimal numbers ------------------------------------------------------------------------

// Decimal orders beyond these leave every format: a value of 10^5000 or more is too large for
// all of them (the widest reach 1.19E4932), one below 10^-5000 is less than half of every
// smallest subnormal (binary128's is 6.5E-4966) and reads as a zero. Between them the exact
// paths below work with the text's own digits, so the cost follows the text's length.
constexpr int64_t kOrderBeyondEveryFormat = 5000;
constexpr int64_t kOrderBelowEveryFormat = -5000;

// binary64 -> binary32, nearest with ties to even; fails from 2^128 - 2^103 on, where the
// nearest binary32 would be infinity.
std::optional<float> NarrowToBinary32(double value) {
    if (std::fabs(value) >= ieee::kBinary32OverflowThreshold) return std::nullopt;
    return static_cast<float>(value);
}

// binary32 and binary64: the library's exact binary64, narrowed once more for binary32.
std::optional<Pattern> ClassicPattern(const DecimalParts &parts, std::string_view separator,
                                      Format format) {
    const auto value = detail::ParseBinary64(parts, separator);
    if (!value) return std::nullopt;
    if (format == Format::Binary64) return std::bit_cast<uint64_t>(*value);
    const auto narrowed = NarrowToBinary32(*value);
    if (!narrowed) return std::nullopt;
    return std::bit_cast<uint32_t>(*narrowed);
}

// Formats whose every value, and every point halfway between two neighbours (the overflow
// threshold halfway beyond the largest finite value among them), is a binary64 value: one more
// significand bit than the format's, exponents inside binary64's normal range. binary16,
// bfloat16 and the small formats of machine learning.
constexpr bool NestsInBinary64(Format format) {
    const FormatFacts &facts = Facts(format);
    const int smallestUnit = (facts.hasZero ? 1 : 0) - facts.bias - facts.fractionBits;
    const int largestTop = (1 << facts.exponentBits) - 1 - facts.bias;
    return facts.fractionBits + 2 <= 53 && smallestUnit - 1 >= -1022 && largestTop + 1 <= 1023;
}
static_assert(NestsInBinary64(Format::Binary16) && NestsInBinary64(Format::E8M0));
static_assert(!NestsInBinary64(Format::X87Extended) && !NestsInBinary64(Format::Binary128));

// Decimal -> binary16/bfloat16 by way of binary64. Let x be the exact decimal and d the
// binary64 nearest to it. The points where rounding into the narrow format changes its answer
// (the midpoints between neighbours, and the overflow threshold halfway beyond the largest
// finite value) are binary64 values. If one of them, m, lay strictly between x and d, it would
// be nearer to x than d is; and if x were m, d would be m. So unless d is itself such a
// midpoint, x and d round to the same pattern. When d is a midpoint the fast answer could be
// wrong (x may lie on either side of it), and the exact path decides. A zero d (a zero, or a
// value below binary64's range: a zero for the formats with one, E8M0's smallest value for
// E8M0) is left to the exact path too.
std::optional<detail::Rounded> RoundThroughBinary64(const DecimalParts &parts,
                                                    std::string_view separator, Format format) {
    const auto value = detail::ParseBinary64(parts, separator);
    if (!value) return detail::Rounded{};  // beyond binary64, so beyond the format too
    if (*value == 0) return std::nullopt;
    const auto normal = detail::RoundNormalBinary64(std::bit_cast<uint64_t>(*value), format);
    if (normal.outcome == detail::NarrowRounding::Code) return detail::Rounded{normal.code};
    if (normal.outcome == detail::NarrowRounding::TooLarge) return detail::Rounded{};
    const detail::Rounded rounded = detail::RoundBinary64(*value, format);
    if (rounded.tie) return std::nullopt;
    return rounded;
}

// The formats that take the fast path through binary64, looked up rather than derived: a
// keystroke or a dump's line asks for every value.
constexpr auto kNestsInBinary64 = [] {
    std::array<bool, kFormats.size()> nests{};
    for (const FormatFacts &facts : kFormats)
        nests[static_cast<size_t>(facts.format)] = NestsInBinary64(facts.format);
    return nests;
}();

// The other formats: the fastest path that is exact for this text.
std::optional<Pattern> RoundDecimalNumber(const DecimalParts &parts, std::string_view separator,
                                          Format format) {
    if (kNestsInBinary64[static_cast<size_t>(format)])
        if (const auto rounded = RoundThroughBinary64(parts, separator, format))
            return rounded->pattern;
    if (detail::IsZero(parts)) return detail::Encode(parts.negative, 0, 0, format).pattern;
    if (const auto rounded = detail::RoundShortDecimal(parts, format)) return rounded->pattern;
    return detail::RoundDecimal(detail::CompactMagnitude(parts), parts.negative, format).pattern;
}

// A decimal number's pattern; nullopt when it rounds beyond the largest finite value.
std::optional<Pattern> DecimalNumberPattern(const DecimalParts &parts, std::string_view separator,
                                            Format format) {
    // Far below every smallest value: what any value there rounds to, a zero of the sign, or
    // E8M0's smallest value (it has no zero).
    const auto tiny = [&] {
        return detail::Encode(parts.negative, 1, 4 * kOrderBelowEveryFormat, format).pattern;
    };
    // Only an exponent beyond those of everyday texts can take the value out of every range.
    if (std::abs(parts.exponent) >= kOrderBeyondEveryFormat && !detail::IsZero(parts)) {
        const int64_t order = detail::DecimalOrder(parts);
        if (order > kOrderBeyondEveryFormat) return std::nullopt;
        if (order < kOrderBelowEveryFormat) return tiny();
    }
    if (format == Format::Binary32 || format == Format::Binary64)
        return ClassicPattern(parts, separator, format);
    return RoundDecimalNumber(parts, separator, format);
}

// ---- What the text is -----------------------------------------------------------------------

// The text after its leading blanks and its sign.
struct Unsigned {
    bool negative = false;
    std::string_view rest;  // trailing blanks included
};

Unsigned SkipBlanksAndSign(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return {false, {}};
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    return {negative, text.substr(i)};
}

bool StartsAsHexFloat(std::string_view rest) {
    return rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X');
}

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// True when `text` is `word` (lower case) or its start, in any case.
bool IsStartOfWord(std::string_view text, std::string_view word) {
    if (text.size() > word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != word[i]) return false;
    return true;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

enum class Word { None, Infinity, NaN };

Word WordOf(std::string_view rest) {
    const std::string_view word = WithoutTrailingBlanks(rest);
    const auto is = [&](std::string_view spelled) {
        return word.size() == spelled.size() && IsStartOfWord(word, spelled);
    };
    if (is("inf") || is("infinity")) return Word::Infinity;
    if (is("nan")) return Word::NaN;
    return Word::None;
}

// After the grammar refused it: can typing more at the end still make the text a number? True
// for nothing yet after the blanks and sign, the start of a word or of a hex float, and digits
// followed by the start of a separator of several bytes.
bool IsIncomplete(const Unsigned &text, std::string_view separator) {
    const std::string_view rest = text.rest;
    if (rest.empty()) return true;
    if (IsStartOfWord(rest, "infinity") || IsStartOfWord(rest, "nan")) return true;
    if (rest == "0x" || rest == "0X" || rest == "0x." || rest == "0X.") return true;
    const size_t digitsEnd = std::min(rest.find_first_not_of("0123456789"), rest.size());
    const std::string_view afterDigits = rest.substr(digitsEnd);
    return !afterDigits.empty() && afterDigits.size() < separator.size() &&
           separator.starts_with(afterDigits);
}

// What a text gave: a pattern, or why there is none.
struct Outcome {
    DecimalFailure failure = DecimalFailure::None;
    Pattern pattern = 0;
};

Outcome Failed(DecimalFailure failure) { return {failure, 0}; }

Outcome Found(std::optional<Pattern> pattern, DecimalFailure otherwise) {
    if (!pattern) return Failed(otherwise);
    return {DecimalFailure::None, *pattern};
}

// A value beyond the largest finite one, when the options saturate: that largest of its sign.
Outcome FoundOrSaturated(std::optional<Pattern> pattern, bool negative, Format format,
                         const DecimalOptions &options) {
    if (!pattern && options.saturate)
        return {DecimalFailure::None, detail::LargestFinitePattern(format, negative)};
    return Found(pattern, DecimalFailure::TooLarge);
}

Outcome ReadWord(Word word, bool negative, Format format, const DecimalOptions &options) {
    if (word == Word::Infinity && options.saturate)
        return {DecimalFailure::None, detail::LargestFinitePattern(format, negative)};
    if (word == Word::Infinity)
        return Found(detail::InfinityPattern(format, negative), DecimalFailure::NoInfinity);
    return Found(detail::QuietNaNPattern(format, negative), DecimalFailure::NoNaN);
}

// The number's failure when the grammar refused the text.
Outcome Refused(const Unsigned &text, const DecimalOptions &options) {
    const bool incomplete =
        options.grammar == DecimalGrammar::Typing && IsIncomplete(text, options.separator);
    return Failed(incomplete ? DecimalFailure::Incomplete : DecimalFailure::NotANumber);
}

Outcome ReadHexFloat(const Unsigned &text, Format format, const DecimalOptions &options) {
    const auto parts = detail::SplitHexFloat(text.rest, options.grammar);
    if (!parts) return Refused(text, options);
    if (!detail::HoldsNegatives(format) && (text.negative || detail::IsZero(*parts)))
        return Failed(DecimalFailure::NotPositive);
    return FoundOrSaturated(detail::RoundHexFloat(*parts, text.negative, format).pattern,
                            text.negative, format, options);
}

// A plain decimal number: an optional sign, digits with at most one "." among them, then
// perhaps "e" or "E", a sign and one to three digits; nothing else, not even blanks. Every
// such text means the same in both grammars and is in the library's own grammar.
bool IsPlainDecimal(std::string_view text) {
    size_t i = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    const auto isDigit = [&](size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    const size_t mantissaStart = i;
    while (isDigit(i)) ++i;
    size_t digits = i - mantissaStart;
    if (i < text.size() && text[i] == '.') {
        const size_t fractionStart = ++i;
        while (isDigit(i)) ++i;
        digits += i - fractionStart;
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t exponentStart = i;
    while (isDigit(i)) ++i;
    return i == text.size() && i > exponentStart && i - exponentStart <= 3;
}

// Binary32, binary64 and the formats nested in binary64 from a plain decimal number, straight
// through the library's exact from_chars (binary32 by way of binary64, as ClassicPattern reads
// it): the same pattern, without splitting the text first. nullopt for any other text, and where
// the value leaves the format's range (the general path says what happens there).
std::optional<Pattern> PlainDecimalPattern(std::string_view text, Format format) {
    if (!IsPlainDecimal(text)) return std::nullopt;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude,
                                              std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const double value = negative ? -magnitude : magnitude;
    if (format == Format::Binary64) return std::bit_cast<uint64_t>(value);
    if (format == Format::Binary32) {
        const auto narrowed = NarrowToBinary32(value);
        if (!narrowed) return std::nullopt;
        return std::bit_cast<uint32_t>(*narrowed);
    }
    // The narrower formats: binary64 rounded into them where that is exact (see
    // RoundThroughBinary64); zeros, ties and values beyond the range take the general path.
    if (value == 0) return std::nullopt;
    const auto normal = detail::RoundNormalBinary64(std::bit_cast<uint64_t>(value), format);
    if (normal.outcome == detail::NarrowRounding::Code) return Pattern{normal.code};
    if (normal.outcome == detail::NarrowRounding::TooLarge) return std::nullopt;
    const detail::Rounded rounded = detail::RoundBinary64(value, format);
    if (rounded.tie) return std::nullopt;
    return rounded.pattern;
}

Outcome ReadNumber(std::string_view text, Format format, const DecimalOptions &options) {
    const bool plainPath = format == Format::Binary32 || format == Format::Binary64 ||
                           kNestsInBinary64[static_cast<size_t>(format)];
    if (plainPath && options.separator == ".")
        if (const auto pattern = PlainDecimalPattern(text, format))
            return {DecimalFailure::None, *pattern};
    const Unsigned split = SkipBlanksAndSign(text);
    if (StartsAsHexFloat(split.rest)) return ReadHexFloat(split, format, options);
    if (const Word word = WordOf(split.rest); word != Word::None) {
        if (split.negative && !detail::HoldsNegatives(format))
            return Failed(DecimalFailure::NotPositive);
        return ReadWord(word, split.negative, format, options);
    }
    const auto parts = detail::SplitDecimal(text, options.separator, options.grammar);
    if (!parts) return Refused(split, options);
    if (!detail::HoldsNegatives(format) && (parts->negative || detail::IsZero(*parts)))
        return Failed(DecimalFailure::NotPositive);
    return FoundOrSaturated(DecimalNumberPattern(*parts, options.separator, format),
                            parts->negative, format, options);
}

// The hex digits, on the narrowest integer that holds them: the loop over a 64-bit pattern
// is the faster one, and binary32 and binary64 are read most.
std::string HexDigitsOf(Pattern pattern, Format format) {
    const int digits = HexDigits(format);
    if (digits <= 16) return detail::HexText(static_cast<uint64_t>(pattern), digits);
    return detail::HexText(pattern, digits);
}

// "3.4028235E38" -> "3.4028235E+38": the exponent's sign written out, as printf's "%E" does.
std::string WithPlusInExponent(const std::string &text) {
    const size_t e = text.find('E');
    if (e == std::string::npos || text[e + 1] == '-') return text;
    return text.substr(0, e + 1) + "+" + text.substr(e + 1);
}

// Exact texts up to this length are short enough for a message: "65504", "448", "7.5".
constexpr size_t kLongestExactText = 17;

std::string LargestText(Format format) {
    const std::string hex =
        detail::HexText(detail::LargestFinitePattern(format), HexDigits(format));
    const std::string exact = *ExactDecimalFromHex(hex, format);
    if (exact.size() <= kLongestExactText) return exact;
    return WithPlusInExponent(*ShortestDecimalFromHex(hex, format));
}

}  // namespace

DecimalReading ReadDecimal(std::string_view text, Format format, const DecimalOptions &options) {
    const Outcome outcome = ReadNumber(text, format, options);
    if (outcome.failure != DecimalFailure::None) return {{}, outcome.failure};
    return {HexDigitsOf(outcome.pattern, format), DecimalFailure::None};
}

fast::DecimalPattern fast::ReadDecimal(std::string_view text, Format format,
                                       const DecimalOptions &options) {
    const Outcome outcome = ReadNumber(text, format, options);
    return {outcome.pattern, outcome.failure};
}

std::optional<std::string> HexFromDecimal(std::string_view text, Format format,
                                          std::string_view decimalSeparator) {
    const Outcome outcome = ReadNumber(text, format, {decimalSeparator});
    if (outcome.failure != DecimalFailure::None) return std::nullopt;
    return HexDigitsOf(outcome.pattern, format);
}

std::string LargestFiniteText(Format format) {
    static const auto kTexts = [] {
        std::array<std::string, kFormats.size()> texts;
        for (const FormatFacts &facts : kFormats)
            texts[static_cast<size_t>(facts.format)] = LargestText(facts.format);
        return texts;
    }();
    return kTexts[static_cast<size_t>(format)];
}

}  // namespace conversion
