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
    } catch (const std::exception &error) {
        showErrorBox(QApplication::activeWindow(), QString::fromUtf8(error.what()));
    }
}

}  // namespace widgets
