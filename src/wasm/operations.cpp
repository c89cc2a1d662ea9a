#include "wasm/operations.h"

#include <array>

#include "conversion/byte_order.h"
#include "conversion/conversion.h"
#include "conversion/dump.h"
#include "conversion/inspect.h"
#include "conversion/integers.h"
#include "conversion/reason.h"

namespace wasm {
namespace {

using conversion::Format;

Result FromOptional(std::optional<std::string> text) {
    if (!text) return {Status::Nothing, {}};
    return {Status::Text, std::move(*text)};
}

Result FromText(std::string text) { return {Status::Text, std::move(text)}; }

// A hex text in, an optional text out: most of the inspector and the copy-as texts.
template <std::optional<std::string> (*Function)(std::string_view, Format)>
Result OfHex(std::string_view hex, Format format, int64_t) {
    return FromOptional(Function(hex, format));
}

Result HexFromDecimal(std::string_view text, Format format, int64_t) {
    return FromOptional(conversion::HexFromDecimal(text, format));
}

// The byte order numbered as kByteOrders lists them (0, DCBA, is x86 memory order).
std::optional<conversion::ByteOrder> OrderAt(int64_t index) {
    if (index < 0 || static_cast<size_t>(index) >= conversion::kByteOrders.size()) return {};
    return conversion::kByteOrders[static_cast<size_t>(index)];
}

// `arg`: spaced in bit 0, the byte order's index above it.
Result BinaryFromHex(std::string_view hex, Format format, int64_t arg) {
    const std::optional<conversion::ByteOrder> order = OrderAt(arg >> 1);
    if (!order) return {Status::Nothing, {}};
    return FromText(conversion::BinaryFromHex(hex, format, *order, (arg & 1) != 0));
}

Result ReverseHexBytes(std::string_view text, Format format, int64_t order) {
    if (!OrderAt(order)) return {Status::Nothing, {}};
    return FromText(conversion::ReverseHexBytes(text, format, *OrderAt(order)));
}

Result ReadDump(std::string_view text, Format format, int64_t order) {
    if (!OrderAt(order)) return {Status::Nothing, {}};
    conversion::DumpReading reading = conversion::ReadDump(text, format, *OrderAt(order));
    if (!reading.Read()) return {Status::Refused, std::move(reading.reason)};
    return FromText(std::move(reading.hex));
}

// The 16-bit words as Modbus registers, most significant first (ABCD) or word-swapped (CDAB).
Result Registers(std::string_view hex, Format format, int64_t order) {
    if (!OrderAt(order)) return {Status::Nothing, {}};
    return FromOptional(conversion::RegistersText(hex, format, *OrderAt(order)));
}

// The reason codes by name, in ReasonCode's order: the page words a reason itself.
constexpr std::array<std::string_view, 20> kReasonCodes{
    "None",
    "ByteCount",
    "ByteCountPerValue",
    "DigitCount",
    "DigitCountBesideKept",
    "LiteralNotClosed",
    "QuoteEndsLiteral",
    "NotAscii",
    "NotAllowedInLiteral",
    "NeedsTwoHexDigits",
    "MoreThan255",
    "NoClosingBracket",
    "FollowsTheList",
    "NoDigits",
    "NotHexDigit",
    "MoreThanOneByte",
    "OddDigitCount",
    "DifferentWidths",
    "NumberAmongBytes",
    "CodeAboveLargest",
};
static_assert(static_cast<size_t>(conversion::ReasonCode::CodeAboveLargest) + 1 ==
              kReasonCodes.size());

// Why a dump gave no pattern, as a value the page words in its language:
// "ByteCount\t5\t0\t0\t\t" (code, count, kept, position, item, other); nothing when read.
Result DumpReason(std::string_view text, Format format, int64_t order) {
    if (!OrderAt(order)) return {Status::Nothing, {}};
    const conversion::DumpReading reading = conversion::ReadDump(text, format, *OrderAt(order));
    if (reading.Read()) return {Status::Nothing, {}};
    const conversion::Reason &why = reading.why;
    std::string result{kReasonCodes[static_cast<size_t>(why.code)]};
    for (const std::string &part : {std::to_string(why.count), std::to_string(why.kept),
                                    std::to_string(why.position), why.item, why.other}) {
        result += '\t';
        result += part;
    }
    return FromText(std::move(result));
}

// Why a typed decimal text gives no pattern, where the window says so under the field:
// "TooLarge\t65504" (with the format's largest value), "NoInfinity", "NoNaN", "NotPositive";
// nothing for a text that gives a pattern, one more typing can finish, or one outside the
// grammar.
Result FailureOfDecimal(std::string_view text, Format format, int64_t) {
    using conversion::DecimalFailure;
    switch (conversion::ReadDecimal(text, format).failure) {
        case DecimalFailure::TooLarge:
            return FromText("TooLarge\t" + conversion::LargestFiniteText(format));
        case DecimalFailure::NoInfinity:
            return FromText("NoInfinity");
        case DecimalFailure::NoNaN:
            return FromText("NoNaN");
        case DecimalFailure::NotPositive:
            return FromText("NotPositive");
        default:
            return {Status::Nothing, {}};
    }
}

// "normal\t0\t01111111\t\t100...0\t127\t0\t": class, sign, exponent bits, integer bit,
// fraction bits, biased and unbiased exponent, NaN payload, separated by tabs.
Result BitFields(std::string_view hex, Format format, int64_t) {
    const std::optional<conversion::BitFields> fields = conversion::BitFieldsFromHex(hex, format);
    if (!fields) return {Status::Nothing, {}};
    std::string text{conversion::ClassName(fields->valueClass)};
    for (const std::string &part :
         {std::string(fields->negative ? "1" : "0"), fields->exponentBits, fields->integerBit,
          fields->fractionBits, std::to_string(fields->biasedExponent),
          std::to_string(fields->unbiasedExponent), fields->payload}) {
        text += '\t';
        text += part;
    }
    return FromText(std::move(text));
}

Result NextUp(std::string_view hex, Format format, int64_t steps) {
    if (steps < 0) return {Status::Nothing, {}};
    return FromOptional(conversion::NextUpFromHex(hex, format, static_cast<uint64_t>(steps)));
}

Result NextDown(std::string_view hex, Format format, int64_t steps) {
    if (steps < 0) return {Status::Nothing, {}};
    return FromOptional(conversion::NextDownFromHex(hex, format, static_cast<uint64_t>(steps)));
}

Result FlipBit(std::string_view hex, Format format, int64_t bit) {
    if (bit < 0 || bit > 1024) return {Status::Nothing, {}};
    return FromOptional(conversion::FlipBitOfHex(hex, format, static_cast<int>(bit)));
}

// "" when the typed text was stored exactly, else the stored value minus the typed one.
Result Rounding(std::string_view text, Format format, int64_t) {
    const std::optional<conversion::Rounding> rounding =
        conversion::RoundingFromDecimal(text, format);
    if (!rounding) return {Status::Nothing, {}};
    return FromText(rounding->exact ? std::string() : rounding->difference);
}

Result CLiteral(std::string_view decimal, Format format, int64_t) {
    return FromOptional(conversion::CLiteralText(decimal, format));
}

Result ReasonName(std::string_view, Format format, int64_t) {
    return FromText(std::string(conversion::ReasonName(format)));
}

constexpr std::array kOperations{
    NamedOperation{"hexFromDecimal", HexFromDecimal},
    NamedOperation{"decimalFromHex", OfHex<conversion::DecimalFromHex>},
    NamedOperation{"binaryFromHex", BinaryFromHex},
    NamedOperation{"reverseHexBytes", ReverseHexBytes},
    NamedOperation{"readDump", ReadDump},
    NamedOperation{"bitFields", BitFields},
    NamedOperation{"exactDecimal", OfHex<conversion::ExactDecimalFromHex>},
    NamedOperation{"shortestDecimal", OfHex<conversion::ShortestDecimalFromHex>},
    NamedOperation{"hexFloat", OfHex<conversion::HexFloatFromHex>},
    NamedOperation{"nextUp", NextUp},
    NamedOperation{"nextDown", NextDown},
    NamedOperation{"flipBit", FlipBit},
    NamedOperation{"rounding", Rounding},
    NamedOperation{"hexNumber", OfHex<conversion::HexNumberText>},
    NamedOperation{"memoryOrder", OfHex<conversion::MemoryOrderText>},
    NamedOperation{"bigEndian", OfHex<conversion::BigEndianText>},
    NamedOperation{"cArray", OfHex<conversion::CArrayText>},
    NamedOperation{"pythonBytes", OfHex<conversion::PythonBytesText>},
    NamedOperation{"cLiteral", CLiteral},
    NamedOperation{"reasonName", ReasonName},
    NamedOperation{"registers", Registers},
    NamedOperation{"dumpReason", DumpReason},
    NamedOperation{"decimalFailure", FailureOfDecimal},
};

}  // namespace

std::span<const NamedOperation> Operations() { return kOperations; }

const NamedOperation *FindOperation(std::string_view name) {
    for (const NamedOperation &operation : kOperations)
        if (operation.name == name) return &operation;
    return nullptr;
}

}  // namespace wasm
