// One hex digit's value, shared by the readers of hex text.
#pragma once

namespace conversion {

// '0'-'9', 'A'-'F', 'a'-'f' -> 0-15; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace conversion
