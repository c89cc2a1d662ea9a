// F1 to the help viewer shown and painted, against the size of the help file: the program's
// own help text, and 50 MB files of short lines and of one line with no break. Goal: well
// under a second for each.
//
// Each kind runs in a process of its own so that its peak memory is its own.
//
// Run (offscreen unless QT_QPA_PLATFORM says otherwise):
//   build/bench/ui/bench_help_viewer [RUNS]
// or `cmake --build build --target run_bench_help_viewer`.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "help/help.h"
#include "help/help_viewer.h"

namespace {

constexpr qsizetype kLargeFileBytes = 50 * 1000 * 1000;

QByteArray repeatedTo(const QByteArray &unit) {
    QByteArray bytes;
    bytes.reserve(kLargeFileBytes + unit.size());
    while (bytes.size() < kLargeFileBytes) bytes += unit;
    return bytes;
}

QByteArray programHelpText() {
    QFile file(QStringLiteral(QORV_HELP_TEXT));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FileKind {
    const char *name;
    QByteArray (*contents)();
};

const FileKind kKinds[] = {
    {"QORV.txt", programHelpText},
    {"50 MB lines",
     [] { return repeatedTo("10進数  小数を入力します。 Type a decimal number.\n"); }},
    {"50 MB one line", [] { return repeatedTo("0123456789"); }},
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

help::HelpViewer *shownViewer() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<help::HelpViewer *>(window); viewer && viewer->isVisible())
            return viewer;
    return nullptr;
}

// One kind, in this process: prints "open ms, peak MiB" (median of runs).
int measureKind(const FileKind &kind, int runs) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("QORV.txt"));
    {
        const QByteArray contents = kind.contents();
        QFile file(path);
        if (contents.isEmpty() || !file.open(QIODevice::WriteOnly) ||
            file.write(contents) != contents.size())
            return 2;
    }
    std::vector<double> opens;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        help::ShowHelp(path);
        help::HelpViewer *viewer = shownViewer();
        if (!viewer || !QTest::qWaitForWindowExposed(viewer)) return 3;
        viewer->repaint();  // the first frame, with the text laid out
        opens.push_back(timer.nsecsElapsed() / 1e6);
        delete viewer;
    }
    std::printf("%-20s %12.2f %14.1f\n", kind.name, median(opens),
                peakResidentKilobytes() / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;

    if (arguments.size() > 2) return measureKind(kKinds[arguments.at(2).toInt()], runs);
    std::printf("Help file size against F1 to the viewer painted, medians of %d runs\n", runs);
    std::printf("%-20s %12s %14s\n", "help file", "open ms", "peak RSS MiB");
    std::fflush(stdout);
    for (size_t index = 0; index < std::size(kKinds); ++index) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::number(runs), QString::number(index)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s: failed (%d)\n", kKinds[index].name, child.exitCode());
            return 1;
        }
    }
    return 0;
}
