// Sweeps judged by the C library: glibc's printf and strtod are exact and correctly rounded
// (ties to even), so they are an independent oracle for our digits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "conversion/conversion.h"
#include "test_util.h"

using conversion::DecimalFromHex;
using conversion::HexFromDecimal;
using conversion::WidthMode;

namespace {

std::string Hex(uint64_t pattern, int digits) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%0*llX", digits,
                  static_cast<unsigned long long>(pattern));
    return buffer;
}

// "%f" of a finite value as the C library writes it: below 1e13 "%.6f" already rounds at the
// coarser position; above, "%.18e" gives the nineteen significant digits to lay out.
std::string ExpectedDecimal(double value) {
    char buffer[512];
    const double magnitude = std::fabs(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (magnitude < 1e13) {
        std::snprintf(buffer, sizeof buffer, "%.6f", magnitude);
        return sign + buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.18e", magnitude);
    const std::string text = buffer;
    std::string digits = text.substr(0, 1) + text.substr(2, 18);
    const int integerDigits = std::atoi(text.c_str() + text.find('e') + 1) + 1;
    if (integerDigits > 40) {
        std::snprintf(buffer, sizeof buffer, "e+%02d", integerDigits - 1);
        return sign + digits.substr(0, 1) + "." + digits.substr(1) + std::string(21, '0') + buffer;
    }
    digits.resize(static_cast<size_t>(std::max(integerDigits, 19)), '0');
    std::string out = sign + digits.substr(0, static_cast<size_t>(integerDigits));
    if (integerDigits == 40) return out;
    const int decimals = integerDigits < 35 ? 6 : 40 - integerDigits;
    std::string fraction = digits.substr(static_cast<size_t>(integerDigits)) + std::string(6, '0');
    return out + "." + fraction.substr(0, static_cast<size_t>(decimals));
}

// Every binary32 exponent, each with its edges and a fixed-seed sample of fractions.
TEST(Sweep, Binary32PatternsAgainstPrintf) {
    std::mt19937 random(20261215);
#ifdef QORV_EXHAUSTIVE
    const uint64_t samplesPerExponent = 1u << 23;
#else
    const uint64_t samplesPerExponent = 512;
#endif
    for (uint32_t sign = 0; sign < 2; ++sign) {
        for (uint32_t exponent = 0; exponent < 255; ++exponent) {
            for (uint64_t i = 0; i < samplesPerExponent; ++i) {
                uint32_t fraction;
                if (samplesPerExponent == (1u << 23))
                    fraction = static_cast<uint32_t>(i);
                else if (i < 2)
                    fraction = i == 0 ? 0 : 0x7FFFFF;
                else
                    fraction = random() & 0x7FFFFF;
                const uint32_t pattern = sign << 31 | exponent << 23 | fraction;
                const std::string expected =
                    ExpectedDecimal(static_cast<double>(std::bit_cast<float>(pattern)));
                const std::string got = Shown(DecimalFromHex(Hex(pattern, 8), WidthMode::Bits32));
                ASSERT_EQ(got, expected) << "pattern " << Hex(pattern, 8);
            }
        }
    }
}

TEST(Sweep, Binary64PatternsAgainstPrintf) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t pattern = random();
        const double value = std::bit_cast<double>(pattern);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(Shown(DecimalFromHex(Hex(pattern, 16), WidthMode::Bits64)),
                  ExpectedDecimal(value))
            << "pattern " << Hex(pattern, 16);
    }
}

// Random decimal texts with up to 25 digits and a wide exponent range, compared with strtod.
TEST(Sweep, DecimalTextsAgainstStrtod) {
    std::mt19937 random(20261215);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int digits = 1 + static_cast<int>(random() % 25);
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (point == digits) text += '.';
        text += 'e';
        text += std::to_string(static_cast<int>(random() % 680) - 340);
        const double expected = std::strtod(text.c_str(), nullptr);
        SCOPED_TRACE(text);
        if (std::isinf(expected)) {
            ASSERT_FALSE(HexFromDecimal(text, WidthMode::Bits64));
            continue;
        }
        ASSERT_EQ(Shown(HexFromDecimal(text, WidthMode::Bits64)),
                  Hex(std::bit_cast<uint64_t>(expected), 16));
        // Round trip: seventeen significant digits name every binary64 value exactly.
        char roundTrip[40];
        std::snprintf(roundTrip, sizeof roundTrip, "%.17g", expected);
        ASSERT_EQ(Shown(HexFromDecimal(roundTrip, WidthMode::Bits64)),
                  Hex(std::bit_cast<uint64_t>(expected), 16));
    }
}

}  // namespace
