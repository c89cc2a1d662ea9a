// What the window asks of the system: the regional decimal separator and the clipboard.
#pragma once

#include <QClipboard>
#include <QString>

namespace widgets {

// The system locale's decimal point when it is one character, else ".".
QString systemDecimalSeparator();

// Whether the clipboard offers text. Never fails.
bool clipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);

// The clipboard's plain text; empty when it offers none.
QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard);

}  // namespace widgets
