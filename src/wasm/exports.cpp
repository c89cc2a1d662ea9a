// The C ABI of the WebAssembly module: the format table by iteration and the operation table
// (operations.h) through one entry point. Texts go in and out through linear memory: the page
// writes UTF-8 into the buffer qorv_input gives, calls qorv_run, and reads qorv_output_size
// bytes at qorv_output.
#include <cstdint>
#include <string>

#include "conversion/byte_order.h"
#include "conversion/format.h"
#include "wasm/operations.h"

#define QORV_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::string input;
std::string output;

const conversion::FormatFacts *FactsAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= conversion::kFormats.size()) return nullptr;
    return &conversion::kFormats[static_cast<size_t>(index)];
}

}  // namespace

// A buffer of `size` bytes for the next input text.
QORV_EXPORT(qorv_input) char *qorv_input(uint32_t size) {
    input.resize(size);
    return input.data();
}

QORV_EXPORT(qorv_output) const char *qorv_output() { return output.data(); }
QORV_EXPORT(qorv_output_size) uint32_t qorv_output_size() {
    return static_cast<uint32_t>(output.size());
}

// Runs operation `operation` on the input text in format `format`; the result's Status
// (0 text, -1 nothing, -2 refused with its reason), its text in the output; -3 for an
// operation or format that does not exist.
QORV_EXPORT(qorv_run) int32_t qorv_run(int32_t operation, int32_t format, int32_t arg) {
    const auto operations = wasm::Operations();
    output.clear();
    if (operation < 0 || static_cast<size_t>(operation) >= operations.size() || !FactsAt(format))
        return -3;
    wasm::Result result = operations[static_cast<size_t>(operation)].run(
        input, static_cast<conversion::Format>(format), arg);
    output = std::move(result.text);
    return static_cast<int32_t>(result.status);
}

QORV_EXPORT(qorv_operation_count) int32_t qorv_operation_count() {
    return static_cast<int32_t>(wasm::Operations().size());
}
// Names are string literals: terminated.
QORV_EXPORT(qorv_operation_name) const char *qorv_operation_name(int32_t index) {
    const auto operations = wasm::Operations();
    if (index < 0 || static_cast<size_t>(index) >= operations.size()) return nullptr;
    return operations[static_cast<size_t>(index)].name.data();
}

QORV_EXPORT(qorv_format_count) int32_t qorv_format_count() {
    return static_cast<int32_t>(conversion::kFormats.size());
}
QORV_EXPORT(qorv_format_name) const char *qorv_format_name(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts ? facts->name.data() : nullptr;
}
QORV_EXPORT(qorv_format_short_name) const char *qorv_format_short_name(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts ? facts->shortName.data() : nullptr;
}
QORV_EXPORT(qorv_format_byte_count) int32_t qorv_format_byte_count(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts ? facts->byteCount : 0;
}
// Sign, exponent, integer bit and fraction: the bit cells.
QORV_EXPORT(qorv_format_total_bits) int32_t qorv_format_total_bits(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts ? conversion::TotalBits(facts->format) : 0;
}
QORV_EXPORT(qorv_format_exponent_bits) int32_t qorv_format_exponent_bits(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts ? facts->exponentBits : 0;
}
QORV_EXPORT(qorv_format_fraction_bits) int32_t qorv_format_fraction_bits(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts ? facts->fractionBits : 0;
}
QORV_EXPORT(qorv_format_integer_bit) int32_t qorv_format_integer_bit(int32_t index) {
    const conversion::FormatFacts *facts = FactsAt(index);
    return facts && facts->explicitIntegerBit ? 1 : 0;
}

// The byte orders, by the index the operations take: "DCBA" (x86 memory order), "ABCD", ...
QORV_EXPORT(qorv_byte_order_count) int32_t qorv_byte_order_count() {
    return static_cast<int32_t>(conversion::kByteOrders.size());
}
QORV_EXPORT(qorv_byte_order_name) const char *qorv_byte_order_name(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= conversion::kByteOrders.size()) return nullptr;
    return conversion::OrderName(conversion::kByteOrders[static_cast<size_t>(index)]).data();
}
