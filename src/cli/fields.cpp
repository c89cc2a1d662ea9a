#include "cli/fields.h"

#include <algorithm>
#include <array>

#include "cli/options.h"
#include "conversion/conversion.h"
#include "conversion/inspect.h"

namespace cli {
namespace {

namespace fast = conversion::fast;

std::optional<std::string> DecimalText(std::string_view hex, const Options &o) {
    return conversion::DecimalFromHex(hex, o.format);
}
std::optional<std::string> HexText(std::string_view hex, const Options &) {
    return std::string(hex);
}
std::optional<std::string> BytesText(std::string_view hex, const Options &o) {
    return conversion::BinaryFromHex(hex, o.format, o.spaced);
}
std::optional<std::string> ExactText(std::string_view hex, const Options &o) {
    return conversion::ExactDecimalFromHex(hex, o.format);
}
std::optional<std::string> ShortestText(std::string_view hex, const Options &o) {
    return conversion::ShortestDecimalFromHex(hex, o.format);
}
// "normal", "quiet NaN", ...: the inspector's names of the classes.
std::optional<std::string> ClassText(std::string_view hex, const Options &o) {
    const auto fields = conversion::BitFieldsFromHex(hex, o.format);
    if (!fields) return std::nullopt;
    return std::string(conversion::ClassName(fields->valueClass));
}

char *WriteDecimal(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteDecimal(pattern, o.format, out);
}
char *WriteHex(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteHex(pattern, o.format, out);
}
char *WriteBytes(fast::Bits pattern, const Options &o, char *out) {
    return fast::WriteBytes(pattern, o.format, o.spaced, out);
}

// In the enum's order.
constexpr std::array<FieldSpec, 6> kFields{{
    {Field::Decimal, "decimal", DecimalText, WriteDecimal},
    {Field::Hex, "hex", HexText, WriteHex},
    {Field::Bytes, "bytes", BytesText, WriteBytes},
    {Field::Exact, "exact", ExactText, nullptr},
    {Field::Shortest, "shortest", ShortestText, nullptr},
    {Field::Class, "class", ClassText, nullptr},
}};

constexpr bool InEnumOrder() {
    for (size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<size_t>(kFields[i].field) != i) return false;
    return true;
}
static_assert(InEnumOrder());

}  // namespace

const FieldSpec &Spec(Field field) { return kFields[static_cast<size_t>(field)]; }

std::string_view FieldName(Field field) { return Spec(field).name; }

std::optional<Field> FieldFromName(std::string_view word) {
    const auto *found = std::find_if(kFields.begin(), kFields.end(),
                                     [&](const FieldSpec &spec) { return spec.name == word; });
    if (found == kFields.end()) return std::nullopt;
    return found->field;
}

std::string FieldNames() {
    std::string words;
    for (const FieldSpec &spec : kFields)
        words += (words.empty() ? "" : ", ") + std::string(spec.name);
    return words;
}

}  // namespace cli
