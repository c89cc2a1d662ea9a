#include "widgets/platform.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

namespace widgets {

QString systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point : QStringLiteral(".");
}

bool clipboardHoldsText(QClipboard::Mode mode) {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data != nullptr && data->hasText();
}

QString clipboardText(QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); }

}  // namespace widgets
