// F1 and the help viewer across a switch of language. This test runs as an executable named
// QORV, as the program does: the open viewer is found by its title, which names the help file
// ("QORV.txt - メモ帳", "QORV.en.txt - Notepad"), and only that name is looked for.
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include "formfixture.h"
#include "help/help.h"
#include "help/help_viewer.h"
#include "widgets/language.h"
#include "widgets/menu.h"

using formtest::clickSubmenuItem;
using formtest::showForm;

namespace {

QList<QWidget *> visibleHelpViewers() {
    QList<QWidget *> viewers;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(help::kViewerClassName))
            viewers << window;
    }
    return viewers;
}

void closeHelpViewers() {
    for (QWidget *viewer : visibleHelpViewers()) viewer->close();
    QTest::qWait(0);
}

QString shownText(const QWidget *viewer) {
    return viewer->findChild<QPlainTextEdit *>()->toPlainText();
}

// F1 in the decimal field, the window active as a user's key press finds it.
void pressF1(TFormQORV &form) {
    form.activateWindow();
    QVERIFY(QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }));
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    QTest::qWait(0);
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { closeHelpViewers(); }
    void f1BringsBackTheOpenViewerOfEitherLanguage();

private:
    QString japanese_;
    QString english_;
};

void HelpWindowTest::initTestCase() {
    QCOMPARE(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), "QORV");
    japanese_ = help::HelpFilePath(QCoreApplication::applicationFilePath());
    english_ = japanese_.chopped(4) + ".en.txt";
    for (const auto &[path, text] : {std::pair{japanese_, QByteArray("ヘルプ\n")},
                                     std::pair{english_, QByteArray("Help\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
}

void HelpWindowTest::cleanupTestCase() {
    QFile::remove(japanese_);
    QFile::remove(english_);
}

// The open viewer stays the one viewer after a switch of language: F1 brings it forward (a
// minimised one back) with the text the user was reading; only its title and find bar follow
// the window's language. Once it is closed, F1 opens the help text of the language chosen.
void HelpWindowTest::f1BringsBackTheOpenViewerOfEitherLanguage() {
    auto form = showForm();
    struct Round {
        settings::Language openedIn;
        QAction *switchTo;
        QString text;   // the help text opened, and still shown after the switch
        QString title;  // after the switch
    };
    const Round rounds[] = {
        {settings::Language::Japanese, form->langEn, "ヘルプ\n", "QORV.txt - Notepad"},
        {settings::Language::English, form->langJa, "Help\n", "QORV.en.txt - メモ帳"},
    };
    for (const Round &round : rounds) {
        form->SetLanguage(round.openedIn);
        pressF1(*form);
        QCOMPARE(visibleHelpViewers().size(), 1);
        const QPointer<QWidget> viewer = visibleHelpViewers().front();
        QCOMPARE(shownText(viewer), round.text);
        // A second F1 before any switch finds it too.
        pressF1(*form);
        QCOMPARE(visibleHelpViewers(), QList<QWidget *>{viewer.data()});

        formtest::takeBackActivation(*form);
        clickSubmenuItem(*form, form->N1, form->Language1, round.switchTo);
        QVERIFY(round.switchTo->isChecked());
        QVERIFY(widgets::currentLanguage() != round.openedIn);
        pressF1(*form);
        QCOMPARE(visibleHelpViewers(), QList<QWidget *>{viewer.data()});
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QCOMPARE(shownText(viewer), round.text);
        QCOMPARE(viewer->windowTitle(), round.title);

        viewer->showMinimized();
        pressF1(*form);
        QCOMPARE(visibleHelpViewers(), QList<QWidget *>{viewer.data()});
        QVERIFY(!viewer->isMinimized());
        closeHelpViewers();
    }
    // The last round switched to Japanese.
    pressF1(*form);
    QCOMPARE(visibleHelpViewers().size(), 1);
    QCOMPARE(shownText(visibleHelpViewers().front()), "ヘルプ\n");
    QCOMPARE(visibleHelpViewers().front()->windowTitle(), "QORV.txt - メモ帳");
}

QTEST_MAIN(HelpWindowTest)
#include "test_help_window.moc"
