// The fields a line can show, named once in one table: the name --fields takes, how the text
// is made from the pattern, and (for the common fields) a fast writer of the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/fast.h"
#include "conversion/format.h"
#include "conversion/inspect.h"

namespace cli {

struct Options;

// Room for any field's text written by a fast writer (binary32's exact digits: up to 152
// characters; binary128's fraction: 112 bits).
inline constexpr size_t kFastFieldCapacity = 224;
static_assert(kFastFieldCapacity >= conversion::fast::kTextCapacity);
static_assert(kFastFieldCapacity >= conversion::fast::kExactCapacity);
static_assert(kFastFieldCapacity >= conversion::kHexFloatCapacity);
static_assert(3 * kFastFieldCapacity >= conversion::fast::kUsualFieldsCapacity);

enum class Field {
    Decimal,
    Hex,
    Bytes,
    Exact,
    Shortest,
    Class,
    HexFloat,
    Sign,
    Exponent,
    Fraction,
    Next,
    Prev,
    Registers,
    Unsigned,
    Signed,
};

struct FieldSpec {
    Field field;
    std::string_view name;  // --fields' word and the JSON key
    // The text for a pattern given as HexDigits(format) upper-case hex digits; nullopt when the
    // field has none for it.
    std::optional<std::string> (*text)(std::string_view hex, const Options &options);
    // The same text written at `out` (kFastFieldCapacity bytes) from the pattern as an integer,
    // returning its end; null for the fields without a fast writer.
    char *(*writeFast)(conversion::fast::Bits pattern, const Options &options, char *out);
    // The formats writeFast serves; null for all of them.
    bool (*fastFor)(conversion::Format format) = nullptr;
};

// True when the field has a fast writer for the format.
bool HasFastWriter(Field field, conversion::Format format);

const FieldSpec &Spec(Field field);
std::string_view FieldName(Field field);
// "decimal" -> Field::Decimal; nullopt for any other word.
std::optional<Field> FieldFromName(std::string_view word);
// "decimal, hex, bytes, ...": every field's name, for messages and --help.
std::string FieldNames();

}  // namespace cli
