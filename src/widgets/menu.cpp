#include "widgets/menu.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include "widgets/errorbox.h"
#include "widgets/menu_accessible.h"

namespace widgets {

namespace {

constexpr const char *radioGroupProperty = "radioGroupIndex";

bool isRadioItem(const QAction *item) { return item->property(radioGroupProperty).isValid(); }

bool inSameRadioGroup(const QAction *a, const QAction *b) {
    return isRadioItem(a) && isRadioItem(b) &&
           a->property(radioGroupProperty) == b->property(radioGroupProperty);
}

}  // namespace

Menu::Menu(const QString &title, const char *name, QWidget *parent) : QMenu(title, parent) {
    installMenuItemAccessibility();
    setObjectName(QString::fromLatin1(name));
    connect(this, &QMenu::aboutToShow, this, [this] { runPopupHandler(PopupReason::Showing); });
}

void Menu::runShortcut(QKeyCombination chord) {
    QAction *item = itemForShortcut(chord);
    if (item == nullptr) return;
    runPopupHandler(PopupReason::Shortcut);
    if (item->isEnabled()) item->trigger();
}

void Menu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const {
    QMenu::initStyleOption(option, action);
    // Qt draws a radio mark only for items of an exclusive QActionGroup, and such a group
    // checks items by itself on a click; our radio items keep their own group instead.
    if (isRadioItem(action)) option->checkType = QStyleOptionMenuItem::Exclusive;
}

QAction *Menu::itemForShortcut(QKeyCombination chord) const {
    const QKeySequence wanted(chord);
    const QList<QAction *> items = actions();
    const auto found = std::find_if(items.begin(), items.end(), [&wanted](const QAction *item) {
        return !item->shortcut().isEmpty() && item->shortcut() == wanted;
    });
    return found == items.end() ? nullptr : *found;
}

void Menu::keyPressEvent(QKeyEvent *event) {
    runGuarded([this, event] {
        QMenuBar *const bar = menuBar();
        const bool closing = bar != nullptr && event->key() == Qt::Key_Escape &&
                             event->modifiers() == Qt::NoModifier;
        QMenu::keyPressEvent(event);
        // Qt closes the menu and hands the keyboard to the menu bar, which the style does not
        // show; the keys that follow would be lost. Escape on the bar gives the keyboard back
        // to the widget that had it before the menu bar took it.
        if (closing && !isVisible() && bar->hasFocus()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &escape);
        }
    });
}

void Menu::runPopupHandler(PopupReason reason) {
    if (popupHandler_) runGuarded([this, reason] { popupHandler_(reason); });
}

QMenuBar *Menu::menuBar() const {
    for (QObject *owner : menuAction()->associatedObjects()) {
        if (auto *bar = qobject_cast<QMenuBar *>(owner)) return bar;
    }
    return nullptr;
}

void openFirstMenuOnF10(QMenuBar *bar) {
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        const QList<QAction *> titles = bar->actions();
        if (titles.isEmpty() || titles.front()->menu() == nullptr) return;
        QMenu *first = titles.front()->menu();
        bar->setActiveAction(titles.front());
        const QList<QAction *> items = first->actions();
        const auto item = std::find_if(items.begin(), items.end(), [](const QAction *action) {
            return !action->isSeparator() && action->isEnabled() && action->isVisible();
        });
        if (item != items.end()) first->setActiveAction(*item);
    });
}

QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption, Handler handler,
                     const QKeySequence &shortcut) {
    auto *item = new QAction(caption, menu);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        // Shown in the menu, but run by the fields (TextField): a window-wide shortcut
        // would fire for both menus' items at once.
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setShortcutVisibleInContextMenu(true);
    }
    QObject::connect(item, &QAction::triggered, item, [item, handler](bool checked) {
        // QAction toggles a checkable item before it reports the click (no QActionGroup is
        // involved, so it always does); undo that and let the handler decide.
        if (item->isCheckable()) item->setChecked(!checked);
        runGuarded(handler);
    });
    menu->addAction(item);
    return item;
}

QAction *addSeparatorItem(QMenu *menu, const char *name) {
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

void makeCheckItem(QAction *item, bool checked) {
    item->setCheckable(true);
    item->setChecked(checked);
}

void makeRadioItem(QAction *item, int groupIndex, bool checked) {
    item->setProperty(radioGroupProperty, groupIndex);
    makeCheckItem(item, checked);
}

namespace {

QMenu *menuHolding(const QAction *item) {
    for (QObject *owner : item->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(owner)) return menu;
    }
    return nullptr;
}

void uncheckOthersOfGroup(const QMenu *menu, const QAction *item) {
    for (QAction *other : menu->actions()) {
        if (other->menu() != nullptr)
            uncheckOthersOfGroup(other->menu(), item);
        else if (other != item && inSameRadioGroup(other, item))
            other->setChecked(false);
    }
}

}  // namespace

// A group reaches into the submenus of the menu that holds it: the settings menu's format items
// and those of its submenu are one group.
void checkRadioItem(QAction *item) {
    item->setChecked(true);
    QMenu *menu = menuHolding(item);
    while (menu != nullptr) {
        QMenu *outer = menuHolding(menu->menuAction());
        if (outer == nullptr) break;
        menu = outer;
    }
    if (menu != nullptr) uncheckOthersOfGroup(menu, item);
}

void toggleChecked(QAction *item) { item->setChecked(!item->isChecked()); }

}  // namespace widgets
