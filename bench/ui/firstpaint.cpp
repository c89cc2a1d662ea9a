#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace bench {

namespace {

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

bool isWidgetOf(const QObject *object, const QWidget *window) {
    return object->isWidgetType() && static_cast<const QWidget *>(object)->window() == window;
}

// std::_Exit, not QCoreApplication::exit(): leaving the event loop would emit aboutToQuit and
// destroy the window, and the main window saves its settings file then. That write (and the
// teardown) is no part of starting up, and would leave a file beside the probe.
[[noreturn]] void reportAndLeave() {
    std::printf("peak_rss_kb=%ld\n", peakResidentKilobytes());
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace

ExitOnFirstPaint::ExitOnFirstPaint(const QWidget *window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ExitOnFirstPaint::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint && isWidgetOf(watched, window_)) reportAndLeave();
    return QObject::eventFilter(watched, event);
}

}  // namespace bench
