// Shared by the benchmarks that measure the window against files of several kinds (a small
// one, large ones of different shapes): each kind runs in a process of its own, so that the
// peak memory it reports is its own.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <vector>

namespace bench {

double median(std::vector<double> values);

long peakResidentKilobytes();

// head, then unit again and again until there are at least size bytes.
QByteArray repeatedTo(const QByteArray &head, const QByteArray &unit, qsizetype size);

// The benchmark's main, once the application object exists. Called as "PROGRAM [RUNS]", prints
// the title and the table's header and runs the program again once per kind, as
// "PROGRAM RUNS KIND"; called so, measures that kind with measure(kind, runs), which prints its
// row. Returns the exit code.
int measureEachKindApart(int kinds, const char *title, const char *header,
                         const std::function<int(int kind, int runs)> &measure);

}  // namespace bench
