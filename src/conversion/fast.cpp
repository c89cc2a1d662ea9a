#include "conversion/fast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "conversion/fixed_form.h"
#include "conversion/hex_text.h"
#include "conversion/pattern.h"

namespace conversion::fast {
namespace {

// "00" to "FF": the two hex digits of every byte.
constexpr auto kBytePairs = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kDigits[i >> 4], kDigits[i & 0xF]};
    return pairs;
}();
static_assert(kTextCapacity >= detail::kFixedFormCapacity);

char *Copy(std::string_view text, char *out) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

using detail::WriteDigits;

// 10^0 .. 10^19, every power of ten below 2^64.
constexpr auto kPowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Decimal digits of `value`; 1 for 0. 1233 / 4096 is just above log10(2), so the guess from the
// bit width is the count or one less.
int DigitCount(uint64_t value) {
    const int guess = std::bit_width(value) * 1233 >> 12;
    return std::max(1, guess + (value >= kPowersOfTen[static_cast<size_t>(guess)] ? 1 : 0));
}

// 10^0 .. 10^38, every power of ten below 2^128.
constexpr auto kWidePowersOfTen = [] {
    std::array<Bits, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The same for a value below 2^128.
int WideDigitCount(Bits value) {
    const int width = value >> 64 == 0 ? std::bit_width(static_cast<uint64_t>(value))
                                       : 64 + std::bit_width(static_cast<uint64_t>(value >> 64));
    const int guess = width * 1233 >> 12;
    if (guess >= 39) return 39;
    return std::max(1, guess + (value >= kWidePowersOfTen[static_cast<size_t>(guess)] ? 1 : 0));
}

// The decimal digits of `value`, without leading zeros ("0" for 0).
char *WriteNumber(uint64_t value, char *out) { return WriteDigits(value, DigitCount(value), out); }

}  // namespace

std::optional<Bits> BitsFromHex(std::string_view hex, Format format) {
    return detail::ParsePattern(hex, format);
}

// Infinities and NaNs are told apart by their bits, so a signalling NaN is never loaded into a
// floating-point register (where it would raise an invalid-operation signal) and shows by its
// sign like a quiet one.
namespace {

// The eight decimal digits of a value below 10^8 as the bytes of a word, the first digit in
// the lowest byte (writing order in memory): split into halves of four digits, quarters of
// two, digits, each step for all lanes at once (x * 10486 >> 20 is x / 100 below 10^4,
// x * 103 >> 10 is x / 10 below 100).
uint64_t EightDigits(uint32_t value) {
    uint64_t x = value / 10000 | uint64_t{value % 10000} << 32;
    uint64_t tens = (x * 10486 >> 20) & 0x0000007F0000007F;
    x = tens | (x - tens * 100) << 16;
    tens = (x * 103 >> 10) & 0x000F000F000F000F;
    x = tens | (x - tens * 10) << 8;
    return x | 0x3030303030303030;
}

// Stores a word's bytes at `out` (the caller's buffer has room for all eight).
void Store(uint64_t word, char *out) {
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(out, &word, 8);
}

// "-<integer>.<six decimals>" from a count of millionths below 10^19, with few branches: the
// digits are made eight at a time and the leading zeros shifted out of the word.
char *WriteMillionths(uint64_t millionths, bool negative, char *out) {
    *out = '-';
    out += negative ? 1 : 0;
    const uint64_t integer = millionths / 1'000'000;  // below 10^13
    const auto decimals = static_cast<uint32_t>(millionths % 1'000'000);
    const int digits = DigitCount(integer);
    const auto low = static_cast<uint32_t>(integer % 100'000'000);
    if (digits > 8) {
        Store(EightDigits(static_cast<uint32_t>(integer / 100'000'000)) >> (8 * (16 - digits)),
              out);
        out += digits - 8;
        Store(EightDigits(low), out);
        out += 8;
    } else {
        Store(EightDigits(low) >> (8 * (8 - digits)), out);
        out += digits;
    }
    *out++ = '.';
    Store(EightDigits(decimals) >> 16, out);  // "00dddddd" without its two zeros
    return out + 6;
}

// The "%f" text of a binary32 value below 2^44, where six decimals are the coarser rounding:
// the count of millionths, significand * 5^6 * 2^(exponent + 6) rounded to even, held in 64
// bits (the significand has 24 bits, the product at most 38 before the shift). The general
// writer's arithmetic on 64-bit integers; nullptr from 10^13 on, where nineteen significant
// digits are the coarser rounding.
char *WriteSmallBinary32(uint64_t significand, int exponent, bool negative, char *out) {
    const uint64_t scaled = significand * 15625;
    const int shift = exponent + 6;
    uint64_t millionths = 0;
    if (shift >= 0) {
        millionths = scaled << shift;
    } else if (shift > -64) {
        const int right = -shift;
        millionths = scaled >> right;
        const uint64_t rest = scaled & ((uint64_t{1} << right) - 1);
        const uint64_t half = uint64_t{1} << (right - 1);
        if (rest > half || (rest == half && (millionths & 1) != 0)) ++millionths;
    }  // else below 2^-26: less than half a millionth, 0
    constexpr uint64_t kTen19 = 10'000'000'000'000'000'000u;  // where nineteen digits take over
    if (millionths >= kTen19) return nullptr;
    return WriteMillionths(millionths, negative, out);
}

// The same for a binary64 value below 2^44: its 53-bit significand times 5^6 needs 128 bits
// before the shift; the count of millionths fits 64.
char *WriteSmallBinary64(uint64_t significand, int exponent, bool negative, char *out) {
    const Bits scaled = Bits{significand} * 15625;
    const int shift = exponent + 6;
    Bits millionths = 0;
    if (shift >= 0) {
        millionths = scaled << shift;
    } else if (shift > -128) {
        const int right = -shift;
        millionths = scaled >> right;
        const Bits rest = scaled & ((Bits{1} << right) - 1);
        const Bits half = Bits{1} << (right - 1);
        if (rest > half || (rest == half && (millionths & 1) != 0)) ++millionths;
    }  // else less than half a millionth, 0
    constexpr uint64_t kTen19 = 10'000'000'000'000'000'000u;
    if (millionths >= kTen19) return nullptr;
    return WriteMillionths(static_cast<uint64_t>(millionths), negative, out);
}

// The "%f" text of a binary32 value of 10^13 or more, an integer of 14 to 39 digits: its
// nineteen significant digits (rounded to even), zeros for the rest of the integer, and six
// decimals of zeros (fewer from 35 integer digits on, to keep to 40 digits in all), as the
// general writer lays them out.
char *WriteLargeBinary32(uint64_t significand, int exponent, bool negative, char *out) {
    constexpr int kSignificant = 19;
    const Bits integer = Bits{significand} << exponent;
    int digits = 0;
    uint64_t leading = 0;  // the significant digits, without the zeros after them
    if (integer < kPowersOfTen[19]) {
        leading = static_cast<uint64_t>(integer);
        digits = DigitCount(leading);
    } else {  // 20 to 39 digits: the nineteen leading ones from one division
        digits = WideDigitCount(integer);
        const Bits scale = kWidePowersOfTen[static_cast<size_t>(digits - kSignificant)];
        const Bits quotient = integer / scale;
        const Bits twiceRest = 2 * (integer - quotient * scale);
        const bool up = twiceRest > scale || (twiceRest == scale && (quotient & 1) != 0);
        leading = static_cast<uint64_t>(quotient) + (up ? 1 : 0);
        if (leading == kPowersOfTen[19]) {  // 99...95 rounded up a digit
            leading /= 10;
            ++digits;
        }
    }
    if (negative) *out++ = '-';
    out = WriteNumber(leading, out);
    for (int i = DigitCount(leading); i < digits; ++i) *out++ = '0';
    *out++ = '.';
    const int decimals = digits < 35 ? 6 : 40 - digits;
    std::memset(out, '0', static_cast<size_t>(decimals));
    return out + decimals;
}

// Binary32's finite values in 64-bit (and for large values 128-bit) integer arithmetic.
char *WriteBinary32(uint32_t bits, char *out) {
    const int field = static_cast<int>(bits >> 23 & 0xFF);
    const uint64_t significand = (bits & 0x7FFFFF) | (field != 0 ? uint64_t{1} << 23 : 0);
    const int exponent = (field != 0 ? field : 1) - 150;
    const bool negative = bits >> 31 != 0;
    if (significand == 0 || static_cast<int>(std::bit_width(significand)) + exponent <= 44)
        if (char *end = WriteSmallBinary32(significand, exponent, negative, out)) return end;
    // 10^13 or more: an integer (the significand's 24 bits lie above the point)
    return WriteLargeBinary32(significand, exponent, negative, out);
}

// Binary64's values below 2^44 (the common ones in measured data) in integer arithmetic;
// nullptr for the others.
char *WriteSmallBinary64(uint64_t bits, char *out) {
    const int field = static_cast<int>(bits >> 52 & 0x7FF);
    const uint64_t significand =
        (bits & ((uint64_t{1} << 52) - 1)) | (field != 0 ? uint64_t{1} << 52 : 0);
    const int exponent = (field != 0 ? field : 1) - 1075;
    if (significand != 0 && static_cast<int>(std::bit_width(significand)) + exponent > 44)
        return nullptr;
    return WriteSmallBinary64(significand, exponent, bits >> 63 != 0, out);
}

}  // namespace

namespace {

// Formats whose every finite value is a binary32 value: binary16, bfloat16 and the small
// formats of machine learning. Their "%f" texts are binary32's, which has the fast writer.
constexpr bool NestsInBinary32(Format format) {
    const FormatFacts &facts = Facts(format);
    const int smallestUnit = (facts.hasZero ? 1 : 0) - facts.bias - facts.fractionBits;
    const auto largestOrdinal = detail::LayoutOf(format).LargestFiniteOrdinal();
    const int largestTop = static_cast<int>(largestOrdinal >> facts.fractionBits) - facts.bias;
    return !facts.explicitIntegerBit && facts.fractionBits <= 23 && smallestUnit >= -149 &&
           largestTop <= 127;
}

constexpr auto kNestsInBinary32 = [] {
    std::array<bool, kFormats.size()> nests{};
    for (const FormatFacts &facts : kFormats)
        nests[static_cast<size_t>(facts.format)] = NestsInBinary32(facts.format);
    return nests;
}();
static_assert(kNestsInBinary32[static_cast<size_t>(Format::E8M0)] &&
              kNestsInBinary32[static_cast<size_t>(Format::BFloat16)] &&
              !kNestsInBinary32[static_cast<size_t>(Format::Binary64)]);

// The binary32 pattern of significand * 2^exponent, a value binary32 holds exactly.
uint32_t Binary32Bits(bool negative, uint64_t significand, int exponent) {
    const uint32_t sign = negative ? uint32_t{1} << 31 : 0;
    if (significand == 0) return sign;
    const int width = static_cast<int>(std::bit_width(significand));
    const int top = width - 1 + exponent;
    if (top < -126)  // a subnormal: a whole number of 2^-149
        return sign | static_cast<uint32_t>(significand << (exponent + 149));
    const auto fraction = static_cast<uint32_t>(significand << (24 - width)) & 0x7FFFFF;
    return sign | static_cast<uint32_t>(top + 127) << 23 | fraction;
}

// The same value as a binary32 pattern, infinities and NaNs with their sign.
uint32_t Binary32Of(const detail::BinaryValue &value) {
    using Kind = detail::BinaryValue::Kind;
    const uint32_t sign = value.negative ? uint32_t{1} << 31 : 0;
    if (value.kind == Kind::NaN) return sign | 0x7FC00000;
    if (value.kind == Kind::Infinity) return sign | 0x7F800000;
    return Binary32Bits(value.negative, static_cast<uint64_t>(value.significand), value.exponent);
}

// Every code of the one-byte formats as a binary32 pattern, worked out once: a dump of them
// then costs a lookup and binary32's writer a value.
uint32_t Binary32OfCode(Format format, uint32_t code) {
    static const auto kTable = [] {
        std::array<std::array<uint32_t, 256>, kFormats.size()> table{};
        for (const FormatFacts &facts : kFormats) {
            const auto index = static_cast<size_t>(facts.format);
            if (!kNestsInBinary32[index] || CodeBits(facts.format) > 8) continue;
            for (uint32_t byte = 0; byte < 256; ++byte)
                table[index][byte] = Binary32Of(detail::Decode(byte, facts.format));
        }
        return table;
    }();
    return kTable[static_cast<size_t>(format)][code & 0xFF];
}

}  // namespace

char *WriteDecimal(Bits pattern, Format format, char *out) {
    using Kind = detail::BinaryValue::Kind;
    if (format == Format::Binary32 && (static_cast<uint32_t>(pattern) >> 23 & 0xFF) != 0xFF)
        return WriteBinary32(static_cast<uint32_t>(pattern), out);
    if (format == Format::Binary64)
        if (char *end = WriteSmallBinary64(static_cast<uint64_t>(pattern), out)) return end;
    if (kNestsInBinary32[static_cast<size_t>(format)] && CodeBits(format) <= 8)
        return WriteDecimal(Binary32OfCode(format, static_cast<uint32_t>(pattern)),
                            Format::Binary32, out);
    const detail::BinaryValue value = detail::Decode(pattern, format);
    if (value.kind == Kind::NaN) return Copy(value.negative ? "-NAN" : "+NAN", out);
    if (value.kind == Kind::Infinity) return Copy(value.negative ? "-INF" : "+INF", out);
    if (kNestsInBinary32[static_cast<size_t>(format)]) return WriteBinary32(Binary32Of(value), out);
    return detail::WriteFinite(value.negative, value.significand, value.exponent, out);
}

namespace {

// A number below 2^128, in nineteen-digit pieces from the top.
char *WriteWideNumber(Bits value, char *out) {
    constexpr uint64_t kTen19 = 10'000'000'000'000'000'000u;
    if (value >> 64 == 0) return WriteNumber(static_cast<uint64_t>(value), out);
    out = WriteWideNumber(value / kTen19, out);
    return WriteDigits(static_cast<uint64_t>(value % kTen19), 19, out);
}

// Nineteen decimal digits of a value below 10^19, leading zeros included.
void WriteNineteenDigits(uint64_t value, char *out) {
    constexpr uint64_t kTen8 = 100'000'000, kTen16 = kTen8 * kTen8;
    WriteDigits(value / kTen16, 3, out);
    const uint64_t rest = value % kTen16;
    Store(EightDigits(static_cast<uint32_t>(rest / kTen8)), out + 3);
    Store(EightDigits(static_cast<uint32_t>(rest % kTen8)), out + 11);
}

// The `places` decimals of fraction / 2^places (fraction below 2^places, at most 64 bits,
// places at most 192): there are exactly `places` of them, since 2^-places has that many.
// Nineteen at a time: the fraction, held left-aligned in 64-bit words, times 10^19; what
// carries out of the top word is the next nineteen digits.
char *WriteBinaryFraction(uint64_t fraction, int places, char *out) {
    constexpr uint64_t kTen19 = 10'000'000'000'000'000'000u;
    const int words = (places + 63) / 64;
    std::array<uint64_t, 3> word{};  // least significant first
    const Bits aligned = Bits{fraction} << (64 * words - places);
    word[0] = static_cast<uint64_t>(aligned);
    if (words > 1) word[1] = static_cast<uint64_t>(aligned >> 64);
    for (int left = places; left > 0; left -= 19) {
        uint64_t carry = 0;
        for (int i = 0; i < words; ++i) {
            const Bits product = Bits{word[static_cast<size_t>(i)]} * kTen19 + carry;
            word[static_cast<size_t>(i)] = static_cast<uint64_t>(product);
            carry = static_cast<uint64_t>(product >> 64);
        }
        WriteNineteenDigits(carry, out);  // past `left` only zeros, written over or left behind
        out += std::min(left, 19);
    }
    return out;
}

}  // namespace

char *WriteExact(Bits pattern, Format format, char *out) {
    using Kind = detail::BinaryValue::Kind;
    if (Facts(format).explicitIntegerBit) return nullptr;  // x87's encodings: the general path
    const detail::BinaryValue value = detail::Decode(pattern, format);
    if (value.kind == Kind::NaN) return Copy(value.negative ? "-NAN" : "+NAN", out);
    if (value.kind == Kind::Infinity) return Copy(value.negative ? "-INF" : "+INF", out);
    Bits significand = value.significand;
    int exponent = value.exponent;
    if (significand == 0) return Copy(value.negative ? "-0" : "0", out);
    const int zeros = std::countr_zero(static_cast<uint64_t>(significand));
    if (significand >> 64 != 0 || zeros == 64) return nullptr;
    if (exponent < 0) {  // the fraction's last bit set: exactly -exponent decimals
        const int dropped = std::min(zeros, -exponent);
        significand >>= dropped;
        exponent += dropped;
    }
    if (exponent >= 0
            ? static_cast<int>(std::bit_width(static_cast<uint64_t>(significand))) + exponent > 128
            : -exponent > 192)
        return nullptr;
    if (value.negative) *out++ = '-';
    if (exponent >= 0) return WriteWideNumber(significand << exponent, out);
    const int places = -exponent;
    const auto whole = static_cast<uint64_t>(significand);
    out = WriteNumber(places >= 64 ? 0 : whole >> places, out);
    *out++ = '.';
    const uint64_t fraction = places >= 64 ? whole : whole & ((uint64_t{1} << places) - 1);
    return WriteBinaryFraction(fraction, places, out);
}

bool WritesEveryExact(Format format) {
    const FormatFacts &facts = Facts(format);
    // The largest finite value's top bit (the all-ones exponent field is an infinity or NaN
    // in IEEE's layout, a value in most small formats) and the smallest subnormal's bit.
    const int largestField = (1 << facts.exponentBits) - (facts.specials == Specials::Ieee ? 2 : 1);
    const int largestExponent = largestField - facts.bias;
    const int smallestUnit = 1 - facts.bias - facts.fractionBits;
    return !facts.explicitIntegerBit && facts.fractionBits < 64 && largestExponent < 128 &&
           -smallestUnit <= 192;
}

namespace {

// The 8 hex digits of a 32-bit word, most significant first, all at once: each nibble spread
// to a byte of its own (the lowest in the lowest byte), turned into its digit (7 more for A to
// F, in `letters` case), then the bytes put in writing order.
uint64_t HexDigitsOfWord(uint32_t word, uint64_t letters) {
    uint64_t x = word;
    x = (x | x << 16) & 0x0000FFFF0000FFFF;
    x = (x | x << 8) & 0x00FF00FF00FF00FF;
    x = (x | x << 4) & 0x0F0F0F0F0F0F0F0F;
    const uint64_t aboveNine = ((x + 0x0606060606060606) >> 4) & 0x0101010101010101;
    x += 0x3030303030303030 + aboveNine * letters;
    return std::endian::native == std::endian::little ? __builtin_bswap64(x) : x;
}
constexpr uint64_t kUpperLetters = 'A' - '0' - 10;
constexpr uint64_t kLowerLetters = 'a' - '0' - 10;

// The low `digits` hex digits (at most 16) of `value`, most significant first.
char *WriteHexWords(uint64_t value, int digits, uint64_t letters, char *out) {
    char all[16];
    const uint64_t high = HexDigitsOfWord(static_cast<uint32_t>(value >> 32), letters);
    const uint64_t low = HexDigitsOfWord(static_cast<uint32_t>(value), letters);
    std::memcpy(all, &high, 8);
    std::memcpy(all + 8, &low, 8);
    std::memcpy(out, all + 16 - digits, static_cast<size_t>(digits));
    return out + digits;
}

}  // namespace

char *WriteHex(Bits pattern, Format format, char *out) {
    const int count = ByteCount(format);
    if (count == 4) {
        const uint64_t digits = HexDigitsOfWord(static_cast<uint32_t>(pattern), kUpperLetters);
        std::memcpy(out, &digits, 8);
        return out + 8;
    }
    if (count <= 8)
        return WriteHexWords(static_cast<uint64_t>(pattern), 2 * count, kUpperLetters, out);
    for (int i = count - 1; i >= 0; --i, pattern >>= 8)
        std::memcpy(out + 2 * i, kBytePairs[static_cast<uint8_t>(pattern)].data(), 2);
    return out + 2 * count;
}

char *WriteUsualFields(Bits pattern, Format format, char *out) {
    if (format != Format::Binary32) {
        out = WriteDecimal(pattern, format, out);
        *out++ = '\t';
        out = WriteHex(pattern, format, out);
        *out++ = '\t';
        return WriteBytes(pattern, format, false, out);
    }
    const auto bits = static_cast<uint32_t>(pattern);
    out = (bits >> 23 & 0xFF) != 0xFF ? WriteBinary32(bits, out) : WriteDecimal(bits, format, out);
    const uint64_t hex[] = {HexDigitsOfWord(bits, kUpperLetters),
                            HexDigitsOfWord(__builtin_bswap32(bits), kUpperLetters)};
    *out = '\t';
    std::memcpy(out + 1, &hex[0], 8);
    out[9] = '\t';
    std::memcpy(out + 10, &hex[1], 8);
    return out + 18;
}

char *WriteLowerHex(uint64_t value, int digits, char *out) {
    if (digits <= 8) {  // one word, its leading digits shifted out
        const uint64_t word = HexDigitsOfWord(static_cast<uint32_t>(value), kLowerLetters);
        const uint64_t shown = word >> (8 * (8 - digits));
        std::memcpy(out, &shown, 8);
        return out + digits;
    }
    return WriteHexWords(value, digits, kLowerLetters, out);
}

char *WriteBytes(Bits pattern, Format format, bool spaced, char *out) {
    const int count = ByteCount(format);
    if (!spaced && count == 4)  // the bytes in memory order are the byte-swapped pattern's
        return WriteHex(__builtin_bswap32(static_cast<uint32_t>(pattern)), format, out);
    if (!spaced && count == 8)
        return WriteHex(__builtin_bswap64(static_cast<uint64_t>(pattern)), format, out);
    for (int i = 0; i < count; ++i, pattern >>= 8) {
        if (spaced && i > 0) *out++ = ' ';
        std::memcpy(out, kBytePairs[static_cast<uint8_t>(pattern)].data(), 2);
        out += 2;
    }
    return out;
}

namespace {

// to_chars' shortest scientific text ("1.25e-03") split: its digits ("125") and the power of
// ten of the first one (-3). At most seventeen digits.
struct Scientific {
    std::array<char, 20> digits;
    int count = 0;
    int power = 0;
};

Scientific Split(const char *text, const char *end) {
    Scientific s;
    for (; *text != 'e'; ++text)
        if (*text != '.') s.digits[static_cast<size_t>(s.count++)] = *text;
    const bool negative = text[1] == '-';
    for (text += 2; text != end; ++text) s.power = s.power * 10 + (*text - '0');
    if (negative) s.power = -s.power;
    return s;
}

// The value digits x 10^power written in the inspector's shorter form: fixed unless the
// scientific form ("1.25E-3") is strictly shorter.
char *WriteShorterForm(const Scientific &s, char *out) {
    const char *digits = s.digits.data();
    const int n = s.count;
    const auto count = static_cast<size_t>(n);
    const int exponent = s.power - n + 1;  // of the last digit
    const int integerDigits = n + exponent;
    const int fixedLength = exponent >= 0       ? integerDigits
                            : integerDigits > 0 ? n + 1
                                                : n + 2 - integerDigits;
    char exponentDigits[8];
    const auto exponentEnd = std::to_chars(exponentDigits, exponentDigits + 8, s.power).ptr;
    const int scientificLength = n + (n > 1) + 1 + static_cast<int>(exponentEnd - exponentDigits);
    if (fixedLength <= scientificLength) {
        if (exponent >= 0) {
            out = Copy({digits, count}, out);
            for (int i = 0; i < exponent; ++i) *out++ = '0';
        } else if (integerDigits > 0) {
            out = Copy({digits, static_cast<size_t>(integerDigits)}, out);
            *out++ = '.';
            out = Copy({digits + integerDigits, static_cast<size_t>(-exponent)}, out);
        } else {
            out = Copy("0.", out);
            for (int i = 0; i < -integerDigits; ++i) *out++ = '0';
            out = Copy({digits, count}, out);
        }
        return out;
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        out = Copy({digits + 1, count - 1}, out);
    }
    *out++ = 'E';
    return Copy({exponentDigits, static_cast<size_t>(exponentEnd - exponentDigits)}, out);
}

// Binary32 texts are read through binary64, as the decimal field reads them. The shortest text
// has at most nine digits; where its last digit's power of ten is at most 22 away from 10^0
// (10^22 and the digits as an integer are exact binary64 values) one multiplication or
// division gives the correctly rounded binary64, as the library would (Clinger's fast path);
// elsewhere the library reads the text.
bool ReadsBackAsFloat(const Scientific &s, std::string_view text, float value) {
    static constexpr auto kExactPowers = [] {
        std::array<double, 23> powers{};
        powers[0] = 1;
        for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    const int scale = s.power - s.count + 1;  // the value is digits x 10^scale
    double read = 0;
    if (scale >= -22 && scale <= 22) {
        uint64_t digits = 0;
        for (int i = 0; i < s.count; ++i)
            digits = digits * 10 + static_cast<uint64_t>(s.digits[static_cast<size_t>(i)] - '0');
        const auto whole = static_cast<double>(digits);
        read = scale >= 0 ? whole * kExactPowers[static_cast<size_t>(scale)]
                          : whole / kExactPowers[static_cast<size_t>(-scale)];
    } else {
        std::from_chars(text.data(), text.data() + text.size(), read);
    }
    return std::bit_cast<uint32_t>(static_cast<float>(read)) == std::bit_cast<uint32_t>(value);
}

}  // namespace

char *WriteShortest(Bits pattern, Format format, char *out) {
    if (format != Format::Binary32 && format != Format::Binary64) return nullptr;
    const bool wide = format == Format::Binary64;
    const int magnitudeBits = wide ? 63 : 31, fractionBits = wide ? 52 : 23;
    const bool negative = ((pattern >> magnitudeBits) & 1) != 0;
    const auto magnitude = static_cast<uint64_t>(pattern & ((Bits{1} << magnitudeBits) - 1));
    if (magnitude >> fractionBits == (uint64_t{1} << (magnitudeBits - fractionBits)) - 1) {
        if (magnitude << (64 - fractionBits) != 0) return Copy(negative ? "-NAN" : "+NAN", out);
        return Copy(negative ? "-INF" : "+INF", out);
    }
    if (negative) *out++ = '-';
    if (magnitude == 0) {
        *out++ = '0';
        return out;
    }
    char text[32];
    if (wide) {
        const auto value = std::bit_cast<double>(magnitude);
        const char *end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
        return WriteShorterForm(Split(text, end), out);
    }
    const auto value = std::bit_cast<float>(static_cast<uint32_t>(magnitude));
    const char *end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const Scientific split = Split(text, end);
    if (!ReadsBackAsFloat(split, {text, static_cast<size_t>(end - text)}, value)) return nullptr;
    return WriteShorterForm(split, out);
}

}  // namespace conversion::fast
