// tamsel: the window's conversions on the command line, for one value or a whole dump.
#include <cstdio>

#include "cli/find.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/table.h"

namespace {

// The usage-error status the help text gives. It is also used when --find's plan is refused.
constexpr int kUsageError = 2;

// Flushes what Output holds before the hint is written straight to standard error, so the message
// comes out ahead of the hint.
int UsageError(cli::Output &out, std::string_view what, std::string_view why) {
    out.Message(what, why);
    out.Flush();
    std::fputs("Try 'tamsel --help' for more information.\n", stderr);
    return kUsageError;
}

}  // namespace

int main(int argc, char *argv[]) {
    static cli::Output out;  // static: 64 KiB is better off the stack
    const cli::CommandLine line = cli::ParseCommandLine(argc, argv);
    const cli::Options &options = line.options;
    int status = 0;
    switch (line.action) {
        case cli::CommandLine::Action::Help:
            out.Append(cli::HelpText());
            break;
        case cli::CommandLine::Action::Version:
            out.Append("tamsel " TAMSEL_VERSION "\n");
            break;
        case cli::CommandLine::Action::UsageError:
            return UsageError(out, line.errorWhat, line.errorWhy);
        case cli::CommandLine::Action::Convert:
            // Quiet applies to conversions only; the help and version text go out regardless.
            out.SetQuiet(options.quiet);
            // The parser refuses --table together with VALUEs, --dump or --find, so handling it
            // first passes over nothing.
            if (options.table) {
                status = cli::PrintTable(*options.table, out);
                break;
            }
            if (options.find) {
                const cli::FindRequest request{*options.find,    options.findHex, options.within,
                                               options.formats,  options.orders,  options.countOnly,
                                               options.findPaths};
                const cli::FindPlan plan = cli::PlanFind(request);
                // A refused plan exits with 2 before any file is opened.
                if (!plan.errorWhat.empty()) return UsageError(out, plan.errorWhat, plan.errorWhy);
                status = cli::FindInFiles(request, plan, out);
                break;
            }
            // --dump comes first. Otherwise VALUEs on the command line are converted, and standard
            // input is read only when there are none.
            status = options.Dump()           ? cli::ConvertDump(options, out)
                     : options.values.empty() ? cli::ConvertStandardInput(options, out)
                                              : cli::ConvertArguments(options, out);
            break;
    }
    out.Flush();  // a failed write ends the program there, with status 1
    return status;
}
