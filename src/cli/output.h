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
    // The offset as OffsetText writes it.
    void AppendOffset(uint64_t offset);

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
