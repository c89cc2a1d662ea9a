#include "widgets/textfield.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

#include "widgets/menu.h"
#include "widgets/platform.h"

namespace widgets {

namespace {

// Whether QLineEdit could insert the key's text. Wider than Qt's own test (it errs towards
// "yes"), so the maximum input length is never passed; Ctrl and Ctrl+Shift chords never type.
bool mayInsertText(const QKeyEvent &event) {
    const QString text = event.text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control) return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

// A single-line edit box takes a pasted text up to its first line break.
QString firstLine(const QString &text) {
    const auto end = std::find_if(text.begin(), text.end(),
                                  [](QChar c) { return c == u'\r' || c == u'\n'; });
    return text.left(end - text.begin());
}

QKeyEvent withText(const QKeyEvent &event, const QString &text) {
    return QKeyEvent(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                     event.nativeVirtualKey(), event.nativeModifiers(), text, event.isAutoRepeat(),
                     event.count(), event.device());
}

}  // namespace

QString capitalised(const QString &text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar unit = result.at(i);
        if (unit.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(unit, result.at(i + 1)));
            result[i] = QChar(QChar::highSurrogate(upper));
            result[++i] = QChar(QChar::lowSurrogate(upper));
        } else {
            result[i] = unit.toUpper();
        }
    }
    return result;
}

TextField::TextField(QWidget *parent) : QLineEdit(parent) {
    // The edit box this stands in for takes no dropped text.
    setAcceptDrops(false);
}

void TextField::setFieldText(const QString &text) {
    const QString stored = upperCase_ ? capitalised(text) : text;
    if (stored == this->text()) return;
    QLineEdit::setText(stored);
}

bool TextField::hasKeyboardFocus() const { return hasFocus(); }

void TextField::pasteFromClipboard(QClipboard::Mode mode) {
    if (isReadOnly() || !clipboardHoldsText(mode)) return;
    insert(admitted(firstLine(clipboardText(mode))));
}

void TextField::cutSelection() {
    if (!isReadOnly() && hasSelectedText()) cut();
}

void TextField::deleteSelection() {
    if (!isReadOnly() && hasSelectedText()) del();
}

bool TextField::event(QEvent *event) {
    // QLineEdit claims Ctrl+Z, Ctrl+C and the like for itself through the shortcut override;
    // the context menu's items must get them instead.
    if (event->type() == QEvent::ShortcutOverride &&
        isMenuShortcut(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TextField::keyPressEvent(QKeyEvent *event) {
    if (isMenuShortcut(*event)) {
        contextMenu_->runShortcut(event->keyCombination());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {  // Shift+Insert: paste at the caret
        pasteFromClipboard();
        event->accept();
        return;
    }
    if (!isReadOnly() && mayInsertText(*event)) {
        const QString text = admitted(event->text());
        if (text.isEmpty()) {  // no room left: the key is refused
            emit inputRejected();
            event->accept();
            return;
        }
        QKeyEvent entered = withText(*event, text);
        QLineEdit::keyPressEvent(&entered);
        event->setAccepted(entered.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent *event) {
    const QString commit = event->commitString();
    if (isReadOnly() || commit.isEmpty() || admitted(commit) == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent entered(event->preeditString(), event->attributes());
    entered.setCommitString(admitted(commit), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&entered);
    event->setAccepted(entered.isAccepted());
}

void TextField::focusOutEvent(QFocusEvent *event) {
    // QLineEdit drops its selection when the menu bar takes the keyboard (Alt, F10), and the
    // edit menu's commands would then find nothing to cut or copy. Keep it, as for a popup.
    if (event->reason() == Qt::MenuBarFocusReason) {
        QFocusEvent keepingSelection(event->type(), Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&keepingSelection);
        return;
    }
    QLineEdit::focusOutEvent(event);
}

void TextField::mousePressEvent(QMouseEvent *event) {
    // The right button only asks for the context menu: the caret and the selection stay, so
    // that the menu's commands act on what was selected.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent *event) {
    // The middle button pastes the X11 selection; it must pass the same gate as any paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteFromClipboard(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent *event) {
    if (contextMenu_ != nullptr) contextMenu_->exec(event->globalPos());
    event->accept();
}

bool TextField::isMenuShortcut(const QKeyEvent &event) const {
    return contextMenu_ != nullptr && contextMenu_->carriesShortcut(event.keyCombination());
}

QString TextField::admitted(const QString &text) const {
    return (upperCase_ ? capitalised(text) : text).left(room());
}

qsizetype TextField::room() const {
    if (maxInputLength_ <= 0) return std::numeric_limits<qsizetype>::max();
    const qsizetype kept = text().size() - selectedText().size();
    return std::max<qsizetype>(0, maxInputLength_ - kept);
}

}  // namespace widgets
