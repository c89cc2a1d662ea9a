// The application object and its set-up: title, version, icon.
#pragma once

#include <QApplication>
#include <QString>

namespace widgets {

// QApplication that lets no exception out of an event handler: one that escapes anyway (the
// window's own handlers catch theirs; this is for the rest, Qt's std::bad_alloc among them) is
// shown in the error box and the program goes on, instead of unwinding through Qt's event loop,
// which ends the program and loses its options.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override;
};

// Call once, right after the application object is made: sets the application's name and title
// (window captions and the error box use it), its version and its icon.
void initialiseApplication(const QString &title);

}  // namespace widgets
