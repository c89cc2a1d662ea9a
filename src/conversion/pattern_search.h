// The patterns a search of a dump looks for: the one a decimal value rounds to, or every pattern
// whose exact value lies within a tolerance of an exact decimal value. The tolerance interval is
// turned into ranges of patterns once, with exact rational arithmetic, so a search neither misses
// nor invents a value by rounding. Pure functions: no I/O, no locale, no global state.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "conversion/format.h"

namespace conversion {

using PatternBits = unsigned __int128;  // a pattern as an unsigned integer of TotalBits(format)

// Patterns first..last, inclusive.
struct PatternRange {
    PatternBits first;
    PatternBits last;
    bool operator==(const PatternRange &) const = default;
};

// The patterns of one format a search matches.
struct PatternSet {
    Format format;
    std::vector<PatternRange> ranges;  // ascending, disjoint
    // x87 extended between two values: its ranges count canonical encodings only. An unnormal
    // (not a number) lying among them is refused; a pseudo-denormal counts by its value, as the
    // normal encoding of that value.
    bool byValue = false;

    bool Contains(PatternBits pattern) const;
    bool Empty() const { return ranges.empty(); }
};

// The pattern HexFromDecimal gives for the text, and for a zero also the zero of the other sign.
// nullopt when the format cannot take the text (not a decimal, or beyond its largest value).
std::optional<PatternSet> PatternsEqualTo(std::string_view decimal, Format format);

// The pattern a hex text of HexDigits(format) digits names; nullopt for another text.
std::optional<PatternSet> PatternsOfHex(std::string_view hex, Format format);

// Every finite pattern whose exact value v satisfies value - t <= v <= value + t, where t is the
// tolerance text as an absolute decimal ("0.5"), or relative to |value| when it ends with '%'
// ("0.1%": t = |value| * 0.1 / 100). Both zeros when the interval holds 0; infinities and NaNs
// never. nullopt when either text is not a decimal number, or the tolerance is negative.
//   "1" within "0" Binary32 -> 3F800000 only
//   "0.1" within "0" Binary32 -> nothing (0.1 is no binary32 value)
//   "1" within "1E-7" Binary32 -> 3F7FFFFF..3F800000 (1 + 2^-23 lies beyond 1 + 1E-7)
std::optional<PatternSet> PatternsWithin(std::string_view decimal, std::string_view tolerance,
                                         Format format);

}  // namespace conversion
