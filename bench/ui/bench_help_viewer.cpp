// F1 to the help viewer shown and painted, against the size of the help file: the program's
// own help text, and 50 MB files of short lines, of one line with no break and of empty lines.
// Goal: well under a second for each.
//
// Beside it, the baseline: a bare QPlainTextEdit given the same text the viewer shows, shown
// and painted (the widget work Qt needs for that much text, whoever shows it).
//
// Each kind runs in a process of its own so that its peak memory is its own.
//
// Run (offscreen unless QT_QPA_PLATFORM says otherwise):
//   build/bench/ui/bench_help_viewer [RUNS]
// or `cmake --build build --target run_bench_help_viewer`.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <vector>

#include "file_kinds.h"
#include "help/help.h"
#include "help/help_viewer.h"

namespace {

constexpr qsizetype kLargeFileBytes = 50 * 1000 * 1000;

QByteArray repeatedTo(const QByteArray &unit) {
    return bench::repeatedTo(QByteArray(), unit, kLargeFileBytes);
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
    {"50 MB empty lines", [] { return repeatedTo("\n"); }},
};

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
    std::vector<double> bares;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer bareTimer;
        bareTimer.start();
        {
            QPlainTextEdit bare;
            bare.setLineWrapMode(QPlainTextEdit::NoWrap);
            bare.setPlainText(help::ReadHelpText(path).value_or(QString()));
            bare.show();
            if (!QTest::qWaitForWindowExposed(&bare)) return 3;
            bare.repaint();
        }
        bares.push_back(bareTimer.nsecsElapsed() / 1e6);

        QElapsedTimer timer;
        timer.start();
        help::ShowHelp(path);
        help::HelpViewer *viewer = shownViewer();
        if (!viewer || !QTest::qWaitForWindowExposed(viewer)) return 3;
        viewer->repaint();  // the first frame, with the text laid out
        opens.push_back(timer.nsecsElapsed() / 1e6);
        delete viewer;
    }
    std::printf("%-20s %12.2f %16.2f %14.1f\n", kind.name, bench::median(opens),
                bench::median(bares), bench::peakResidentKilobytes() / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return bench::measureEachKindApart(
        int(std::size(kKinds)), "Help file size against F1 to the viewer painted",
        "help file                 open ms  bare QPlainText ms  peak RSS MiB",
        [](int kind, int runs) { return measureKind(kKinds[kind], runs); });
}
