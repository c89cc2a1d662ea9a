/*
 * Binds a key chord to a handler on one widget through an event filter whose QObject parent is
 * that widget, so the filter lives and dies with it. The filter claims the chord at
 * ShortcutOverride so that window shortcuts do not take it. It then runs the handler on the
 * KeyPress through runGuarded, and eats both events.
 */
#include "widgets/keychord.h"

#include <QKeyEvent>
#include <QWidget>

#include "widgets/errorbox.h"

namespace widgets {

namespace {

class KeyChordFilter : public QObject {
public:
    KeyChordFilter(QWidget *widget, QKeyCombination chord, std::function<void()> handler)
        : QObject(widget), chord_(chord), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        auto *key = static_cast<QKeyEvent *>(event);
        // Keypad arrows carry KeypadModifier; masking it lets them match a chord given without it.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (QKeyCombination(modifiers, Qt::Key(key->key())) != chord_) return false;
        // The override claims the chord from the window's shortcuts; the press runs it.
        event->accept();
        if (type == QEvent::KeyPress) runGuarded(handler_);
        return true;
    }

private:
    QKeyCombination chord_;
    std::function<void()> handler_;
};

}  // namespace

bool asksForContextMenu(const QKeyEvent &event) {
    return event.key() == Qt::Key_F10 &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

void onKeyChord(QWidget *widget, QKeyCombination chord, std::function<void()> handler) {
    new KeyChordFilter(widget, chord, std::move(handler));
}

}  // namespace widgets
