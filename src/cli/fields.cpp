/*
 * Holds the table of fields the command line can print, each with a name, a text writer working
 * from the hex pattern and, for most, a fast writer. A fast writer writes straight from the bit
 * pattern into a character buffer and returns the end of what it wrote. Spec indexes the table by
 * the enum's value, which the static_assert keeps valid. HasFastWriter says whether the fast path
 * applies for a format; FieldFromName and FieldNames serve the reading of field names. Where a
 * fast writer has no direct route, it writes the hex first and falls back to the text functions.
 */
#include "cli/fields.h"

#include <algorithm>
#include <array>

#include "cli/options.h"
#include "conversion/conversion.h"
#include "conversion/inspect.h"
#include "conversion/integers.h"

namespace cli {
namespace {

namespace fast = conversion::fast;

std::optional<std::string> DecimalText(std::string_view hex, const Options &o) {
    return conversion::DecimalFromHex(hex, o.format);
}
// The pattern is already this field's text, so it is returned as it came.
std::optional<std::string> HexText(std::string_view hex, const Options &) {
    return std::string(hex);
}
// Byte order and spacing come from the options, so one pattern gives a different text for each
// order.
std::optional<std::string> BytesText(std::string_view hex, const Options &o) {
    return conversion::BinaryFromHex(hex, o.format, o.Order(), o.spaced);
}
std::optional<std::string> ExactText(std::string_view hex, const Options &o) {
    return conversion::ExactDecimalFromHex(hex, o.format);
}
std::optional<std::string> ShortestText(std::string_view hex, const Options &o) {
    return conversion::ShortestDecimalFromHex(hex, o.format);
}
// "normal", "quiet NaN", ...: the inspector's names of the classes.
std::optional<std::string> ClassText(std::string_view hex, const Options &o) {
    // nullopt when the bit-field reader rejects the hex; otherwise the class's name is copied out
    // of the view ClassName gives.
    const auto fields = conversion::BitFieldsFromHex(hex, o.format);
    if (!fields) return std::nullopt;
    return std::string(conversion::ClassName(fields->valueClass));
}

std::optional<std::string> HexFloatText(std::string_view hex, const Options &o) {
    return conversion::HexFloatFromHex(hex, o.format);
}

// The bit texts of the inspector panel's cells, most significant first; x87's fraction has its
// integer bit in front, so that sign, exponent and fraction together are the whole pattern.
std::optional<std::string> BitText(std::string_view hex, const Options &o,
                                   std::string (*part)(const conversion::BitFields &)) {
    // Shared by the three bit-field texts below: part picks the cell from the decoded fields, and
    // a failed decode passes through as nullopt.
    const auto fields = conversion::BitFieldsFromHex(hex, o.format);
    if (!fields) return std::nullopt;
    return part(*fields);
}
std::optional<std::string> SignText(std::string_view hex, const Options &o) {
    return BitText(
        hex, o, [](const conversion::BitFields &f) { return std::string(f.negative ? "1" : "0"); });
}
std::optional<std::string> ExponentText(std::string_view hex, const Options &o) {
    return BitText(hex, o, [](const conversion::BitFields &f) { return f.exponentBits; });
}
std::optional<std::string> FractionText(std::string_view hex, const Options &o) {
    // The integer bit goes in front of the fraction bits, as the inspector's cells show them.
    return BitText(hex, o,
                   [](const conversion::BitFields &f) { return f.integerBit + f.fractionBits; });
}

// The neighbour toward +infinity or -infinity. Where there is none (+infinity up, -infinity
// down, a NaN) the pattern itself, as nextafter gives.
std::optional<std::string> NextText(std::string_view hex, const Options &o) {
    // value_or turns a missing neighbour into the input pattern itself, so the field always has a
    // text.
    return conversion::NextUpFromHex(hex, o.format).value_or(std::string(hex));
}
std::optional<std::string> PrevText(std::string_view hex, const Options &o) {
    return conversion::NextDownFromHex(hex, o.format).value_or(std::string(hex));
}

std::optional<std::string> RegistersText(std::string_view hex, const Options &o) {
    return conversion::RegistersText(hex, o.format, o.Order());
}
std::optional<std::string> UnsignedText(std::string_view hex, const Options &o) {
    return conversion::UnsignedText(hex, o.format);
}
std::optional<std::string> SignedText(std::string_view hex, const Options &o) {
    return conversion::SignedText(hex, o.format);
}

char *WriteDecimal(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteDecimal(pattern, o.format, out);
}
char *WriteHex(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteHex(pattern, o.format, out);
}
char *WriteBytes(fast::Bits pattern, const Options &o, char *out) {
    // Only DCBA has a direct writer. Other orders write the hex into a local buffer and run
    // BinaryFromHex on it, exactly as the text path does.
    if (o.Order() == conversion::ByteOrder::DCBA)
        return fast::WriteBytes(pattern, o.format, o.spaced, out);
    char hex[fast::kTextCapacity];
    const char *hexEnd = fast::WriteHex(pattern, o.format, hex);
    const std::string text = conversion::BinaryFromHex(
        std::string_view(hex, static_cast<size_t>(hexEnd - hex)), o.format, o.Order(), o.spaced);
    return std::copy(text.begin(), text.end(), out);
}
// The bit fields straight from the pattern: `count` bits from bit `top` down, as '0' and '1'.
char *WriteBits(fast::Bits pattern, int top, int count, char *out) {
    // Example: top 31 and count 8 write bits 31 down to 24, and the loop stops when bit reaches
    // 23, which is top - count.
    for (int bit = top; bit > top - count; --bit)
        *out++ = static_cast<char>('0' + ((pattern >> bit) & 1));
    return out;
}
char *WriteSign(fast::Bits pattern, const Options &o, char *out) {
    // The sign is the top bit: bit 31 for a 32-bit pattern.
    return WriteBits(pattern, conversion::TotalBits(o.format) - 1, 1, out);
}
char *WriteExponent(fast::Bits pattern, const Options &o, char *out) {
    const auto &facts = conversion::Facts(o.format);
    // The exponent lies just under the sign. For 32-bit, with 8 exponent bits, that is bits 30
    // down to 23.
    return WriteBits(pattern, conversion::TotalBits(o.format) - 2, facts.exponentBits, out);
}
char *WriteFraction(fast::Bits pattern, const Options &o, char *out) {
    const auto &facts = conversion::Facts(o.format);
    // The fraction is every bit below the exponent. For 32-bit, 32 - 1 - 8 = 23 bits, written from
    // bit 22 down to 0.
    const int bits = conversion::TotalBits(o.format) - 1 - facts.exponentBits;
    return WriteBits(pattern, bits - 1, bits, out);
}

// Through to_chars for binary32 and binary64; the general search for the others (at most 45
// characters: 36 digits, the point, the sign and "E-4951").
char *WriteShortest(fast::Bits pattern, const Options &o, char *out) {
    // fast::WriteShortest returns null when it has no direct route for the format. In that case
    // the hex is written and the general search is run on it.
    if (char *end = fast::WriteShortest(pattern, o.format, out)) return end;
    char hex[fast::kTextCapacity];
    const char *hexEnd = fast::WriteHex(pattern, o.format, hex);
    const std::string text = *conversion::ShortestDecimalFromHex(
        std::string_view(hex, static_cast<size_t>(hexEnd - hex)), o.format);
    return std::copy(text.begin(), text.end(), out);
}

// Every digit, from 64-bit integer arithmetic where the value allows it (WritesEveryExact
// makes it the only path taken).
char *WriteExact(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteExact(pattern, o.format, out);
}
char *WriteHexFloat(fast::Bits pattern, const Options &o, char *out) {
    return conversion::WriteHexFloat(pattern, o.format, out);
}
char *WriteClass(fast::Bits pattern, const Options &o, char *out) {
    // ClassOfPattern classifies the bits directly and skips decoding the hex. ClassName then gives
    // the same words ClassText prints.
    const std::string_view name =
        conversion::ClassName(conversion::ClassOfPattern(pattern, o.format));
    return std::copy(name.begin(), name.end(), out);
}
// The neighbour as NextText gives it: the pattern itself where there is none.
char *WriteNext(fast::Bits pattern, const Options &o, char *out) {
    // The neighbour is found on the bits and written as hex, so next and prev print patterns
    // rather than values.
    return fast::WriteHex(conversion::NextUpPattern(pattern, o.format).value_or(pattern), o.format,
                          out);
}
char *WritePrev(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteHex(conversion::NextDownPattern(pattern, o.format).value_or(pattern),
                          o.format, out);
}

// In the enum's order.
constexpr std::array<FieldSpec, 15> kFields{{
    {Field::Decimal, "decimal", DecimalText, WriteDecimal},
    {Field::Hex, "hex", HexText, WriteHex},
    {Field::Bytes, "bytes", BytesText, WriteBytes},
    {Field::Exact, "exact", ExactText, WriteExact, fast::WritesEveryExact},
    {Field::Shortest, "shortest", ShortestText, WriteShortest},
    {Field::Class, "class", ClassText, WriteClass},
    {Field::HexFloat, "hexfloat", HexFloatText, WriteHexFloat},
    {Field::Sign, "sign", SignText, WriteSign},
    {Field::Exponent, "exponent", ExponentText, WriteExponent},
    {Field::Fraction, "fraction", FractionText, WriteFraction},
    {Field::Next, "next", NextText, WriteNext},
    {Field::Prev, "prev", PrevText, WritePrev},
    {Field::Registers, "registers", RegistersText, nullptr},
    {Field::Unsigned, "uint", UnsignedText, nullptr},
    {Field::Signed, "int", SignedText, nullptr},
}};

// Evaluated at compile time: each row's field must equal its index, since Spec uses the enum's
// value as the index.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<size_t>(kFields[i].field) != i) return false;
    return true;
}
static_assert(InEnumOrder());

}  // namespace

// Precondition: field is one of the enum's fifteen values, as it is used unchecked as the index.
const FieldSpec &Spec(Field field) { return kFields[static_cast<size_t>(field)]; }

bool HasFastWriter(Field field, conversion::Format format) {
    const FieldSpec &spec = Spec(field);
    // Registers, uint and int have no fast writer. Exact's is taken only for formats where
    // fast::WritesEveryExact holds, and every other fast writer serves all formats.
    return spec.writeFast != nullptr && (spec.fastFor == nullptr || spec.fastFor(format));
}

std::string_view FieldName(Field field) { return Spec(field).name; }

// An exact, case-sensitive match against the table's names. The names are all distinct, so at most
// one row matches.
std::optional<Field> FieldFromName(std::string_view word) {
    const auto *found = std::find_if(kFields.begin(), kFields.end(),
                                     [&](const FieldSpec &spec) { return spec.name == word; });
    if (found == kFields.end()) return std::nullopt;
    return found->field;
}

// Table order joined by ", ": "decimal, hex, bytes, ..., uint, int".
std::string FieldNames() {
    std::string words;
    for (const FieldSpec &spec : kFields)
        words += (words.empty() ? "" : ", ") + std::string(spec.name);
    return words;
}

}  // namespace cli
