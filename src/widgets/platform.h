// What the window asks of the system: the regional decimal separator and the clipboard.
#pragma once

#include <QClipboard>
#include <QString>
#include <optional>

namespace widgets {

// The system locale's decimal point when it is one character, else ".".
QString systemDecimalSeparator();

// The clipboard as the window reads it. Each question may wait on the program that owns the
// clipboard (an owner that never answers holds the window for Qt's timeout of several
// seconds), so the window asks only where it needs the answer, at most once per action.
class ClipboardReader {
public:
    virtual ~ClipboardReader() = default;
    // Whether the clipboard offers text.
    virtual bool holdsText(QClipboard::Mode mode) const;
    // The clipboard's plain text; nullopt when it offers none.
    virtual std::optional<QString> text(QClipboard::Mode mode) const;
};

// Makes the reader the one clipboardHoldsText() and clipboardText() ask (a test stands in one
// that counts the questions); nullptr goes back to the system's clipboard. The reader must
// outlive its use.
void setClipboardReader(const ClipboardReader *reader);

// One question to the clipboard each.
bool clipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);
std::optional<QString> clipboardText(QClipboard::Mode mode = QClipboard::Clipboard);

}  // namespace widgets
