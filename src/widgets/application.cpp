#include "widgets/application.h"

#include <QApplication>
#include <QIcon>

#include "widgets/errorbox.h"

// The resources live in this static library; a program that links it must ask for them.
static void initialiseResources() { Q_INIT_RESOURCE(qorv); }

namespace widgets {

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

void initialiseApplication(const QString &title) {
    initialiseResources();
    // The display name follows the name. Setting it as well would make the desktop append it to
    // every window's title, the help viewer's "QORV.txt - メモ帳" among them.
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral(QORV_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QORV_APP_ID));
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/tamsel-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace widgets
