// Menus and menu items that behave like the ones the program was designed around:
// - clicking an item runs its handler and never changes its checked state by itself (the
//   handler does that); a disabled item's handler never runs;
// - radio items of one group index are exclusive, shown with a radio mark;
// - a menu's popup handler runs each time the menu is about to show (a top-level menu's click
//   handler, a context menu's on-popup handler) and before a shortcut of one of its items;
// - Escape that closes a drop-down menu of the menu bar gives the keyboard back to the widget
//   that had it, where Qt leaves it with the menu bar, unseen, until a second Escape.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <functional>

class QMenuBar;

namespace widgets {

using Handler = std::function<void()>;

// Why a menu's popup handler runs: the menu is about to show, or the shortcut of one of its
// items was pressed (the item runs next, if the handler leaves it enabled).
enum class PopupReason { Showing, Shortcut };
using PopupHandler = std::function<void(PopupReason)>;

class Menu : public QMenu {
    Q_OBJECT
public:
    Menu(const QString &title, const char *name, QWidget *parent);

    void setPopupHandler(PopupHandler handler) { popupHandler_ = std::move(handler); }

    // Whether one of the items carries this key chord as its shortcut.
    bool carriesShortcut(QKeyCombination chord) const { return itemForShortcut(chord) != nullptr; }

    // Runs the popup handler, then the item carrying the chord if it is enabled after that.
    void runShortcut(QKeyCombination chord);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *itemForShortcut(QKeyCombination chord) const;
    void runPopupHandler(PopupReason reason);
    QMenuBar *menuBar() const;

    PopupHandler popupHandler_;
};

// F10 opens the bar's first menu with its first item active, as Alt and that menu's access key
// do (the Windows and GTK key for the menu bar).
void openFirstMenuOnF10(QMenuBar *bar);

// Appends an item whose handler runs when it is clicked. The shortcut, if any, is shown beside
// the caption; it is run by the fields that take this menu as their context menu (see
// TextField), not by Qt's window-wide shortcut map.
QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption, Handler handler,
                     const QKeySequence &shortcut = {});
QAction *addSeparatorItem(QMenu *menu, const char *name);

// Check items and radio items. A radio item belongs to the group with its index among the items
// of its menu and of the submenus of that menu's outermost menu; checkRadioItem() checks it and
// unchecks the others of that group.
void makeCheckItem(QAction *item, bool checked);
void makeRadioItem(QAction *item, int groupIndex, bool checked);
void checkRadioItem(QAction *item);
void toggleChecked(QAction *item);

}  // namespace widgets
