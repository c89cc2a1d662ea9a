// Start-up of the bare window (barewindow.h) to its first painted frame, the baseline for
// startup_probe_tamsel (which is src/QORV.cpp itself). firstpaint.cpp ends it. See startup.sh.
#include <QApplication>

#include "barewindow.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    bench::BareWindow window;
    window.show();
    return QApplication::exec();
}
