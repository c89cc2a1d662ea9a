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

    // Reads until `size` bytes are in or the file ends; the count read, or -1 on an error.
    ssize_t ReadFully(char *data, size_t size) {
        size_t done = 0;
        while (done < size) {
            const ssize_t got = read(fd_, data + done, size - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return -1;
            if (got == 0) break;
            done += static_cast<size_t>(got);
        }
        return static_cast<ssize_t>(done);
    }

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
                ReadFully(scratch.data(), std::min<uint64_t>(scratch.size(), count - done));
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

}  // namespace

int ConvertDump(const Options &options, Output &out) {
    DumpFile file(*options.dumpPath);
    if (!file.IsOpen()) {
        ReportError(out, file.Name(), std::strerror(errno));
        return 1;
    }
    if (options.skip > 0) {
        const int64_t skipped = file.Skip(options.skip);
        if (skipped < 0) {
            ReportError(out, file.Name(), std::strerror(errno));
            return 1;
        }
        if (static_cast<uint64_t>(skipped) < options.skip) {
            ReportError(out, file.Name(),
                        "cannot skip " + std::to_string(options.skip) + " bytes: it ends after " +
                            std::to_string(skipped));
            return 1;
        }
    }

    const int width = conversion::ByteCount(options.format);
    const auto valueBytes = static_cast<size_t>(width);
    Printer printer(options, out);
    // A whole number of values per block, so that no value straddles two reads.
    std::vector<char> block(valueBytes * (256 * 1024 / valueBytes));
    uint64_t offset = options.skip;
    uint64_t left = options.count.value_or(UINT64_MAX);
    std::string reason;
    int status = 0;

    for (;;) {
        const ssize_t got = file.ReadFully(block.data(), std::min<uint64_t>(block.size(), left));
        if (got < 0) {
            ReportError(out, file.Name(), std::strerror(errno));
            return 1;
        }
        if (got == 0) break;
        left -= static_cast<uint64_t>(got);
        const char *bytes = block.data();
        const char *end = bytes + got;
        for (; end - bytes >= width; bytes += width, offset += valueBytes) {
            const Origin origin{{}, offset};
            if (printer.ValueOfBytes(origin, bytes, options.bigEndian, reason)) continue;
            printer.Failure(origin, reason);
            ReportError(out, file.Name() + " at " + OffsetText(offset), reason);
            status = 1;
        }
        if (bytes != end) {  // only at the end of the file or of --count
            const auto rest = static_cast<size_t>(end - bytes);
            reason = std::to_string(rest) + (rest == 1 ? " byte" : " bytes") + " left; " +
                     FormatName(options.format) + " takes " + std::to_string(width);
            printer.Failure({{}, offset}, reason);
            ReportError(out, file.Name() + " at " + OffsetText(offset), reason);
            return 1;
        }
    }
    return status;
}

}  // namespace cli
