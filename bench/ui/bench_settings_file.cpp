// Start-up and close of the main window against the size of its settings file: a small file
// and 10 MB files of the shapes that cost most per byte (blank lines, key lines in the options'
// own section, one line with no break). Goal: each 10 MB file at most 2x the small one, for
// start-up and for close alike.
//
// Start-up: the window made, shown and exposed (it reads the file once). Close: close() until
// it returns (it reads the file again to keep its other lines, and writes it once). Each kind
// runs in a process of its own so that its peak memory is its own.
//
// Run (offscreen unless QT_QPA_PLATFORM says otherwise):
//   build/bench/ui/bench_settings_file [RUNS]
// or `cmake --build build --target run_bench_settings_file`.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Unit1.h"
#include "settings/settings.h"
#include "widgets/application.h"

namespace {

constexpr qsizetype kLargeFileBytes = 10 * 1000 * 1000;

struct FileKind {
    const char *name;
    QByteArray (*contents)();
};

QByteArray repeatedTo(const QByteArray &head, const QByteArray &unit) {
    QByteArray bytes = head;
    bytes.reserve(kLargeFileBytes + unit.size());
    while (bytes.size() < kLargeFileBytes) bytes += unit;
    return bytes;
}

const QByteArray kOptions = "[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=0\nOPT_02=1\nOPT_03=0\n";

const FileKind kKinds[] = {
    {"small", [] { return kOptions; }},
    {"10 MB blank lines", [] { return repeatedTo(kOptions, "\n"); }},
    {"10 MB key lines", [] { return repeatedTo(kOptions, "Key=1\n"); }},
    {"10 MB one line", [] { return repeatedTo(kOptions, "x"); }},
};

QString settingsFile() {
    return settings::SettingsFilePath(QCoreApplication::applicationFilePath());
}

bool writeSettings(const QByteArray &bytes) {
    QFile file(settingsFile());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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

// One kind, in this process: prints "start-up ms, close ms, peak MiB" (medians of runs).
int measureKind(const FileKind &kind, int runs) {
    const QByteArray contents = kind.contents();
    std::vector<double> startUps;
    std::vector<double> closes;
    for (int run = 0; run < runs; ++run) {
        if (!writeSettings(contents)) return 2;
        QElapsedTimer timer;
        timer.start();
        auto form = std::make_unique<TFormQORV>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) return 3;
        startUps.push_back(timer.nsecsElapsed() / 1e6);
        // The options read must be the file's, not the defaults.
        if (form->ontop1->isChecked() || !form->space1->isChecked()) return 4;
        timer.restart();
        form->close();
        closes.push_back(timer.nsecsElapsed() / 1e6);
    }
    QFile::remove(settingsFile());
    std::printf("%-20s %12.2f %12.2f %14.1f\n", kind.name, median(startUps), median(closes),
                peakResidentKilobytes() / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    widgets::initialiseApplication(QStringLiteral("Tamsel"));
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;

    if (arguments.size() > 2) {  // a child: one kind
        const int index = arguments.at(2).toInt();
        return measureKind(kKinds[index], runs);
    }
    std::printf("Settings file size against start-up and close, medians of %d runs\n", runs);
    std::printf("%-20s %12s %12s %14s\n", "settings file", "start-up ms", "close ms",
                "peak RSS MiB");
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
