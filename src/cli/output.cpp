#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>

namespace cli {

char *WriteOffset(uint64_t offset, char *out) {
    constexpr int kMinDigits = 6;
    const int digits = std::max(kMinDigits, static_cast<int>(std::bit_width(offset) + 3) / 4);
    for (int i = digits - 1; i >= 0; --i, offset >>= 4) out[i] = "0123456789abcdef"[offset & 0xF];
    return out + digits;
}

std::string OffsetText(uint64_t offset) {
    char digits[16];
    return std::string(digits, WriteOffset(offset, digits));
}

// Writes what is buffered; a text longer than the whole buffer goes out straight from where
// it lies, leaving nothing for Append to copy.
void Output::MakeRoom(std::string_view &text) {
    Flush();
    if (text.size() > kCapacity) {
        WriteAll(text.data(), text.size());
        text = {};
    }
}

void Output::Flush() {
    WriteAll(buffer_, used_);
    used_ = 0;
}

void Output::WriteAll(const char *data, size_t size) {
    while (size > 0 && !failed_) {
        const ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            break;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

}  // namespace cli
