#include "conversion/fast.h"

#include <array>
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
    return detail::ParsePattern(hex, format);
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

}  // namespace conversion::fast
