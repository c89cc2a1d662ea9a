// VALUEs from the command line and lines from standard input.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/input.h"
#include "cli/modes.h"
#include "cli/printer.h"

namespace cli {
namespace {

// Lines of a file descriptor, read in large blocks; a line may be of any length.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(64 * 1024) {}

    // The next line without its line break ("\n" or "\r\n"); false at the end of the input or
    // on a read error (then Error() is the errno).
    bool Next(std::string_view &line) {
        for (;;) {
            const char *begin = buffer_.data() + begin_;
            if (const void *newline = std::memchr(begin, '\n', end_ - begin_)) {
                const auto length = static_cast<size_t>(static_cast<const char *>(newline) - begin);
                begin_ += length + 1;
                line = WithoutCarriageReturn(std::string_view(begin, length));
                return true;
            }
            if (atEnd_) {
                if (begin_ == end_) return false;
                line = WithoutCarriageReturn(std::string_view(begin, end_ - begin_));
                begin_ = end_;
                return true;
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

    void ReadMore() {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
        const ssize_t got = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) return;
        if (got < 0) error_ = errno;
        if (got <= 0)
            atEnd_ = true;
        else
            end_ += static_cast<size_t>(got);
    }

    int fd_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    int error_ = 0;
};

// Built piece by piece: GCC 12 warns wrongly (-Wrestrict) about "'" + std::string + "'".
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// Reads and prints one value; false when it could not be converted (then reported, with the
// line number when it came from standard input).
bool ConvertOne(std::string_view text, uint64_t lineNumber, const Options &options,
                Printer &printer, Output &out) {
    const Origin origin{text, std::nullopt};
    Reading reading = ReadValue(text, options.form, options.format);
    if (reading.reason.empty() && printer.Value(origin, reading.hex, reading.reason)) return true;
    printer.Failure(origin, reading.reason);
    std::string what = Quoted(text);
    if (lineNumber != 0) what += " (line " + std::to_string(lineNumber) + ")";
    ReportError(out, what, reading.reason);
    return false;
}

}  // namespace

void ReportError(Output &out, std::string_view what, std::string_view why) {
    out.Flush();
    std::fprintf(stderr, "tamsel: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(why.size()), why.data());
}

int ConvertArguments(const Options &options, Output &out) {
    Printer printer(options, out);
    int status = 0;
    for (const std::string &value : options.values)
        if (!ConvertOne(value, 0, options, printer, out)) status = 1;
    return status;
}

int ConvertStandardInput(const Options &options, Output &out) {
    Printer printer(options, out);
    LineReader lines(STDIN_FILENO);
    int status = 0;
    std::string_view line;
    for (uint64_t number = 1; lines.Next(line); ++number) {
        if (!ConvertOne(line, number, options, printer, out)) status = 1;
    }
    if (lines.Error() != 0) {
        ReportError(out, "standard input", std::strerror(lines.Error()));
        status = 1;
    }
    return status;
}

}  // namespace cli
