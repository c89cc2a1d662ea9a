// libc++ 14, the C++ library of the WebAssembly build, has std::to_chars for double but not
// std::from_chars. The conversion core reads decimal digits with from_chars; this gives it the
// overload, through the C library's strtod (musl's, correctly rounded), with the results
// libstdc++ gives: result_out_of_range when a number rounds to infinity or, not being zero, to
// zero. Included before every source file of the WebAssembly build, and only there.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
namespace std {

inline from_chars_result from_chars(const char *first, const char *last, double &value,
                                    chars_format = chars_format::general) {
    const std::string text(first, last);  // strtod wants a terminated text
    char *end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    const auto consumed = static_cast<size_t>(end - text.c_str());
    if (consumed == 0) return {first, errc::invalid_argument};
    const bool nonZeroDigits = text.find_first_of("123456789") < text.find_first_of("eE");
    if (std::isinf(read) || (read == 0.0 && nonZeroDigits))
        return {first + consumed, errc::result_out_of_range};
    value = read;
    return {first + consumed, errc{}};
}

}  // namespace std
#endif
