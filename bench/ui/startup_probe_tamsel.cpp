// Start-up of the real program to its first painted frame: the window is made exactly as
// src/QORV.cpp makes it. See startup.sh.
#include <QApplication>
#include <exception>

#include "Unit1.h"
#include "firstpaint.h"
#include "widgets/application.h"
#include "widgets/errorbox.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    widgets::initialiseApplication(QStringLiteral("Tamsel"));
    try {
        TFormQORV FormQORV;
        const bench::ExitOnFirstPaint exitOnFirstPaint(&FormQORV);
        FormQORV.show();
        return QApplication::exec();
    } catch (const std::exception &error) {
        widgets::showErrorBox(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
}
