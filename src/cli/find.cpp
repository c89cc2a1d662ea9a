// --find: the files are read in large blocks, each keeping the last few bytes of the one before
// so that a value straddling two reads is found once; the scan itself is the core's.
#include "cli/find.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "cli/modes.h"
#include "conversion/byte_search.h"
#include "conversion/conversion.h"
#include "conversion/inspect.h"

namespace cli {
namespace {

using conversion::ByteOrder;
using conversion::Format;
using conversion::PatternSet;

// Each read asks for this many bytes (1 MiB). The buffer adds Overlap() bytes in front for the
// tail carried from the read before, so a carried tail never shortens a read.
constexpr size_t kBlockBytes = 1 << 20;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Fills the string from its last digit backwards, one low nibble per step, shifting right by four
// each time. The text therefore always has the format's full width with leading zeros: 0x1 in
// binary32 gives "00000001".
std::string HexOf(conversion::PatternBits bits, Format format) {
    std::string hex(static_cast<size_t>(conversion::HexDigits(format)), '0');
    for (auto digit = hex.rbegin(); digit != hex.rend(); ++digit, bits >>= 4)
        *digit = "0123456789ABCDEF"[static_cast<int>(bits & 0xF)];
    return hex;
}

// Explicit -f formats win. Without them, a decimal search tries binary32 and binary64. A hex
// search takes the first format whose digit count equals the digits' length; when none has that
// length, the empty result is refused by PlanFind.
std::vector<Format> FormatsToSearch(const FindRequest &request, std::string_view hexDigits) {
    if (!request.formats.empty()) return request.formats;
    if (!request.hex) return {Format::Binary32, Format::Binary64};
    for (const auto &facts : conversion::kFormats)  // the first format with that many digits
        if (static_cast<size_t>(conversion::HexDigits(facts.format)) == hexDigits.size())
            return {facts.format};
    return {};
}

FindPlan Refused(std::string what, std::string why) {
    FindPlan plan;
    plan.errorWhat = std::move(what);
    plan.errorWhy = std::move(why);
    return plan;
}

// Reads until the buffer is full or the file ends; the count read, or -1 on an error.
ssize_t ReadFully(int fd, uint8_t *data, size_t size) {
    // Short reads from pipes and terminals are looped over, so a count below `size` comes only
    // from the end of the file. FindInFile relies on that to spot its last block. A read
    // interrupted by a signal is retried, not treated as a failure.
    size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

class HitWriter {
public:
    HitWriter(const conversion::ByteSearch &search, Output &out) : search_(search), out_(out) {}

    void Write(const std::string *file, const conversion::SearchHit &hit) {
        // The hit's target index leads back to the format and byte order that matched.
        const conversion::SearchTarget &target = search_.Targets()[hit.target];
        const Format format = target.patterns.format;
        const std::string hex = HexOf(hit.pattern, format);
        if (file) {
            out_.Append(*file);
            out_.Append('\t');
        }
        out_.Append(OffsetText(hit.offset));
        out_.Append('\t');
        out_.Append(conversion::Facts(format).name);
        out_.Append('\t');
        out_.Append(conversion::OrderName(target.order));
        out_.Append('\t');
        // When no shortest decimal comes back, the VALUE column is left empty and its tabs are
        // kept.
        out_.Append(conversion::ShortestDecimalFromHex(hex, format).value_or(""));
        out_.Append('\t');
        out_.Append(hex);
        out_.Append('\n');
    }

private:
    const conversion::ByteSearch &search_;
    Output &out_;
};

// The hits of one file; -1 when it could not be read.
int64_t FindInFile(const std::string &path, const conversion::ByteSearch &search, bool named,
                   bool countOnly, Output &out) {
    // "-" reads standard input, which is used as it is and never closed.
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const std::string name = standardInput ? "standard input" : path;
    if (fd < 0) {
        ReportError(out, name, std::strerror(errno));
        return -1;
    }
    const size_t overlap = search.Overlap();
    const auto buffer = std::make_unique<uint8_t[]>(overlap + kBlockBytes);
    HitWriter writer(search, out);
    std::vector<conversion::SearchHit> hits;
    int64_t found = 0;
    uint64_t base = 0;  // the offset of buffer[0]
    size_t kept = 0;    // bytes carried over from the block before
    for (;;) {
        const ssize_t got = ReadFully(fd, buffer.get() + kept, kBlockBytes);
        if (got < 0) {
            ReportError(out, name, std::strerror(errno));
            if (!standardInput) close(fd);
            return -1;
        }
        const size_t size = kept + static_cast<size_t>(got);
        // A short read is the last one. A file whose size is a whole number of blocks needs one
        // more read of zero bytes; that round scans only the carried tail.
        const bool last = static_cast<size_t>(got) < kBlockBytes;
        // Outside the last block, values starting in the final Overlap() bytes may run past the
        // data read so far, so they wait. Those bytes move to the front and are scanned again with
        // what follows. With an overlap of 7, the first block reports offsets below 1048569, keeps
        // 7 bytes and sets base to 1048569.
        const size_t reportEnd = last ? size : size - overlap;
        hits.clear();
        // base turns buffer positions into file offsets. hits is cleared before each round, so
        // only this block's hits are counted and written.
        search.Scan(buffer.get(), size, reportEnd, base, hits);
        found += static_cast<int64_t>(hits.size());
        if (!countOnly)
            for (const conversion::SearchHit &hit : hits)
                writer.Write(named ? &name : nullptr, hit);
        if (last) break;
        std::memmove(buffer.get(), buffer.get() + reportEnd, size - reportEnd);
        kept = size - reportEnd;
        base += reportEnd;
    }
    if (!standardInput) close(fd);
    // Every file gets its count line, zero included. An unreadable file returns earlier and gets
    // none.
    if (countOnly) {
        if (named) {
            out.Append(name);
            out.Append('\t');
        }
        out.Append(std::to_string(found));
        out.Append('\n');
    }
    return found;
}

}  // namespace

FindPlan PlanFind(const FindRequest &request) {
    std::string_view value = request.value;
    // The prefix is dropped so that the digit count FormatsToSearch and PatternsOfHex see belongs
    // to the pattern alone.
    if (request.hex && (value.starts_with("0x") || value.starts_with("0X"))) value.remove_prefix(2);
    // The values' grammar is the strict one, as for VALUEs: "." or "1e" is no number here.
    if (!request.hex && conversion::ReadDecimal(value, Format::Binary128,
                                                {.grammar = conversion::DecimalGrammar::Strict})
                                .failure == conversion::DecimalFailure::NotANumber)
        return Refused("--find", Quoted(request.value) + " is not a decimal number");
    const std::vector<Format> formats = FormatsToSearch(request, value);
    if (formats.empty())
        return Refused("--find-hex",
                       Quoted(request.value) + " has no format's number of hex digits");
    FindPlan plan;
    plan.orders = request.orders;
    if (plan.orders.empty())
        plan.orders.assign(conversion::kByteOrders.begin(), conversion::kByteOrders.end());
    for (Format format : formats) {
        const std::string_view name = conversion::Facts(format).name;
        std::optional<PatternSet> set;
        if (request.hex) {
            set = conversion::PatternsOfHex(value, format);
            if (!set)
                return Refused("--find-hex", Quoted(request.value) + " is not a " +
                                                 std::string(name) + " pattern (" +
                                                 std::to_string(conversion::HexDigits(format)) +
                                                 " hex digits)");
        } else if (request.within) {
            set = conversion::PatternsWithin(value, *request.within, format);
            // Reading the value with a tolerance of "0" is a probe. If it succeeds, only the
            // --within text can be at fault; if it fails too, the value itself is refused.
            if (!set && conversion::PatternsWithin(value, "0", format))
                return Refused("--within", Quoted(*request.within) +
                                               " is not a tolerance (a decimal of 0 or more, "
                                               "or a percentage such as 0.1%)");
            if (!set) return Refused("--find", Quoted(request.value) + " is not a decimal number");
        } else {
            set = conversion::PatternsEqualTo(value, format);
            // A value beyond one format's range is simply not in it; not a number at all is
            // an error.
            if (!set && !conversion::PatternsWithin(value, "0", format))
                return Refused("--find", Quoted(request.value) + " is not a decimal number");
        }
        // A format where the value is out of range adds no set. A value beyond every searched
        // format therefore leaves sets empty, with no error.
        if (set) plan.sets.push_back(std::move(*set));
    }
    return plan;
}

int FindInFiles(const FindRequest &request, const FindPlan &plan, Output &out) {
    const conversion::ByteSearch search(plan.sets, plan.orders);
    const bool named = request.files.size() > 1;
    bool anyFound = false, failed = false;
    for (const std::string &path : request.files) {
        const int64_t found = FindInFile(path, search, named, request.countOnly, out);
        // An unreadable file is reported and the other files are still searched. Any such failure
        // makes the status 2, even when other files had hits.
        failed = failed || found < 0;
        anyFound = anyFound || found > 0;
    }
    if (failed) return 2;
    return anyFound ? 0 : 1;
}

}  // namespace cli
