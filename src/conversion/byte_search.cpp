// The scan looks for the bytes that may be a value's most significant byte (a handful of byte
// values for one value, a few intervals for a tolerance) sixteen bytes at a time, and only
// there reads the whole value in each order.
#include "conversion/byte_search.h"

#include <emmintrin.h>

#include <algorithm>

namespace conversion {
namespace {

// Intervals of the byte values set in the table, ascending.
template <typename Interval>
std::vector<Interval> IntervalsOf(const std::array<bool, 256> &table) {
    std::vector<Interval> intervals;
    for (int low = 0; low < 256; ++low) {
        if (!table[static_cast<size_t>(low)]) continue;
        int high = low;
        while (high + 1 < 256 && table[static_cast<size_t>(high + 1)]) ++high;
        intervals.push_back({static_cast<uint8_t>(low), static_cast<uint8_t>(high)});
        low = high;
    }
    return intervals;
}

// More intervals than this are looked up byte by byte in the table.
constexpr size_t kMostVectorIntervals = 4;

}  // namespace

ByteSearch::ByteSearch(const std::vector<PatternSet> &sets, const std::vector<ByteOrder> &orders) {
    for (const PatternSet &set : sets) {
        const int count = ByteCount(set.format);
        overlap_ = std::max(overlap_, static_cast<size_t>(count - 1));
        std::array<bool, 256> tops{};
        const int shift = TotalBits(set.format) - 8;
        for (const PatternRange &range : set.ranges)
            for (auto top = static_cast<int>(range.first >> shift);
                 top <= static_cast<int>(range.last >> shift); ++top)
                tops[static_cast<size_t>(top)] = true;
        for (size_t i = 0; i < orders.size(); ++i) {
            const bool repeated = std::any_of(
                orders.begin(), orders.begin() + static_cast<long>(i),
                [&](ByteOrder earlier) { return SameLayout(earlier, orders[i], count); });
            if (repeated) continue;
            int top = 0;
            while (PatternByteAt(orders[i], count, top) != 0) ++top;
            targets_.push_back({set, orders[i]});
            topPosition_.push_back(top);
            tops_.push_back(tops);
        }
        for (size_t b = 0; b < 256; ++b) anyTop_[b] = anyTop_[b] || tops[b];
    }
    intervals_ = IntervalsOf<ByteInterval>(anyTop_);
}

void ByteSearch::TryTopByte(const Window &window, size_t at, std::vector<SearchHit> &hits) const {
    for (size_t t = 0; t < targets_.size(); ++t) {
        if (!tops_[t][window.bytes[at]]) continue;
        const auto top = static_cast<size_t>(topPosition_[t]);
        if (at < top) continue;
        const size_t offset = at - top;
        const SearchTarget &target = targets_[t];
        const int count = ByteCount(target.patterns.format);
        if (offset >= window.reportEnd || offset + static_cast<size_t>(count) > window.size)
            continue;
        PatternBits pattern = 0;
        for (int byte = 0; byte < count; ++byte)  // the pattern's bytes, most significant first
            pattern =
                pattern << 8 |
                window
                    .bytes[offset + static_cast<size_t>(PatternByteAt(target.order, count, byte))];
        if (target.patterns.Contains(pattern)) hits.push_back({window.base + offset, t, pattern});
    }
}

void ByteSearch::Scan(const uint8_t *bytes, size_t size, size_t reportEnd, uint64_t base,
                      std::vector<SearchHit> &hits) const {
    if (intervals_.empty()) return;  // nothing to find
    const size_t before = hits.size();
    const Window window{bytes, size, reportEnd, base};
    size_t at = 0;
    if (!intervals_.empty() && intervals_.size() <= kMostVectorIntervals) {
        // A byte b lies in [low, high] when (b - low) <= (high - low), unsigned.
        __m128i lows[kMostVectorIntervals], widths[kMostVectorIntervals];
        for (size_t i = 0; i < intervals_.size(); ++i) {
            lows[i] = _mm_set1_epi8(static_cast<char>(intervals_[i].low));
            widths[i] = _mm_set1_epi8(static_cast<char>(intervals_[i].high - intervals_[i].low));
        }
        for (; at + 16 <= size; at += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
            __m128i inside = _mm_setzero_si128();
            for (size_t i = 0; i < intervals_.size(); ++i) {
                const __m128i above = _mm_sub_epi8(chunk, lows[i]);
                inside =
                    _mm_or_si128(inside, _mm_cmpeq_epi8(_mm_min_epu8(above, widths[i]), above));
            }
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(inside)); mask != 0;
                 mask &= mask - 1)
                TryTopByte(window, at + static_cast<size_t>(__builtin_ctz(mask)), hits);
        }
    }
    for (; at < size; ++at)
        if (anyTop_[bytes[at]]) TryTopByte(window, at, hits);
    // Top bytes come in order, offsets not quite: the orders put the top byte at different
    // places.
    std::sort(hits.begin() + static_cast<long>(before), hits.end(),
              [](const SearchHit &a, const SearchHit &b) {
                  return a.offset != b.offset ? a.offset < b.offset : a.target < b.target;
              });
}

}  // namespace conversion
