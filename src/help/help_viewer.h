// The window that shows the help text, standing in for the system's text editor: a plain
// top-level window, read-only, fixed-width, searchable and copyable.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace help {

// The class name other code looks for, held in objectName.
inline constexpr char kViewerClassName[] = "Notepad";

// The help file's bytes as text: UTF-8 (a leading byte-order mark dropped); when they are
// not valid UTF-8, Windows code page 932 (Shift-JIS), the code page the original help texts
// were written in; when not that either, each byte as one Latin-1 character. Line ends
// "\r\n" and "\r" become "\n".
QString DecodeHelpText(const QByteArray &bytes);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Titled "<fileName> - メモ帳". Has no parent: it is a window of its own, deletes itself
    // when closed, and does not keep the application running.
    HelpViewer(const QString &fileName, const QString &text);

    QPlainTextEdit *textView() const { return textView_; }
    QWidget *findBar() const { return findBar_; }
    QLineEdit *findField() const { return findField_; }

    // Selects the next (or previous) occurrence of the find bar's text, wrapping around the
    // end of the text; returns false, leaving the selection alone, when there is none.
    bool findNext();
    bool findPrevious();

private:
    void openFindBar();
    void closeFindBar();
    bool find(QTextDocument::FindFlags direction);
    void buildFindBar();
    void addShortcuts();

    QPlainTextEdit *textView_ = nullptr;
    QWidget *findBar_ = nullptr;
    QLineEdit *findField_ = nullptr;
};

}  // namespace help
