// --dump: a file read as raw memory, one value after another.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "cli/printer.h"
#include "cli/reading.h"
#include "conversion/format.h"

namespace cli {
namespace {

using conversion::Format;

// A file descriptor opened for the dump, closed on the way out; standard input stays open.
class DumpFile {
public:
    explicit DumpFile(const std::string &path)
        : name_(path == "-" ? "standard input" : path),
          fd_(path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~DumpFile() {
        if (fd_ > STDIN_FILENO) close(fd_);
    }
    DumpFile(const DumpFile &) = delete;
    DumpFile &operator=(const DumpFile &) = delete;

    const std::string &Name() const { return name_; }
    bool IsOpen() const { return fd_ >= 0; }

    int Descriptor() const { return fd_; }

    // Passes over `count` bytes: a seek in a regular file, reading elsewhere (pipes). The
    // number of bytes passed over, fewer when the file ends first; -1 on an error.
    int64_t Skip(uint64_t count) {
        struct stat info;
        if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
            const off_t here = lseek(fd_, 0, SEEK_CUR);
            if (here >= 0) {
                const auto left = static_cast<uint64_t>(std::max<off_t>(info.st_size - here, 0));
                const uint64_t step = std::min(count, left);
                if (lseek(fd_, static_cast<off_t>(step), SEEK_CUR) < 0) return -1;
                return static_cast<int64_t>(step);
            }
        }
        std::vector<char> scratch(64 * 1024);
        uint64_t done = 0;
        while (done < count) {
            const ssize_t got =
                read(fd_, scratch.data(), std::min<uint64_t>(scratch.size(), count - done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return -1;
            if (got == 0) break;
            done += static_cast<uint64_t>(got);
        }
        return static_cast<int64_t>(done);
    }

private:
    std::string name_;
    int fd_;
};

std::string FormatName(Format format) { return std::string(conversion::Facts(format).name); }

// The values of one dump file, read as the bytes come.
class DumpReader {
public:
    DumpReader(const Options &options, Printer &printer, Output &out)
        : options_(options),
          printer_(printer),
          out_(out),
          width_(static_cast<size_t>(conversion::ByteCount(options.format))),
          stride_(options.stride.value_or(width_)),
          block_(256 * 1024) {}

    // 0, or 1 when the file could not be read or a value not converted.
    int Convert(DumpFile &file, std::string_view shownName) {
        shownName_ = shownName;
        if (!file.IsOpen()) return Error(file.Name(), std::strerror(errno));
        if (options_.skip > 0 && !Skip(file)) return 1;
        uint64_t offset = options_.skip;
        uint64_t left = options_.count.value_or(UINT64_MAX);
        size_t begin = 0, end = 0;  // the bytes of block_ not yet used
        size_t passOver = 0;        // padding of the stride still to pass over
        int status = 0;
        for (;;) {
            if (begin > 0) {
                std::memmove(block_.data(), block_.data() + begin, end - begin);
                end -= begin;
                begin = 0;
            }
            const ssize_t got = ReadSome(file.Descriptor(), block_.data() + end,
                                         std::min<uint64_t>(block_.size() - end, left), out_);
            if (got < 0) return Error(file.Name(), std::strerror(errno));
            if (got == 0) break;
            left -= static_cast<uint64_t>(got);
            end += static_cast<size_t>(got);
            const size_t dropped = std::min(passOver, end - begin);
            begin += dropped;
            passOver -= dropped;
            // A value whose own bytes are in is read, even when the stride's padding after the
            // last one is missing.
            for (; end - begin >= width_; offset += stride_) {
                if (!Value(block_.data() + begin, offset, file)) status = 1;
                const size_t step = std::min(stride_, end - begin);
                begin += step;
                passOver = stride_ - step;
            }
        }
        if (begin != end) {  // only at the end of the file or of --count
            const size_t rest = end - begin;
            Refuse(offset, file,
                   std::to_string(rest) + (rest == 1 ? " byte" : " bytes") + " left; " +
                       FormatName(options_.format) + " takes " + std::to_string(width_));
            return 1;
        }
        return status;
    }

private:
    bool Value(const char *bytes, uint64_t offset, const DumpFile &file) {
        if (options_.packed) return PackedValues(static_cast<unsigned char>(*bytes), offset, file);
        const Origin origin{{}, offset, shownName_};
        if (printer_.ValueOfBytes(origin, bytes, options_.Order(), reason_)) return true;
        Refuse(offset, file, reason_);
        return false;
    }

    // Two E2M1 codes in the byte, the low nibble first (as OCP MX and PyTorch's
    // float4_e2m1fn_x2 store them).
    bool PackedValues(unsigned char byte, uint64_t offset, const DumpFile &file) {
        bool read = true;
        for (int nibble = 0; nibble < 2; ++nibble) {
            const char code = static_cast<char>(byte >> (4 * nibble) & 0xF);
            const Origin origin{{}, offset, shownName_, nibble};
            if (printer_.ValueOfBytes(origin, &code, options_.Order(), reason_)) continue;
            printer_.Failure(origin, reason_);
            if (!options_.json)
                out_.Message(
                    file.Name() + " at " + OffsetText(offset) + "." + std::to_string(nibble),
                    reason_);
            read = false;
        }
        return read;
    }

    void Refuse(uint64_t offset, const DumpFile &file, const std::string &reason) {
        printer_.Failure({{}, offset, shownName_}, reason);
        if (!options_.json) out_.Message(file.Name() + " at " + OffsetText(offset), reason);
    }

    bool Skip(DumpFile &file) {
        const int64_t skipped = file.Skip(options_.skip);
        if (skipped < 0) return Error(file.Name(), std::strerror(errno)) == 0;
        if (static_cast<uint64_t>(skipped) < options_.skip)
            return Error(file.Name(), "cannot skip " + std::to_string(options_.skip) +
                                          " bytes: it ends after " + std::to_string(skipped)) == 0;
        return true;
    }

    int Error(std::string_view what, const std::string &why) {
        out_.Message(what, why);
        return 1;
    }

    const Options &options_;
    Printer &printer_;
    Output &out_;
    const size_t width_, stride_;
    std::vector<char> block_;
    std::string_view shownName_;  // the file's name on each line (JSON), when several
    std::string reason_;
};

}  // namespace

// Each file in turn; with several, a header line before each one's values, as head writes
// it ("==> a.bin <=="), or its name in each JSON object.
int ConvertDump(const Options &options, Output &out) {
    Printer printer(options, out);
    DumpReader reader(options, printer, out);
    const bool several = options.dumpPaths.size() > 1;
    int status = 0;
    for (size_t i = 0; i < options.dumpPaths.size(); ++i) {
        const std::string &path = options.dumpPaths[i];
        DumpFile file(path);
        if (several && !options.json) {
            out.Append(i == 0 ? "==> " : "\n==> ");
            out.Append(file.Name());
            out.Append(" <==\n");
        }
        status |= reader.Convert(file, several && options.json ? file.Name() : "");
    }
    return status;
}

}  // namespace cli
