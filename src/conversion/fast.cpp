#include "conversion/fast.h"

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

}  // namespace

std::optional<Bits> BitsFromHex(std::string_view hex, Format format) {
    return detail::ParseHex(hex, HexDigits(format));
}

// Infinities and NaNs are told apart by their bits, so a signalling NaN is never loaded into a
// floating-point register (where it would raise an invalid-operation signal) and shows by its
// sign like a quiet one.
char *WriteDecimal(Bits pattern, Format format, char *out) {
    using Kind = detail::BinaryValue::Kind;
    const detail::BinaryValue value = detail::Decode(pattern, format);
    if (value.kind == Kind::NaN) return Copy(value.negative ? "-NAN" : "+NAN", out);
    if (value.kind == Kind::Infinity) return Copy(value.negative ? "-INF" : "+INF", out);
    return detail::WriteFinite(value.negative, value.significand, value.exponent, out);
}

char *WriteHex(Bits pattern, Format format, char *out) {
    const int count = ByteCount(format);
    for (int i = count - 1; i >= 0; --i, pattern >>= 8)
        std::memcpy(out + 2 * i, kBytePairs[static_cast<uint8_t>(pattern)].data(), 2);
    return out + 2 * count;
}

char *WriteBytes(Bits pattern, Format format, bool spaced, char *out) {
    const int count = ByteCount(format);
    for (int i = 0; i < count; ++i, pattern >>= 8) {
        if (spaced && i > 0) *out++ = ' ';
        std::memcpy(out, kBytePairs[static_cast<uint8_t>(pattern)].data(), 2);
        out += 2;
    }
    return out;
}

namespace {

// The digits and decimal exponent of to_chars' shortest scientific text ("1.25e-03" ->
// "125", -5: the value is digits x 10^exponent), written in the inspector's shorter form:
// fixed unless the scientific form ("1.25E-3") is strictly shorter.
char *WriteShorterForm(std::string_view scientific, char *out) {
    const size_t e = scientific.find('e');
    char digits[20];
    size_t count = 0;
    for (const char c : scientific.substr(0, e))
        if (c != '.') digits[count++] = c;
    int power = 0;  // of the first digit
    const std::string_view exponentText = scientific.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+'),
                    exponentText.data() + exponentText.size(), power);
    const int n = static_cast<int>(count);
    const int exponent = power - n + 1;  // of the last digit
    const int integerDigits = n + exponent;
    const int fixedLength = exponent >= 0       ? integerDigits
                            : integerDigits > 0 ? n + 1
                                                : n + 2 - integerDigits;
    char exponentDigits[8];
    const auto exponentEnd = std::to_chars(exponentDigits, exponentDigits + 8, power).ptr;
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

// Binary32 texts are read through binary64, as the decimal field reads them.
bool ReadsBackAsFloat(std::string_view text, float value) {
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return std::bit_cast<uint32_t>(static_cast<float>(read)) == std::bit_cast<uint32_t>(value);
}

}  // namespace

char *WriteShortest(Bits pattern, Format format, char *out) {
    using Kind = detail::BinaryValue::Kind;
    if (format != Format::Binary32 && format != Format::Binary64) return nullptr;
    const detail::BinaryValue value = detail::Decode(pattern, format);
    if (value.kind == Kind::NaN) return Copy(value.negative ? "-NAN" : "+NAN", out);
    if (value.kind == Kind::Infinity) return Copy(value.negative ? "-INF" : "+INF", out);
    if (value.negative) *out++ = '-';
    if (value.significand == 0) {
        *out++ = '0';
        return out;
    }
    char text[32];
    std::to_chars_result written;
    if (format == Format::Binary64) {
        const auto magnitude = std::bit_cast<double>(static_cast<uint64_t>(pattern) << 1 >> 1);
        written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    } else {
        const auto magnitude = std::bit_cast<float>(static_cast<uint32_t>(pattern) & 0x7FFFFFFF);
        written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
        if (!ReadsBackAsFloat({text, static_cast<size_t>(written.ptr - text)}, magnitude))
            return nullptr;
    }
    return WriteShorterForm({text, static_cast<size_t>(written.ptr - text)}, out);
}

}  // namespace conversion::fast
