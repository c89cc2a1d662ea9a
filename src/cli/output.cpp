/*
 * Implements Output's buffering. Append fills buffer_, and Flush writes buffer_ to standard output
 * and then the queued messages to standard error, so messages never appear before lines appended
 * ahead of them. When the constructor finds both descriptors on one file, messages go into buffer_
 * instead. Any failed write to standard output goes through Failed, which ends the process.
 */
#include "cli/output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "conversion/fast.h"

namespace cli {
namespace {

// messages_ is flushed once it grows past this, so a long run of errors keeps its memory bounded.
constexpr size_t kMessagesCapacity = 64 * 1024;

// Both descriptors reach one file when device and inode match. If either fstat fails, they count
// as different.
bool SameFile(int a, int b) {
    struct stat first, second;
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

char *WriteOffset(uint64_t offset, char *out) {
    constexpr int kMinDigits = 6;
    // Bit width is rounded up to whole nibbles. For 0x28 the width is 6, so (6+3)/4 = 2 digits,
    // which is raised to six: "000028". The largest offset needs 16 digits, the size of
    // OffsetText's array.
    const int digits = std::max(kMinDigits, static_cast<int>(std::bit_width(offset) + 3) / 4);
    return conversion::fast::WriteLowerHex(offset, digits, out);
}

std::string OffsetText(uint64_t offset) {
    char digits[16];
    return std::string(digits, WriteOffset(offset, digits));
}

Output::Output() : messagesInOutput_(SameFile(STDOUT_FILENO, STDERR_FILENO)) {}

void Output::Message(std::string_view what, std::string_view why) {
    if (quiet_) return;
    if (messagesInOutput_) {
        Append("tamsel: ");
        Append(what);
        Append(": ");
        Append(why);
        Append('\n');
        return;
    }
    // The size is checked before appending, so messages_ may pass the capacity by one message.
    if (messages_.size() > kMessagesCapacity) Flush();
    messages_.append("tamsel: ").append(what).append(": ").append(why) += '\n';
}

// Writes what is buffered; a text longer than the whole buffer goes out straight from where
// it lies, leaving nothing for Append to copy.
void Output::MakeRoom(std::string_view &text) {
    // Flushing first keeps the buffered lines ahead of the long text written straight out.
    Flush();
    if (text.size() > kCapacity) {
        if (!WriteAll(STDOUT_FILENO, text.data(), text.size())) Failed(errno);
        text = {};
    }
}

void Output::Flush() {
    // used_ is zeroed before the write; on failure Failed does not return.
    const size_t used = std::exchange(used_, 0);
    if (!WriteAll(STDOUT_FILENO, buffer_, used)) Failed(errno);
    // Standard error's own failures have no one left to tell.
    WriteAll(STDERR_FILENO, messages_.data(), messages_.size());
    messages_.clear();
}

bool Output::WriteAll(int fd, const char *data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A zero-byte write sets no errno, so EIO gives Failed something to report.
            if (written == 0) errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void Output::Failed(int error) {
    // Queued messages go out first so they are not lost. _exit skips destructors, so ~Output's
    // Flush never retries the failing write.
    WriteAll(STDERR_FILENO, messages_.data(), messages_.size());
    if (!quiet_) {
        const std::string message =
            std::string("tamsel: standard output: ") + std::strerror(error) + "\n";
        WriteAll(STDERR_FILENO, message.data(), message.size());
    }
    _exit(1);
}

}  // namespace cli
