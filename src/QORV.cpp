// The program's entry: the application object, its title, the main window, the event loop.
#include <QApplication>
#include <exception>

#include "Unit1.h"
#include "widgets/application.h"
#include "widgets/errorbox.h"
#include "widgets/termination.h"

int main(int argc, char *argv[]) {
    widgets::catchTerminationSignals();
    widgets::Application application(argc, argv);
    widgets::initialiseApplication(QStringLiteral("Tamsel"));
    widgets::quitOnTerminationSignals();
    try {
        TFormQORV FormQORV;
        FormQORV.show();
        return widgets::Application::exec();
    } catch (const std::exception &error) {
        widgets::showErrorBox(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
}
