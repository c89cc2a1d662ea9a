// The orders in which the bytes of a pattern are laid out, named by the bytes A, B, C, D...
// from the most significant; words are 16-bit (two bytes).
//   DCBA  H G F E D C B A  little-endian, x86 memory order
//   ABCD  A B C D E F G H  big-endian, network order
//   BADC  B A D C F E H G  big-endian words, bytes swapped in each word
//   CDAB  G H E F C D A B  little-endian words, big-endian bytes in each word ("word swap")
// With two bytes BADC is DCBA and CDAB is ABCD; a single byte has one order.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace conversion {

enum class ByteOrder { DCBA, ABCD, BADC, CDAB };

inline constexpr std::array<ByteOrder, 4> kByteOrders{ByteOrder::DCBA, ByteOrder::ABCD,
                                                      ByteOrder::BADC, ByteOrder::CDAB};

// "DCBA", "ABCD", "BADC", "CDAB": the settings file's and the command line's words.
constexpr std::string_view OrderName(ByteOrder order) {
    constexpr std::array<std::string_view, 4> kNames{"DCBA", "ABCD", "BADC", "CDAB"};
    return kNames[static_cast<size_t>(order)];
}

// "ABCD" -> ByteOrder::ABCD; nullopt for any other word (case matters).
constexpr std::optional<ByteOrder> OrderFromName(std::string_view word) {
    for (ByteOrder order : kByteOrders)
        if (word == OrderName(order)) return order;
    return std::nullopt;
}

// Which byte of the pattern (0 the most significant) stands at `position` when `count` bytes
// are laid out in `order`. Every order is its own inverse: the same function also tells where
// a pattern's byte goes.
constexpr int PatternByteAt(ByteOrder order, int count, int position) {
    if (count % 2 != 0) {  // no whole words: only the two plain orders remain
        if (order == ByteOrder::BADC) order = ByteOrder::DCBA;
        if (order == ByteOrder::CDAB) order = ByteOrder::ABCD;
    }
    switch (order) {
        case ByteOrder::DCBA:
            return count - 1 - position;
        case ByteOrder::ABCD:
            return position;
        case ByteOrder::BADC:
            return position ^ 1;
        case ByteOrder::CDAB:
            return count - 2 - (position & ~1) + (position & 1);
    }
    return position;
}

// Whether two orders lay out `count` bytes the same way (BADC and DCBA with two bytes).
constexpr bool SameLayout(ByteOrder a, ByteOrder b, int count) {
    for (int position = 0; position < count; ++position)
        if (PatternByteAt(a, count, position) != PatternByteAt(b, count, position)) return false;
    return true;
}

}  // namespace conversion
