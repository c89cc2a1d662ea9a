/*
 * Answers the window's questions about the decimal separator and the clipboard. clipboardHoldsText
 * and clipboardText forward to whichever reader setClipboardReader installed last. They start with
 * systemClipboard, whose methods read the MIME data of QGuiApplication's clipboard.
 */
#include "widgets/platform.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

namespace widgets {

namespace {

const ClipboardReader systemClipboard;
const ClipboardReader *reader = &systemClipboard;

}  // namespace

QString systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // A decimal point longer than one code unit falls back to ".", so callers always get exactly
    // one character.
    return point.size() == 1 ? point : QStringLiteral(".");
}

bool ClipboardReader::holdsText(QClipboard::Mode mode) const {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data != nullptr && data->hasText();
}

std::optional<QString> ClipboardReader::text(QClipboard::Mode mode) const {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text();
}

void setClipboardReader(const ClipboardReader *standIn) {
    reader = standIn != nullptr ? standIn : &systemClipboard;
}

bool clipboardHoldsText(QClipboard::Mode mode) { return reader->holdsText(mode); }

std::optional<QString> clipboardText(QClipboard::Mode mode) { return reader->text(mode); }

}  // namespace widgets
