// VALUEs from the command line and lines from standard input.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/input.h"
#include "cli/modes.h"
#include "cli/printer.h"
#include "cli/reading.h"
#include "cli/shown_text.h"
#include "conversion/format.h"

namespace cli {
namespace {

// The longest line taken: the window's decimal field holds as much.
constexpr size_t kLongestLine = 1024 * 1024;

struct Line {
    std::string_view text;  // without its line break ("\n" or "\r\n")
    uint64_t length = 0;    // in bytes; beyond kLongestLine only this is kept
    bool holdsNul = false;  // for a line too long: a NUL byte was among its bytes

    bool TooLong() const { return length > kLongestLine; }
};

// Lines of a file descriptor, read as they come. A line longer than kLongestLine is passed over
// (only its length is counted), so memory stays bounded whatever the input.
class LineReader {
public:
    LineReader(int fd, Output &out) : fd_(fd), out_(out), buffer_(64 * 1024) {}

    // The next line; false at the end of the input or on a read error (then Error() is the
    // errno).
    bool Next(Line &line) {
        line = {};
        for (;;) {
            const char *begin = buffer_.data() + begin_;
            const size_t available = end_ - begin_;
            const void *newline = std::memchr(begin, '\n', available);
            const size_t length =
                newline ? static_cast<size_t>(static_cast<const char *>(newline) - begin)
                        : available;
            if (newline || (atEnd_ && available > 0)) {
                begin_ += length + (newline ? 1 : 0);
                if (skipping_ || length > kLongestLine) {
                    Count(begin, length);
                    return EndSkipped(line);
                }
                line.text = WithoutCarriageReturn(std::string_view(begin, length));
                // A UTF-8 byte order mark at the start of the input is passed over.
                if (std::exchange(first_, false) && line.text.starts_with("\xEF\xBB\xBF"))
                    line.text.remove_prefix(3);
                line.length = line.text.size();
                return true;
            }
            if (atEnd_) return skipping_ && EndSkipped(line);
            if (available > kLongestLine) {
                Count(begin, available);
                begin_ = end_;
            }
            ReadMore();
        }
    }

    int Error() const { return error_; }

private:
    static std::string_view WithoutCarriageReturn(std::string_view line) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    // Counts the bytes of a line too long and lets them go.
    void Count(const char *begin, size_t length) {
        skipping_ = true;
        first_ = false;
        skippedLength_ += length;
        skippedNul_ = skippedNul_ || std::memchr(begin, '\0', length) != nullptr;
    }

    bool EndSkipped(Line &line) {
        line.length = skippedLength_;
        line.holdsNul = skippedNul_;
        skipping_ = skippedNul_ = false;
        skippedLength_ = 0;
        return true;
    }

    void ReadMore() {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
        const ssize_t got = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_, out_);
        if (got < 0) error_ = errno;
        if (got <= 0)
            atEnd_ = true;
        else
            end_ += static_cast<size_t>(got);
    }

    int fd_;
    Output &out_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    bool first_ = true;  // the first line is still to come
    bool skipping_ = false, skippedNul_ = false;
    uint64_t skippedLength_ = 0;
    int error_ = 0;
};

// Converts the VALUEs or lines one after another, each to its line (or lines, for a -b text of
// several values).
class Converter {
public:
    Converter(const Options &options, Output &out)
        : options_(options), out_(out), printer_(options, out) {}

    // Reads and prints one text; false when it could not be converted.
    bool Convert(std::string_view text, uint64_t lineNumber) {
        if (options_.form == InputForm::Bytes) return ConvertBytes(text, lineNumber);
        const Origin origin{text, std::nullopt};
        Reading reading = ReadValue(text, options_.form, options_.format, options_.saturate);
        if (reading.reason.empty() && printer_.Value(origin, reading.pattern, reading.reason))
            return true;
        Refused(origin, MessageSubject(text, lineNumber), reading.reason);
        return false;
    }

    // The line of a value that could not be converted, and the message: with --json the
    // reason is in the line alone.
    void Refused(const Origin &origin, std::string_view subject, std::string_view reason) {
        printer_.Failure(origin, reason);
        if (!options_.json) out_.Message(subject, reason);
    }

private:
    // One value as it always was; several (an xxd line) one per line, each with its offset:
    // from the dump line's address when it has one, so the offsets match the dump.
    bool ConvertBytes(std::string_view text, uint64_t lineNumber) {
        if (IsEndOffset(text)) return true;
        const BytesReading reading = ReadBytes(text, options_.format);
        if (!reading.reason.empty()) {
            dumpEnd_.reset();
            Refused({text, std::nullopt}, MessageSubject(text, lineNumber), reading.reason);
            return false;
        }
        const auto width = static_cast<size_t>(conversion::ByteCount(options_.format));
        const bool offsets = reading.address || reading.bytes.size() > width;
        const uint64_t start = reading.address.value_or(0);
        dumpEnd_.reset();
        if (reading.address) dumpEnd_ = start + reading.bytes.size();
        bool converted = true;
        for (size_t at = 0; at < reading.bytes.size(); at += width) {
            const Origin origin{text, offsets ? std::optional(start + at) : std::nullopt};
            const char *bytes = reinterpret_cast<const char *>(reading.bytes.data() + at);
            if (printer_.ValueOfBytes(origin, bytes, options_.Order(), reason_)) continue;
            Refused(origin, MessageSubject(text, lineNumber), reason_);
            converted = false;
        }
        return converted;
    }

    // The last line of od and hexdump, the end offset alone after lines with addresses: it
    // holds no bytes ("0000010", hex as od -A x and hexdump write it, or od's octal).
    bool IsEndOffset(std::string_view text) const {
        if (!dumpEnd_) return false;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        if (text.size() < 4 || text.size() > 16) return false;
        const auto value = [&](int base) {
            uint64_t number = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), number, base);
            return error == std::errc() && end == text.data() + text.size() ? std::optional(number)
                                                                            : std::nullopt;
        };
        return value(16) == dumpEnd_ || value(8) == dumpEnd_;
    }

    const Options &options_;
    Output &out_;
    Printer printer_;
    std::optional<uint64_t>
        dumpEnd_;  // the end offset of the last -b text, when it was a dump line
    std::string reason_;
};

std::string TooLongReason(const Line &line) {
    std::string reason = "a line of " + std::to_string(line.length) + " bytes; at most " +
                         std::to_string(kLongestLine) + " are read";
    if (line.holdsNul) reason += " (it holds NUL bytes: raw memory is read with --dump)";
    return reason;
}

}  // namespace

void ReportError(Output &out, std::string_view what, std::string_view why) {
    out.Message(what, why);
}

int ConvertArguments(const Options &options, Output &out) {
    Converter converter(options, out);
    int status = 0;
    for (const std::string &value : options.values)
        if (!converter.Convert(value, 0)) status = 1;
    return status;
}

int ConvertStandardInput(const Options &options, Output &out) {
    Converter converter(options, out);
    LineReader lines(STDIN_FILENO, out);
    // Someone typing, or watching the lines come: each line as soon as it is done.
    out.SetLive(isatty(STDIN_FILENO) || isatty(STDOUT_FILENO));
    int status = 0;
    Line line;
    for (uint64_t number = 1; lines.Next(line); ++number) {
        if (line.TooLong()) {
            converter.Refused({std::string_view(""), std::nullopt},
                              "line " + std::to_string(number), TooLongReason(line));
            status = 1;
        } else if (!converter.Convert(line.text, number)) {
            status = 1;
        }
        out.EndOfLine();
    }
    if (lines.Error() != 0) {
        ReportError(out, "standard input", std::strerror(lines.Error()));
        status = 1;
    }
    return status;
}

}  // namespace cli
