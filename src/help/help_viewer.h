// The window that shows the help text, standing in for the system's text editor: a plain
// top-level window, read-only, fixed-width, searchable and copyable.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace help {

// The class name other code looks for, held in objectName.
inline constexpr char kViewerClassName[] = "Notepad";

// The help file's bytes as text: UTF-8 (a leading byte-order mark dropped); when they are
// not valid UTF-8, Windows code page 932 (Shift-JIS), the code page the original help texts
// were written in; when not that either, each byte as one Latin-1 character. Line ends
// "\r\n" and "\r" become "\n".
QString DecodeHelpText(const QByteArray &bytes);

// The viewer shows at most this much of a help file: Qt's text view needs seconds for tens of
// megabytes, and a help text is a few kilobytes.
inline constexpr qint64 kMaxShownHelpBytes = 4 * 1024 * 1024;

// Nor more lines than this: each line costs Qt's text view some microseconds, so four
// megabytes of empty lines would take it more than a minute.
inline constexpr qsizetype kMaxShownHelpLines = 20000;

// Longer lines are shown in pieces of this many characters: laying out one line of millions
// of characters would keep the window busy for seconds, and no screen shows that much at once.
inline constexpr qsizetype kLongestShownLine = 4096;

// The last line shown for a file that is not shown whole.
QString RestNotShownLine();

// The text the viewer shows for a help file: its first kMaxShownHelpBytes, cut after their
// last line break (or, in one endless line, before a UTF-8 character the cut would split),
// decoded as DecodeHelpText, lines longer than kLongestShownLine broken into pieces, at most
// kMaxShownHelpLines of them, and, when that is not the whole file, RestNotShownLine as the
// last line. nullopt when it cannot be read.
std::optional<QString> ReadHelpText(const QString &path);

// Where a window of the given size (frame included) goes so that the window `avoid` does not
// cover it: beside it, on the right or else on the left, or below or else above it, the first
// place where it fits whole into `available`; when none does, the place inside `available` where
// `avoid` covers the least of it.
//   avoid {400, 300, 300x150}, size 500x400, available {0, 0, 1280x1024} -> (700, 300)
QPoint PlaceOutside(const QRect &avoid, const QSize &size, const QRect &available);

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Titled "<fileName> - メモ帳" ("<fileName> - Notepad" in English). Has no parent: it is a
    // window of its own, deletes itself when closed, and does not keep the application running.
    // Sized for the primary screen.
    HelpViewer(const QString &fileName, const QString &text);

    // Resizes the window to show the text's longest line whole and about 30 lines, as far as
    // `available` (the room for the window without its frame) allows.
    void fitInto(const QSize &available);

    QPlainTextEdit *textView() const { return textView_; }
    QWidget *findBar() const { return findBar_; }
    QLineEdit *findField() const { return findField_; }

    // Selects the next (or previous) occurrence of the find bar's text, wrapping around the
    // end of the text; returns false, leaving the selection alone, when there is none.
    bool findNext();
    bool findPrevious();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void openFindBar();
    void closeFindBar();
    bool find(QTextDocument::FindFlags direction);
    void buildFindBar();
    void addShortcuts();

    QString fileName_;
    int widestLine_ = 0;  // in pixels, at most the widest screen's width
    QPlainTextEdit *textView_ = nullptr;
    QWidget *findBar_ = nullptr;
    QLineEdit *findField_ = nullptr;
    QLabel *findLabel_ = nullptr;
    QPushButton *findButton_ = nullptr;
};

}  // namespace help
