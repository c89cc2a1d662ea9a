// Linked into each start-up probe: ends the process at its first frame. On the first Paint event
// a widget of a main window receives, prints the peak resident memory and leaves at once.
// It hooks itself in when the application object is made (Q_COREAPP_STARTUP_FUNCTION), so the
// program's own main() runs unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

bool isWidgetOfMainWindow(const QObject *object) {
    return object->isWidgetType() &&
           qobject_cast<const QMainWindow *>(static_cast<const QWidget *>(object)->window());
}

// std::_Exit, not QCoreApplication::exit(): leaving the event loop would emit aboutToQuit and
// destroy the window, and the main window saves its settings file then. That write (and the
// teardown) is no part of starting up, and would leave a file beside the probe.
[[noreturn]] void reportAndLeave() {
    std::printf("peak_rss_kb=%ld\n", peakResidentKilobytes());
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

// An application event filter sees every event before its receiver does, so no widget of the
// window can paint unseen.
class ExitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && isWidgetOfMainWindow(watched)) reportAndLeave();
        return QObject::eventFilter(watched, event);
    }
};

void installExitOnFirstPaint() {
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new ExitOnFirstPaint(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installExitOnFirstPaint)
