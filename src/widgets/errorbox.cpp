/*
 * Turns exceptions into a modal error box: runGuarded hands whatever a handler throws to
 * reportCurrentException, which shows a std::exception's what() text, or else a fixed message,
 * over the active window.
 */
#include "widgets/errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace widgets {

void showErrorBox(QWidget *parent, const QString &message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    message + u'.', QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

void runGuarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

void reportCurrentException() noexcept {
    try {
        try {
            // Rethrowing the exception in flight is how its type is learnt here; with none in
            // flight, std::terminate would be called instead.
            throw;
        } catch (const std::exception &error) {
            showErrorBox(QApplication::activeWindow(), QString::fromUtf8(error.what()));
        } catch (...) {
            showErrorBox(QApplication::activeWindow(),
                         QCoreApplication::translate("widgets", "不明なエラーです"));
        }
    } catch (...) {
        // Out of memory even for the box: the program goes on without it.
    }
}

}  // namespace widgets
