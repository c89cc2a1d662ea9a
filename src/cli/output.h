// Standard output through one large buffer: the loops append small pieces, and the system sees
// only big writes. Messages for standard error are buffered beside it, so a run of bad values
// costs no system call each; when both streams lead to the same file (a terminal, "2>&1") the
// messages go into the output buffer itself, in their places among the lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// Lower-case hex digits, at least six of them, like od -A x: "000028".
std::string OffsetText(uint64_t offset);
// Writes the same digits at `out` (16 bytes); returns their end.
char *WriteOffset(uint64_t offset, char *out);

class Output {
public:
    static constexpr size_t kCapacity = 64 * 1024;

    Output();
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;
    ~Output() { Flush(); }

    // A piece of at most kCapacity bytes goes in whole; the longer ones go in parts.
    void Append(std::string_view text) {
        if (text.size() > kCapacity - used_) MakeRoom(text);
        std::char_traits<char>::copy(buffer_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Append(char c) {
        if (used_ == kCapacity) Flush();
        buffer_[used_++] = c;
    }
    // Room for `size` bytes (at most kCapacity): write them at the pointer returned, then
    // Commit the end of what was written.
    char *Room(size_t size) {
        if (size > kCapacity - used_) Flush();
        return buffer_ + used_;
    }
    void Commit(const char *end) { used_ = static_cast<size_t>(end - buffer_); }

    // Live: every line is written as soon as it is whole (someone is watching it come).
    void SetLive(bool live) { live_ = live; }
    void EndOfLine() {
        if (live_) Flush();
    }

    // "tamsel: <what>: <why>" for standard error, after the lines already appended; nothing
    // when quiet.
    void Message(std::string_view what, std::string_view why);
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    // Writes both buffers. After a failed write (a full disk, a closed pipe) the program says
    // so once and ends with status 1 at once: nothing more it does can reach the reader.
    void Flush();

private:
    void MakeRoom(std::string_view &text);
    bool WriteAll(int fd, const char *data, size_t size);
    [[noreturn]] void Failed(int error);

    char buffer_[kCapacity];
    size_t used_ = 0;
    std::string messages_;  // for standard error, when it is not the output's own file
    bool messagesInOutput_;
    bool live_ = false;
    bool quiet_ = false;
};

}  // namespace cli
