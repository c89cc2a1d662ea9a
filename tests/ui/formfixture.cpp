/*
 * Drives the main window the way a user does for the window tests. showForm writes an optional
 * settings file before it makes the window, so the window reads that file, and FormDeleter closes
 * the window before removing the file again. The menu helpers open a menu with a real click on the
 * menu bar, act inside it, then call takeBackActivation, because the tests' key clicks go to the
 * active window. whileMenuOpen and errorBoxesDuring act from timers that fire inside the nested
 * event loop of a menu or a modal box, which lets the call that opened it return. enabledStates
 * turns the edit items into one letter each so a whole menu compares as one string.
 */
#include "formfixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include "settings/settings.h"
#include "widgets/menu.h"

namespace formtest {

QString settingsFile() {
    // Derived from the running executable's path, so the window under test and the fixture that
    // writes and removes the file agree on one location.
    return settings::SettingsFilePath(QCoreApplication::applicationFilePath());
}

void FormDeleter::operator()(TFormQORV *form) const {
    // Closing first lets the window's close handling run while it still exists; test_byte_orders
    // reads the settings file right after a close, so that handling writes it. The file is removed
    // only after the delete, so the next window starts without one.
    form->close();
    delete form;
    QFile::remove(settingsFile());
}

Form showForm(const QByteArray *settingsText) {
    // Removed first so a file from an earlier window cannot reach this one; with a null
    // settingsText the window starts with no file at all.
    QFile::remove(settingsFile());
    if (settingsText != nullptr) {
        QFile file(settingsFile());
        // A short write would give the window half a settings file, so the whole run stops
        // instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(*settingsText) != settingsText->size()) {
            qFatal("cannot write %s", qPrintable(settingsFile()));
        }
    }
    Form form(new TFormQORV);
    form->show();
    form->activateWindow();
    // Every later key click goes to the active window, so a window that never activates fails here
    // and not in some unrelated check.
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the window did not become active");
    return form;
}

void typeInto(widgets::TextField *field, const QString &keys) {
    // Clicks only when the focus is elsewhere, since a click would move the caret. end(false) then
    // puts the caret after the text without selecting it, so the keys append: "12" in the field
    // and "3" typed gives "123".
    if (!field->hasFocus()) QTest::mouseClick(field, Qt::LeftButton);
    field->end(false);
    QTest::keyClicks(field, keys);
}

// The offscreen platform leaves a closed menu as the active window, where a desktop gives the
// activation back to the window the menu belongs to. Do what the desktop does.
void takeBackActivation(TFormQORV &form) {
    if (QApplication::activeWindow() == &form) return;
    form.activateWindow();
    // Not qWaitForWindowActive(): it counts the window active while its closed menu is.
    if (!QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; })) {
        qFatal("the window did not become active again");
    }
}

namespace {

void openFromMenuBar(TFormQORV &form, QMenu *menu) {
    // Clicks the centre of the menu's title in the bar, so the menu opens through the same path as
    // a user's click.
    const QRect title = form.MainMenu1->actionGeometry(menu->menuAction());
    QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {}, title.center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) qFatal("the menu did not open");
}

}  // namespace

void clickMenuItem(TFormQORV &form, QMenu *menu, QAction *item) {
    openFromMenuBar(form, menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // A zero wait lets the events queued by the triggered item run before activation is checked.
    QTest::qWait(0);
    takeBackActivation(form);
}

void clickSubmenuItem(TFormQORV &form, QMenu *menu, QMenu *submenu, QAction *item) {
    openFromMenuBar(form, menu);
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(submenu->menuAction()).center());
    // The submenu appears only after the click on its entry has been handled, so its visibility is
    // polled before one of its items is clicked.
    if (!QTest::qWaitFor([submenu] { return submenu->isVisible(); })) {
        qFatal("the submenu did not open");
    }
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(item).center());
    QTest::qWait(0);
    takeBackActivation(form);
}

QString editMenuStates(TFormQORV &form) {
    openFromMenuBar(form, form.N7);
    const QString states = enabledStates(form);
    // The first Escape closes the edit menu; the second goes to the menu bar it was opened from.
    QTest::keyClick(form.N7, Qt::Key_Escape);
    QTest::keyClick(form.MainMenu1, Qt::Key_Escape);
    takeBackActivation(form);
    return states;
}

bool whileMenuOpen(TFormQORV &form, QMenu *menu, const std::function<void()> &open,
                   const std::function<void()> &action) {
    bool ran = false;
    // The menu runs its own event loop; act from inside that loop. The timer goes with this
    // function, so a menu that never opened leaves nothing behind.
    QTimer inMenu;
    inMenu.setSingleShot(true);
    QObject::connect(&inMenu, &QTimer::timeout, [menu, &action, &ran] {
        // A timeout before the menu is shown does nothing and leaves ran false, which is how a
        // menu that never opened is reported.
        if (!menu->isVisible()) return;
        ran = true;
        action();
        // Closing the menu ends its event loop, which lets open() return.
        menu->close();
    });
    inMenu.start(0);
    open();
    takeBackActivation(form);
    return ran;
}

bool whileContextMenuOpen(TFormQORV &form, widgets::TextField *field,
                         const std::function<void()> &action) {
    // Through the window, as the desktop delivers it: the window turns the right button into
    // a context-menu request for the widget under it.
    return whileMenuOpen(
        form, form.PopupMenu1,
        [&form, field] {
            // The click lands 10,10 inside the field, mapped to the window's coordinates because
            // it is sent to the window and not to the field.
            QTest::mouseClick(form.windowHandle(), Qt::RightButton, {},
                              field->mapTo(&form, QPoint(10, 10)));
        },
        action);
}

QStringList errorBoxesDuring(const std::function<void()> &action) {
    QStringList shown;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Other modal widgets are left alone; only a box named errorBox is recorded and accepted,
        // which ends its modal loop so action can go on.
        if (box == nullptr || box->objectName() != "errorBox") return;
        shown << box->text();
        box->accept();
    });
    // Fires every 10 ms rather than once, since action may show several boxes; the timer stops
    // when it goes out of scope.
    answerer.start(10);
    action();
    return shown;
}

QString contextMenuStates(TFormQORV &form, widgets::TextField *field) {
    QString states = "not shown";
    whileContextMenuOpen(form, field, [&form, &states] {
        const QList<QAction *> edit = form.N7->actions();
        const QList<QAction *> popup = form.PopupMenu1->actions();
        bool twinsAgree = true;
        for (qsizetype i = 0; i < edit.size(); ++i) {
            // Pairs items by index, so the popup must hold the edit menu's items in the same order
            // and at least as many of them.
            twinsAgree = twinsAgree && popup.at(i)->isEnabled() == edit.at(i)->isEnabled();
        }
        // "twins differ" can never equal a letter string, so any disagreement fails the caller's
        // comparison.
        states = twinsAgree ? enabledStates(form) : QStringLiteral("twins differ");
    });
    return states;
}

QString enabledStates(const TFormQORV &form) {
    // One letter per item in menu order; a disabled item gives ".", so "U..V..A" means undo, paste
    // and select all are enabled.
    const std::pair<QAction *, char> items[] = {
        {form.Undo1, 'U'},         {form.Cut1, 'X'},    {form.Copy1, 'C'},     {form.Paste1, 'V'},
        {form.PasteSpecial1, 'R'}, {form.Delete1, 'D'}, {form.SelectAll1, 'A'}};
    QString states;
    for (const auto &[item, letter] : items) states += item->isEnabled() ? QChar(letter) : u'.';
    return states;
}

void setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

void clearClipboard() { QGuiApplication::clipboard()->setMimeData(new QMimeData); }

}  // namespace formtest
