// Finding values in a run of bytes: every offset, aligned or not, where the bytes read in one of
// the given orders hold a pattern of a PatternSet. Pure: the caller hands over the bytes, block
// by block, and gets the hits back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/byte_order.h"
#include "conversion/pattern_search.h"

namespace conversion {

// One format read in one order.
struct SearchTarget {
    PatternSet patterns;
    ByteOrder order;
};

struct SearchHit {
    uint64_t offset;  // of the value's first byte
    size_t target;    // index into ByteSearch::Targets()
    PatternBits pattern;
    bool operator==(const SearchHit &) const = default;
};

class ByteSearch {
public:
    // A target for each set and each order that lays its bytes out differently (of BADC and
    // DCBA with two bytes only the one that comes first; a single byte in one order only).
    ByteSearch(const std::vector<PatternSet> &sets, const std::vector<ByteOrder> &orders);

    const std::vector<SearchTarget> &Targets() const { return targets_; }

    // Bytes a block must keep from the one before, so that no value straddling two blocks is
    // missed: the widest format's byte count less one.
    size_t Overlap() const { return overlap_; }

    // Appends the hits that start in bytes[0, reportEnd) and end within bytes[0, size), in
    // order of offset and then target; `base` is the offset of bytes[0]. A caller reading in
    // blocks passes size - Overlap() as reportEnd (size for the last block) and starts the
    // next block with bytes[reportEnd, size).
    void Scan(const uint8_t *bytes, size_t size, size_t reportEnd, uint64_t base,
              std::vector<SearchHit> &hits) const;

private:
    struct ByteInterval {
        uint8_t low, high;
    };

    struct Window {
        const uint8_t *bytes;
        size_t size;
        size_t reportEnd;
        uint64_t base;
    };
    // Tries every target whose top byte may stand at bytes[at].
    void TryTopByte(const Window &window, size_t at, std::vector<SearchHit> &hits) const;

    std::vector<SearchTarget> targets_;
    std::vector<int> topPosition_;             // per target: where the pattern's top byte lies
    std::vector<std::array<bool, 256>> tops_;  // per target: the top bytes its ranges allow
    std::array<bool, 256> anyTop_{};           // a byte that may be some target's top byte
    std::vector<ByteInterval> intervals_;      // anyTop_ as intervals, for the vector scan
    size_t overlap_ = 0;
};

}  // namespace conversion
