#include "widgets/menu.h"

#include <QStyleOptionMenuItem>

#include "widgets/errorbox.h"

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
    setObjectName(QString::fromLatin1(name));
    connect(this, &QMenu::aboutToShow, this, &Menu::runPopupHandler);
}

void Menu::runShortcut(QKeyCombination chord) {
    QAction *item = itemForShortcut(chord);
    if (item == nullptr) return;
    runPopupHandler();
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

void Menu::runPopupHandler() {
    if (popupHandler_) runGuarded(popupHandler_);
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

void checkRadioItem(QAction *item) {
    item->setChecked(true);
    for (const QObject *owner : item->associatedObjects()) {
        const auto *menu = qobject_cast<const QMenu *>(owner);
        if (menu == nullptr) continue;
        for (QAction *other : menu->actions()) {
            if (other != item && inSameRadioGroup(other, item)) other->setChecked(false);
        }
    }
}

void toggleChecked(QAction *item) { item->setChecked(!item->isChecked()); }

}  // namespace widgets
