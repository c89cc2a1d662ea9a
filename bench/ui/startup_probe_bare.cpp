// Start-up of the bare window (barewindow.h) to its first painted frame: the baseline for
// startup_probe_tamsel. See startup.sh.
#include <QApplication>

#include "barewindow.h"
#include "firstpaint.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    bench::BareWindow window;
    const bench::ExitOnFirstPaint exitOnFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
