// One run of the real window against its settings file: the options in the file reach the
// menus and the hexadecimal field at start-up, the menu commands change them, closing the
// window writes them, and the next window starts with them.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>
#include <memory>

#include "Unit1.h"
#include "settings/settings.h"

namespace {

QByteArray readFile(const QString &path) {
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Owns a window that may also delete itself when closed.
class WindowOwner {
public:
    WindowOwner() : window_(new TFormQORV) {}
    // QPointer becomes null when the window is destroyed elsewhere, for example when it deletes
    // itself on close, and deleting null does nothing.
    ~WindowOwner() { delete window_.data(); }
    WindowOwner(const WindowOwner &) = delete;
    WindowOwner &operator=(const WindowOwner &) = delete;
    TFormQORV *get() const { return window_.data(); }

private:
    QPointer<TFormQORV> window_;
};

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void optionsSurviveARestart();

private:
    QAction *action(QWidget *form, const char *name);
    QLineEdit *field(QWidget *form, const char *name);
    void typeInto(QWidget *form, QLineEdit *edit, const QString &keys);

    // The file the window reads: the executable's path with ".ini".
    QString settingsPath_;
};

void SettingsWindowTest::initTestCase() {
    settingsPath_ = settings::SettingsFilePath(QCoreApplication::applicationFilePath());
    // Removes any file left by an earlier run, so the first window starts from the text this test
    // writes.
    QFile::remove(settingsPath_);
}

void SettingsWindowTest::cleanupTestCase() { QFile::remove(settingsPath_); }

QAction *SettingsWindowTest::action(QWidget *form, const char *name) {
    // Looks the child up by object name and returns null if it is missing; callers check every
    // result with QVERIFY.
    auto *found = form->findChild<QAction *>(QLatin1String(name));
    if (!found) qWarning("no action %s", name);
    return found;
}

QLineEdit *SettingsWindowTest::field(QWidget *form, const char *name) {
    auto *found = form->findChild<QLineEdit *>(QLatin1String(name));
    if (!found) qWarning("no field %s", name);
    return found;
}

void SettingsWindowTest::typeInto(QWidget *form, QLineEdit *edit, const QString &keys) {
    // The window is activated and the field focused so that the simulated key presses reach the
    // field; QTRY_VERIFY keeps polling until focus arrives or the timeout passes.
    form->activateWindow();
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, keys);
}

void SettingsWindowTest::optionsSurviveARestart() {
    // Only OPT_03 is set; every other option starts at its default.
    QVERIFY(writeFile(settingsPath_, "; mine\r\n[OPTION]\r\nOPT_03=0\r\n"));

    auto first = std::make_unique<WindowOwner>();
    TFormQORV *form = first->get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QAction *ontop1 = action(form, "ontop1");
    QAction *space1 = action(form, "space1");
    QAction *modefl = action(form, "modefl");
    QAction *modedo = action(form, "modedo");
    QLineEdit *edit2 = field(form, "Edit2");
    QLineEdit *edit3 = field(form, "Edit3");
    QVERIFY(ontop1 && space1 && modefl && modedo && edit2 && edit3);

    // "OPT_03=0": 64-bit mode, the hexadecimal field takes 16 digits; the rest default.
    QVERIFY(modedo->isChecked());
    QVERIFY(!modefl->isChecked());
    QVERIFY(ontop1->isChecked());
    QVERIFY(!space1->isChecked());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Eighteen digits are typed, but the field keeps only 16. Edit3 shows the same eight bytes in
    // reverse order: 3FF0000000000000 becomes 000000000000F03F, unspaced because spaced is off.
    typeInto(form, edit2, "3FF0000000000000FF");
    QCOMPARE(edit2->text(), QStringLiteral("3FF0000000000000"));
    QCOMPARE(edit3->text(), QStringLiteral("000000000000F03F"));

    // The settings menu's own commands.
    ontop1->trigger();
    space1->trigger();
    modefl->trigger();
    QVERIFY(!ontop1->isChecked());
    QVERIFY(space1->isChecked());
    QVERIFY(modefl->isChecked());

    // Closing the window writes the settings; resetting the owner then destroys the first window
    // before the file is checked.
    QVERIFY(form->close());
    first.reset();

    // OPT_03 is rewritten in place, the other keys follow it with the file's CRLF line ends, and
    // the hand-written comment is kept.
    QCOMPARE(readFile(settingsPath_),
             QByteArray("; mine\r\n[OPTION]\r\nOPT_03=1\r\nOPT_01=0\r\nOPT_02=1\r\nOPT_04=0\r\n"
                        "Format=binary32\r\nLanguage=ja\r\n[QORV]\r\nVersion=1.3\r\n"));

    // The next start reads them back: 32-bit mode, spaced, not on top.
    WindowOwner second;
    form = second.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    ontop1 = action(form, "ontop1");
    space1 = action(form, "space1");
    modefl = action(form, "modefl");
    modedo = action(form, "modedo");
    edit2 = field(form, "Edit2");
    edit3 = field(form, "Edit3");
    QVERIFY(ontop1 && space1 && modefl && modedo && edit2 && edit3);
    QVERIFY(!ontop1->isChecked());
    QVERIFY(space1->isChecked());
    QVERIFY(modefl->isChecked());
    QVERIFY(!modedo->isChecked());
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    typeInto(form, edit2, "3F800000FF");
    // In 32-bit mode four bytes are kept, and with spaced on Edit3 shows them reversed and
    // separated by blanks: 3F800000 becomes 00 00 80 3F.
    QCOMPARE(edit2->text(), QStringLiteral("3F800000"));
    QCOMPARE(edit3->text(), QStringLiteral("00 00 80 3F"));
    // Saved so that the 80-bit window below can be checked to be wider.
    const int width32 = form->width();

    // A format the older word cannot say: 80-bit, written as "OPT_03=0" and "Format=x87".
    QAction *modeex = action(form, "modeex");
    QVERIFY(modeex);
    modeex->trigger();
    QVERIFY(form->close());
    const QByteArray written = readFile(settingsPath_);
    // Printing the written text makes a failure show what the file actually contains.
    QVERIFY2(written.contains("\r\nOPT_03=0\r\n") && written.contains("\r\nFormat=x87\r\n"),
             written.constData());

    WindowOwner third;
    form = third.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    modeex = action(form, "modeex");
    edit2 = field(form, "Edit2");
    edit3 = field(form, "Edit3");
    QVERIFY(modeex && edit2 && edit3);
    QVERIFY(modeex->isChecked());
    QVERIFY(form->width() > width32);
    typeInto(form, edit2, "3FFF8000000000000000FF");
    QCOMPARE(edit2->text(), QStringLiteral("3FFF8000000000000000"));
    // The 80-bit format holds ten bytes: the 20 digits kept in Edit2, shown reversed and spaced in
    // Edit3.
    QCOMPARE(edit3->text(), QStringLiteral("00 00 00 00 00 00 00 80 FF 3F"));
    QVERIFY(form->close());
}

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
