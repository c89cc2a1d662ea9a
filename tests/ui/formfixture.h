// Helpers shared by the window tests: a fresh main window, typing into a field the way a user
// does, and clicking menu items through the real menus.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "Unit1.h"
#include "widgets/textfield.h"

class QAction;
class QMenu;

namespace formtest {

// The settings file the window under test reads and writes (beside the test executable).
QString settingsFile();

// A main window made with the given settings file contents (none: no file), shown and active,
// with the focus in the decimal field. The file is removed again when the window goes.
struct FormDeleter {
    void operator()(TFormQORV *form) const;
};
using Form = std::unique_ptr<TFormQORV, FormDeleter>;
Form showForm(const QByteArray *settingsText = nullptr);

// Clicks into the field (which does not select its text), puts the caret at the end, types.
void typeInto(widgets::TextField *field, const QString &keys);

// Gives the activation back to the form after a menu closed (see formfixture.cpp).
void takeBackActivation(TFormQORV &form);

// Opens the menu from the menu bar with the mouse and clicks the item.
void clickMenuItem(TFormQORV &form, QMenu *menu, QAction *item);

// Opens the menu from the menu bar, opens its submenu with the mouse and clicks the item.
void clickSubmenuItem(TFormQORV &form, QMenu *menu, QMenu *submenu, QAction *item);

// Opens the edit menu from the menu bar and returns its items' enabled states, then closes it.
QString editMenuStates(TFormQORV &form);

// Runs open (which shows a menu that runs its own event loop, as a context menu does) and,
// while the menu is open, the action; then closes the menu. False when the menu did not open.
bool whileMenuOpen(TFormQORV &form, QMenu *menu, const std::function<void()> &open,
                   const std::function<void()> &action);

// Right-clicks the field and, while its context menu is open, runs the action, then closes the
// menu. False when no context menu opened.
bool whileContextMenuOpen(TFormQORV &form, widgets::TextField *field,
                          const std::function<void()> &action);

// Runs the action while error boxes are answered as they appear; returns each box's text.
QStringList errorBoxesDuring(const std::function<void()> &action);

// Opens the context menu with a right click on the field and returns its items' enabled
// states, then closes it.
QString contextMenuStates(TFormQORV &form, widgets::TextField *field);

// The enabled states of the edit menu's items as they stand, one letter each in menu order
// (Undo, cut X, Copy, paste V, paste Reversed, Delete, select All), "." for a disabled one:
// "...V..A" is paste and select all enabled.
QString enabledStates(const TFormQORV &form);

void setClipboardText(const QString &text);
void clearClipboard();

}  // namespace formtest
