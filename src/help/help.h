// F1 help: an application-wide key watcher and a small read-only viewer for the help text
// that lies beside the executable.
#pragma once

#include <QObject>
#include <QString>

class QEvent;
class QWidget;

namespace help {

// The executable's path with its extension changed to ".txt" (appended when it has none).
QString HelpFilePath(const QString &executablePath);

// The help file in a language: helpFilePath with ".<suffix>" before its extension
// ("QORV.txt", "en" -> "QORV.en.txt") when that file exists; otherwise, and for an empty
// suffix, helpFilePath itself.
QString TranslatedHelpFile(const QString &helpFilePath, const QString &suffix);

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
// and the file exists, beside the window `beside` (when given) so that it does not cover the
// viewer. A missing file does nothing.
void ShowHelp(const QString &helpFilePath, const QWidget *beside = nullptr);

// The rule that tells the help window among the top-level windows: class name "Notepad" in
// any letter case, and a title that, lower-cased, begins with one of
//   "qorv.txt - メモ帳", "qorv - メモ帳", "qorv.txt - notepad", "qorv - notepad",
// or the same with the English help file's name "qorv.en.txt" ("qorv.en" without extension).
//   ("Notepad", "QORV.TXT - Notepad")          -> true
//   ("Notepad", "readme - qorv.txt - Notepad") -> false
// The texts are fixed: they match only while the executable is named QORV.
bool IsHelpWindow(const QString &className, const QString &title);

// Looks at one top-level window (its objectName stands for the window class name). When it is
// the help window, brings it back (a minimised one is restored, any other raised and
// activated) and returns false to end the search; otherwise returns true to go on.
// Hidden windows are passed over.
bool FindHelpWindow(QWidget *window);

}  // namespace help
