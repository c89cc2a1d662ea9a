/*
 * Gives menu items an accessible description by installing, once, a factory that Qt asks for each
 * QAction's interface. For an action shown in a menu or menu bar, the factory returns a
 * MenuItemAccessible that mirrors Qt's own item and adds the statusTip as its Description.
 * setItemDescription writes that statusTip and, when accessibility is active, announces the
 * change. The interface holds its menu and its action through QPointer, so it turns invalid, not
 * dangling, when either one is destroyed.
 */
#include "widgets/menu_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace widgets {

namespace {

// The caption as spoken: the access key's '&' dropped, "&&" a plain '&'.
QString spokenCaption(const QString &caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A '&' skips to the next character, so "&&" keeps one '&' and "(&K)" becomes "(K)"; a
        // trailing '&' has no next character and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        spoken += caption[i];
    }
    return spoken;
}

// Qt's menu item with a description: the same parent, children, state and actions as the
// item Qt makes for a menu or menu bar, which it builds only when no factory gives one.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QWidget *owner, QAction *item) : owner_(owner), item_(item) {}

    bool isValid() const override { return owner_ && item_; }
    QObject *object() const override { return item_; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    // Only an item that opens a submenu has a child, and that child is the submenu's interface.
    int childCount() const override { return item_ && item_->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 && childCount() == 1
                   ? QAccessible::queryAccessibleInterface(item_->menu())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child && childCount() == 1 && child->object() == item_->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        QAccessibleInterface *submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override {
        return item_ && item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        switch (kind) {
            case QAccessible::Name:
                return spokenCaption(item_->text());
            case QAccessible::Description:
                return item_->statusTip();
            case QAccessible::Accelerator:
                // With no shortcut of its own, the item reports the access key taken from the '&'
                // in its caption.
                return (item_->shortcut().isEmpty() ? QKeySequence::mnemonic(item_->text())
                                                    : item_->shortcut())
                    .toString(QKeySequence::NativeText);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        QRect area;
        if (auto *bar = qobject_cast<QMenuBar *>(owner_.data()))
            area = bar->actionGeometry(item_);
        else if (auto *menu = qobject_cast<QMenu *>(owner_.data()))
            area = menu->actionGeometry(item_);
        // actionGeometry is in the owner's own coordinates; accessibility wants screen
        // coordinates, hence the shift by the owner's global origin.
        return area.translated(owner_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !owner_->isVisible() || !item_->isVisible();
        if (auto *bar = qobject_cast<QMenuBar *>(owner_.data()))
            state.focused = bar->activeAction() == item_;
        else if (auto *menu = qobject_cast<QMenu *>(owner_.data()))
            state.focused = menu->activeAction() == item_;
        state.hotTracked =
            owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner_.data()) != 0;
        state.disabled = item_->isSeparator() || !item_->isEnabled();
        state.checkable = item_->isCheckable();
        state.checked = item_->isChecked();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        // Only the action interface is offered; any other type yields null.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || item_->isSeparator()) return {};
        // Each item has one action: a submenu item shows its menu, and any other item is pressed.
        return {item_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &action) override {
        // A disabled item does nothing, just as a disabled item's handler never runs on a click.
        if (!isValid() || !item_->isEnabled()) return;
        if (action == pressAction()) {
            item_->trigger();
        } else if (action == showMenuAction()) {
            openOrCloseSubmenu();
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    void openOrCloseSubmenu() {
        // Toggles the submenu: an open submenu is hidden; otherwise the item is made active in its
        // bar or menu.
        if (item_->menu() && item_->menu()->isVisible()) {
            item_->menu()->hide();
        } else if (auto *bar = qobject_cast<QMenuBar *>(owner_.data())) {
            bar->setActiveAction(item_);
        } else if (auto *menu = qobject_cast<QMenu *>(owner_.data())) {
            menu->setActiveAction(item_);
        }
    }

    QPointer<QWidget> owner_;
    QPointer<QAction> item_;
};

// The menu or menu bar that shows the item: Qt asks for an item's interface as a child of it.
QWidget *menuShowing(QAction *item) {
    // Only a menu or menu bar that lists the item among its own actions counts as showing it.
    for (QObject *owner : item->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(owner);
        if ((qobject_cast<QMenu *>(owner) || qobject_cast<QMenuBar *>(owner)) &&
            widget->actions().contains(item))
            return widget;
    }
    return nullptr;
}

QAccessibleInterface *menuItemAccessible(const QString &className, QObject *object) {
    // Qt calls the factory for every object it wraps; returning null for anything that is not
    // exactly a QAction leaves that object to Qt's own interfaces.
    if (className != QLatin1String(QAction::staticMetaObject.className())) return nullptr;
    auto *item = qobject_cast<QAction *>(object);
    QWidget *owner = item ? menuShowing(item) : nullptr;
    // An action that no menu or bar shows gets no interface here.
    return owner ? new MenuItemAccessible(owner, item) : nullptr;
}

}  // namespace

void setItemDescription(QAction *item, const QString &description) {
    installMenuItemAccessibility();
    // An unchanged description returns early, so repeated retranslations send no event.
    if (item->statusTip() == description) return;
    item->setStatusTip(description);
    // A screen reader that has the item in hand reads the new words (a switch of language).
    if (QAccessible::isActive() && menuShowing(item) != nullptr) {
        QAccessibleEvent changed(item, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void installMenuItemAccessibility() {
    // A function-local static runs its initializer once, so the factory is installed a single time
    // however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(menuItemAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace widgets
