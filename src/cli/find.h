// --find and --find-hex: every offset of a file where the bytes, read in one of the byte orders,
// hold the value (or a value within a tolerance of it) in one of the formats.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"
#include "conversion/byte_order.h"
#include "conversion/format.h"
#include "conversion/pattern_search.h"

namespace cli {

struct FindRequest {
    std::string value;                          // a decimal, or with `hex` a pattern's digits
    bool hex = false;                           // --find-hex
    std::optional<std::string> within;          // --within: "0.5" or "0.1%"
    std::vector<conversion::Format> formats;    // none: binary32 and binary64 (--find-hex: the
                                                // format with as many digits)
    std::vector<conversion::ByteOrder> orders;  // none: all four
    bool countOnly = false;
    std::vector<std::string> files;  // "-" is standard input
};

// What to look for, or why the request is a usage error ("--within", "'x' is not ...").
struct FindPlan {
    std::vector<conversion::PatternSet> sets;
    std::vector<conversion::ByteOrder> orders;
    std::string errorWhat, errorWhy;  // empty when the plan holds
};
FindPlan PlanFind(const FindRequest &request);

// Scans the files; one line per hit, "OFFSET\tFORMAT\tORDER\tVALUE\tHEX" (OFFSET in hex as
// od -A x writes it, VALUE the shortest decimal), the file's name and a tab before it when
// there are several files; with countOnly the number of hits (per file). Returns 0 when
// something was found, 1 when nothing was, 2 when a file could not be read.
int FindInFiles(const FindRequest &request, const FindPlan &plan, Output &out);

}  // namespace cli
