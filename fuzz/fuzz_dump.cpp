// Feeds arbitrary text to the dump reader and checks the shape of every answer; what it reads
// must come back the same through the copy-as texts. The first byte picks the format.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "conversion/dump.h"

using namespace conversion;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const Format format = kFormats[data[0] % kFormats.size()].format;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    const DumpReading reading = ReadDump(text, format);
    if (!reading.Read()) {
        Require(reading.hex.empty() && reading.bytes.empty());
        Require(reading.reason.size() < 160);  // long items are cut short in reasons
        return 0;
    }
    Require(reading.hex.size() == static_cast<size_t>(HexDigits(format)));
    Require(reading.hex.find_first_not_of("0123456789ABCDEF") == std::string_view::npos);
    Require(reading.bytes.size() == static_cast<size_t>(ByteCount(format)));
    for (const auto &copied :
         {MemoryOrderText(reading.hex, format), CArrayText(reading.hex, format),
          PythonBytesText(reading.hex, format)}) {
        Require(copied.has_value());
        Require(ReadDump(*copied, format).hex == reading.hex);
    }
    return 0;
}
