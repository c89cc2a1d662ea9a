// Start-up and close of the program against the size of its settings file: a small file and
// 10 MB files of the shapes that cost most per byte (blank lines, key lines in the options'
// own section, one line with no break). Goal: with each 10 MB file, start-up at most 2x the
// start-up with the small one, and close likewise.
//
// Each run is a process of its own, as the program is:
//   start-up: from just before the process starts to its window shown and painted (the file is
//             read once on the way);
//   close:    from the close of the window to the end of the process: with one option
//             changed, so that the file is read again (to keep its other lines) and written
//             once; and with none changed, so that it is only read again (a file that holds
//             the options already is not written).
// Beside them, the bare write of the same bytes as the program writes them (QSaveFile: a
// temporary file flushed to the disk and renamed): no close that writes can be quicker.
// Times are taken on the system's monotonic clock, which the parent and the child share.
//
// Run (offscreen unless QT_QPA_PLATFORM says otherwise):
//   build/bench/ui/bench_settings_file [RUNS]
// or `cmake --build build --target run_bench_settings_file`.
#include <time.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "Unit1.h"
#include "file_kinds.h"
#include "settings/settings.h"
#include "widgets/application.h"

namespace {

constexpr qsizetype kLargeFileBytes = 10 * 1000 * 1000;

const QByteArray kHead = "[QORV]\nVersion=1.3\n[OPTION]\n";
const QByteArray kOptions = "OPT_01=0\nOPT_02=1\nOPT_03=0\n";

struct FileKind {
    const char *name;
    QByteArray (*contents)();
};

// The bulk goes between the section's header and the options, so that every byte of it is
// read before the last option is found.
QByteArray repeatedTo(const QByteArray &unit) {
    return bench::repeatedTo(kHead, unit, kLargeFileBytes) + '\n' + kOptions;
}

const FileKind kKinds[] = {
    {"small", [] { return kHead + kOptions; }},
    {"10 MB blank lines", [] { return repeatedTo("\n"); }},
    {"10 MB key lines", [] { return repeatedTo("Key=1\n"); }},
    {"10 MB one line", [] { return repeatedTo("x"); }},
};

qint64 monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString settingsFile() {
    return settings::SettingsFilePath(QCoreApplication::applicationFilePath());
}

// The child: the program's own start-up and close, with the times printed. With changeOption,
// one option is changed before the close, so that the file has to be written.
int runProgram(bool changeOption) {
    auto form = std::make_unique<TFormQORV>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return 3;
    form->repaint();
    std::printf("shown %lld\n", monotonicNanoseconds());
    // The options must be the file's, not the defaults.
    if (form->ontop1->isChecked() || !form->space1->isChecked()) return 4;
    if (changeOption) form->space1->trigger();
    std::printf("closing %lld\n", monotonicNanoseconds());
    std::fflush(stdout);
    form->close();
    form.reset();
    std::printf("peak %ld\n", bench::peakResidentKilobytes());
    return 0;
}

qint64 valueAfter(const QByteArray &output, const QByteArray &label) {
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(label + ' ')) return line.mid(label.size() + 1).toLongLong();
    return -1;
}

struct Run {
    double startUp = 0;  // milliseconds
    double close = 0;
    double peak = 0;  // MiB
};

// One run of the program, as a process of its own, on a settings file of these contents.
std::optional<Run> runOnce(const QByteArray &contents, bool changeOption) {
    QFile file(settingsFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return std::nullopt;
    file.close();
    QProcess program;
    const qint64 started = monotonicNanoseconds();
    program.start(QCoreApplication::applicationFilePath(),
                  {changeOption ? "run-changed" : "run-unchanged"});
    if (!program.waitForFinished(-1) || program.exitCode() != 0) return std::nullopt;
    const qint64 ended = monotonicNanoseconds();
    const QByteArray output = program.readAllStandardOutput();
    return Run{(valueAfter(output, "shown") - started) / 1e6,
               (ended - valueAfter(output, "closing")) / 1e6, valueAfter(output, "peak") / 1024.0};
}

// The bare cost of writing the file's bytes as the program does (a temporary file, flushed to
// the disk and renamed over the old one), in this process.
double bareWrite(const QByteArray &contents) {
    const qint64 started = monotonicNanoseconds();
    QSaveFile file(settingsFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return -1;
    return (monotonicNanoseconds() - started) / 1e6;
}

// One kind: prints start-up, close with an option changed and with none, the bare write of the
// same bytes, and the peak memory (medians of runs).
int measureKind(const FileKind &kind, int runs) {
    const QByteArray contents = kind.contents();
    std::vector<double> startUps, changedCloses, unchangedCloses, bareWrites, peaks;
    for (int run = 0; run < runs; ++run) {
        const std::optional<Run> changed = runOnce(contents, true);
        const std::optional<Run> unchanged = runOnce(contents, false);
        if (!changed || !unchanged) return 5;
        startUps.push_back(changed->startUp);
        startUps.push_back(unchanged->startUp);
        changedCloses.push_back(changed->close);
        unchangedCloses.push_back(unchanged->close);
        peaks.push_back(changed->peak);
        bareWrites.push_back(bareWrite(contents));
    }
    QFile::remove(settingsFile());
    std::printf("%-18s %11.1f %15.1f %15.1f %11.1f %9.1f\n", kind.name, bench::median(startUps),
                bench::median(changedCloses), bench::median(unchangedCloses),
                bench::median(bareWrites), bench::median(peaks));
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    widgets::initialiseApplication(QStringLiteral("Tamsel"));
    const QString mode = QCoreApplication::arguments().value(1);
    if (mode.startsWith("run-")) return runProgram(mode == "run-changed");
    return bench::measureEachKindApart(
        int(std::size(kKinds)), "Settings file size against the program's start-up and close",
        "                   start-up ms  close ms,        close ms,  bare write  peak RSS\n"
        "settings file                   option changed  none changed   ms         MiB",
        [](int kind, int runs) { return measureKind(kKinds[kind], runs); });
}
