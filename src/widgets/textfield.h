// A single-line text field that behaves like the edit box the program was designed around.
// QLineEdit differs from it in ways the field logic depends on; this class closes those gaps:
// - text set from code is never cut to the maximum length, and setting an equal text does nothing;
// - the maximum length limits only what the user types or pastes (a longer paste is cut to fit);
// - with upper-casing on, every letter that enters the field is stored as a capital, and
//   textChanged() is still emitted once per change, with the final text;
// - the context menu is the one given to setContextMenu(), never Qt's own, and the shortcuts of
//   its items are taken before the field's own key handling.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace widgets {

class Menu;

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    // Sets the text from code. Letters become capitals when upper-casing is on; the text is
    // never cut; a text equal to the current one changes nothing at all (undo, caret and
    // selection stay). A different text empties the undo and emits textChanged() before
    // returning. Use this instead of QLineEdit::setText().
    void setFieldText(const QString &text);

    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

    // What the user may type or paste, in characters; 0 means no limit. Lowering it keeps a
    // longer text that is already there. QLineEdit::maxLength() is left at Qt's default and is
    // not used: it would cut text set from code.
    void setMaxInputLength(int length) { maxInputLength_ = length; }
    int maxInputLength() const { return maxInputLength_; }

    // True while this field receives the keyboard input of the application.
    bool hasKeyboardFocus() const;

    // The menu shown on a right click or the context-menu key. While the field has the focus,
    // a key chord that one of its items carries runs that item through Menu::runShortcut()
    // instead of reaching the field.
    void setContextMenu(Menu *menu) { contextMenu_ = menu; }

    // The edit commands. Each changes the text the way a user's edit does (undoable, one
    // textChanged()); the ones that would change a read-only field do nothing there.
    // Replaces the selection by the clipboard's text up to its first line break, upper-cased
    // when upper-casing is on and cut to the room the maximum input length leaves.
    void pasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);
    void cutSelection();
    void deleteSelection();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isMenuShortcut(const QKeyEvent &event) const;
    // The text as it would enter the field: capitals when upper-casing is on, cut to the room
    // left by the maximum input length once the selection is replaced.
    QString admitted(const QString &text) const;
    qsizetype room() const;

    bool upperCase_ = false;
    int maxInputLength_ = 0;
    Menu *contextMenu_ = nullptr;
};

// Every letter of text as its capital, character by character (the length never changes:
// "ß" stays "ß" rather than becoming "SS").
QString capitalised(const QString &text);

}  // namespace widgets
