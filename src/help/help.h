// F1 help: an application-wide key watcher and a small read-only viewer for the help text
// that lies beside the executable.
#pragma once

#include <QObject>
#include <QString>

class QEvent;

namespace help {

// The executable's path with its extension changed to ".txt" (appended when it has none).
QString HelpFilePath(const QString &executablePath);

// Sees every event the application's own event loop delivers and passes it on through
// message(); never consumes one.
class ApplicationEvents : public QObject {
    Q_OBJECT
public:
    explicit ApplicationEvents(QObject *parent = nullptr);

signals:
    void message(QObject *receiver, QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// True once per key press of F1 without Ctrl, Shift or Alt, while the application is
// active and none of its menus or message boxes is open.
bool IsHelpRequest(QObject *receiver, QEvent *event);

// Brings an open help viewer to the front, or opens one on helpFilePath when none is open
// and the file exists. A missing file does nothing.
void ShowHelp(const QString &helpFilePath);

}  // namespace help
