#include "widgets/textfield.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

#include "widgets/errorbox.h"
#include "widgets/menu.h"
#include "widgets/platform.h"

namespace widgets {

namespace {

Qt::KeyboardModifiers modifiersOf(const QKeyEvent &event) {
    return event.modifiers() & ~Qt::KeypadModifier;
}

// Whether QLineEdit could insert the key's text. Wider than Qt's own test (it errs towards
// "yes"), so the maximum input length is never passed; Ctrl and Ctrl+Shift chords never type.
bool mayInsertText(const QKeyEvent &event) {
    const QString text = event.text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control) return false;
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    return modifiers != Qt::ControlModifier &&
           modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

bool erasesOneCharacter(const QKeyEvent &event) {
    return (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) &&
           modifiersOf(event) == Qt::NoModifier;
}

// Shift+F10 asks for the context menu, as the context-menu key does (Windows and GTK).
bool asksForContextMenu(const QKeyEvent &event) {
    return event.key() == Qt::Key_F10 && modifiersOf(event) == Qt::ShiftModifier;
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
    // Text set from code is never cut; what the user enters is limited by admitted().
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] { ++changes_; });
}

void TextField::setFieldText(const QString &text) {
    const QString stored = upperCase_ ? capitalised(text) : text;
    if (stored == this->text()) return;
    undo_.reset();
    lastEdit_ = EditKind::Other;
    QLineEdit::setText(stored);
    // QLineEdit leaves the caret, and so the view, at the end; a value reads from its start.
    if (!hasKeyboardFocus()) setCursorPosition(0);
}

bool TextField::hasKeyboardFocus() const { return hasFocus(); }

void TextField::undo() {
    if (!undo_ || isReadOnly()) return;
    const Snapshot previous = std::move(*undo_);
    undo_ = snapshot();  // the undo is itself the change the next undo takes back
    lastEdit_ = EditKind::Other;
    restore(previous);
}

void TextField::pasteText(const QString &text, Paste over) {
    if (isReadOnly()) return;
    QString line = firstLine(text);
    const qsizetype kept = over == Paste::OverAll ? 0 : this->text().size() - selectedText().size();
    if (pasteReader_ && kept + line.size() <= capacity) {
        PasteReading reading = pasteReader_(line, kept);
        if (!reading.text) {
            emit pasteNotRead(reading.reason);
            return;
        }
        line = std::move(*reading.text);
    }
    const std::optional<QString> entering = admitted(line, kept);
    if (!entering) {
        emit pasteRefused();
        return;
    }
    if (over == Paste::OverAll) selectAll();
    edit(EditKind::Other, [this, &entering] { insert(*entering); });
}

void TextField::pasteFromClipboard(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    if (const std::optional<QString> text = clipboardText(mode)) pasteText(*text);
}

void TextField::cutSelection() {
    if (!isReadOnly() && hasSelectedText()) edit(EditKind::Other, [this] { cut(); });
}

void TextField::deleteSelection() {
    if (!isReadOnly() && hasSelectedText()) edit(EditKind::Other, [this] { del(); });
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
    runGuarded([this, event] { handleKeyPress(event); });
}

void TextField::handleKeyPress(QKeyEvent *event) {
    if (isMenuShortcut(*event)) {
        contextMenu_->runShortcut(event->keyCombination());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // One level: a second undo is the redo, so a redo key undoes nothing of its own.
        if (event->matches(QKeySequence::Undo)) undo();
        event->accept();
        return;
    }
    if (asksForContextMenu(*event)) {
        showContextMenu(mapToGlobal(cursorRect().bottomLeft()));
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {  // Shift+Insert: paste at the caret
        pasteFromClipboard();
        event->accept();
        return;
    }
    if (!isReadOnly() && mayInsertText(*event)) {
        const std::optional<QString> text = admitted(event->text());
        if (!text || text->isEmpty()) {  // no room left: the key is refused
            emit inputRejected();
            event->accept();
            return;
        }
        QKeyEvent entered = withText(*event, *text);
        edit(EditKind::Typing, [this, &entered] { QLineEdit::keyPressEvent(&entered); });
        event->setAccepted(entered.isAccepted());
        return;
    }
    edit(erasesOneCharacter(*event) ? EditKind::Erasing : EditKind::Other,
         [this, event] { QLineEdit::keyPressEvent(event); });
}

void TextField::inputMethodEvent(QInputMethodEvent *event) {
    runGuarded([this, event] {
        const QString commit = event->commitString();
        const std::optional<QString> entering =
            isReadOnly() || commit.isEmpty() ? commit : admitted(commit);
        if (!entering) {  // the field is full: the whole commit is refused
            emit inputRejected();
            event->accept();
            return;
        }
        if (*entering == commit) {
            edit(EditKind::Typing, [this, event] { QLineEdit::inputMethodEvent(event); });
            return;
        }
        QInputMethodEvent entered(event->preeditString(), event->attributes());
        entered.setCommitString(*entering, event->replacementStart(), event->replacementLength());
        edit(EditKind::Typing, [this, &entered] { QLineEdit::inputMethodEvent(&entered); });
        event->setAccepted(entered.isAccepted());
    });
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
    // A click ends a run of typing, even one that leaves the caret where it was: what is typed
    // after it is a change of its own for undo.
    lastEdit_ = EditKind::Other;
    QLineEdit::mousePressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent *event) {
    // The middle button pastes the X11 selection; it must pass the same gate as any paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        runGuarded([this] { pasteFromClipboard(QClipboard::Selection); });
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent *event) {
    // Asked for from the keyboard, the menu opens at the caret, not wherever the mouse is.
    showContextMenu(event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : mapToGlobal(cursorRect().bottomLeft()));
    event->accept();
}

void TextField::showContextMenu(const QPoint &globalPos) {
    if (contextMenu_ != nullptr) runGuarded([this, &globalPos] { contextMenu_->exec(globalPos); });
}

bool TextField::isMenuShortcut(const QKeyEvent &event) const {
    return contextMenu_ != nullptr && contextMenu_->carriesShortcut(event.keyCombination());
}

template <typename Change>
void TextField::edit(EditKind kind, Change &&change) {
    const Snapshot before = snapshot();
    const quint64 changesBefore = changes_;
    change();
    if (changes_ == changesBefore) return;
    const bool continuesRun = kind != EditKind::Other && kind == lastEdit_ &&
                              before.anchor == before.cursor && before.cursor == lastEditCursor_;
    if (!continuesRun) undo_ = before;
    lastEdit_ = kind;
    lastEditCursor_ = cursorPosition();
}

TextField::Snapshot TextField::snapshot() const {
    const int cursor = cursorPosition();
    if (!hasSelectedText()) return {text(), cursor, cursor};
    const int anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    return {text(), anchor, cursor};
}

void TextField::restore(const Snapshot &state) {
    QLineEdit::setText(state.text);
    setSelection(state.anchor, state.cursor - state.anchor);
}

std::optional<QString> TextField::admitted(const QString &text) const {
    return admitted(text, this->text().size() - selectedText().size());
}

std::optional<QString> TextField::admitted(const QString &text, qsizetype kept) const {
    QString entering = text;
    if (maxInputLength_ > 0) entering.truncate(std::max<qsizetype>(0, maxInputLength_ - kept));
    if (kept + entering.size() > capacity) return std::nullopt;
    return upperCase_ ? capitalised(entering) : entering;
}

}  // namespace widgets
