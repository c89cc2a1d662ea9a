// Standard output through one large buffer: the loops append small pieces, and the system sees
// only big writes.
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

    Output() = default;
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

    void Flush();
    // False once a write failed (a full disk, a closed pipe); the reason is in errno.
    bool Failed() const { return failed_; }

private:
    void MakeRoom(std::string_view &text);
    void WriteAll(const char *data, size_t size);

    char buffer_[kCapacity];
    size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace cli
