/*
 * Helpers for the per-kind benchmarks: a median, the process's peak resident memory, and a byte
 * filler for building large inputs. measureEachKindApart is the driver: called with no kind
 * argument, it prints the table's heading and starts the program again once per kind, waiting for
 * each child; called with a kind, it measures only that kind, so each row's peak memory is its own
 * process's.
 */
#include "file_kinds.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace bench {

// Sorts its own copy; an even count averages the two middle values, e.g. {1, 3, 5, 7} gives (3 +
// 5) / 2 = 4.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

QByteArray repeatedTo(const QByteArray &head, const QByteArray &unit, qsizetype size) {
    QByteArray bytes = head;
    // The last append can overshoot size by up to one unit, so this room avoids any reallocation.
    bytes.reserve(size + unit.size());
    while (bytes.size() < size) bytes += unit;
    return bytes;
}

int measureEachKindApart(int kinds, const char *title, const char *header,
                         const std::function<int(int kind, int runs)> &measure) {
    const QStringList arguments = QCoreApplication::arguments();
    // Defaults to 5 runs; an argument of 0 or a non-number still gives 1.
    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;
    if (arguments.size() > 2) return measure(arguments.at(2).toInt(), runs);

    std::printf("%s, medians of %d runs\n%s\n", title, runs, header);
    std::fflush(stdout);
    for (int kind = 0; kind < kinds; ++kind) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::number(runs), QString::number(kind)});
        // The first failing kind stops the loop and returns 1; later kinds are not measured.
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "kind %d failed (exit code %d)\n", kind, child.exitCode());
            return 1;
        }
    }
    return 0;
}

}  // namespace bench
