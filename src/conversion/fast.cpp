#include "conversion/fast.h"

#include <cstring>

#include "conversion/fixed_form.h"
#include "conversion/hex_text.h"
#include "conversion/pattern.h"

namespace conversion::fast {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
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
    const int digits = HexDigits(format);
    for (int i = digits - 1; i >= 0; --i, pattern >>= 4)
        out[i] = kHexDigits[static_cast<unsigned>(pattern & 0xF)];
    return out + digits;
}

char *WriteBytes(Bits pattern, Format format, bool spaced, char *out) {
    const int count = ByteCount(format);
    for (int i = 0; i < count; ++i, pattern >>= 8) {
        if (spaced && i > 0) *out++ = ' ';
        *out++ = kHexDigits[static_cast<unsigned>((pattern >> 4) & 0xF)];
        *out++ = kHexDigits[static_cast<unsigned>(pattern & 0xF)];
    }
    return out;
}

}  // namespace conversion::fast
