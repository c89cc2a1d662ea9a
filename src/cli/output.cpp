#include "cli/output.h"

#include <unistd.h>

#include <cerrno>

namespace cli {

namespace {

constexpr int kOffsetDigits = 6;

// Writes the digits so that they end at `end`; returns where they begin.
char *WriteOffset(uint64_t offset, char *end) {
    char *begin = end;
    do {
        *--begin = "0123456789abcdef"[offset & 0xF];
        offset >>= 4;
    } while (offset != 0);
    while (end - begin < kOffsetDigits) *--begin = '0';
    return begin;
}

}  // namespace

std::string OffsetText(uint64_t offset) {
    char digits[16];
    const char *begin = WriteOffset(offset, digits + sizeof digits);
    return std::string(begin, static_cast<size_t>(digits + sizeof digits - begin));
}

void Output::AppendOffset(uint64_t offset) {
    char digits[16];
    const char *begin = WriteOffset(offset, digits + sizeof digits);
    Append(std::string_view(begin, static_cast<size_t>(digits + sizeof digits - begin)));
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
