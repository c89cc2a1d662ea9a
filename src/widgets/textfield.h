// A single-line text field that behaves like the edit box the program was designed around.
// QLineEdit differs from it in ways the field logic depends on; this class closes those gaps:
// - text set from code is never cut, is shown from its first character when the field does not
//   have the focus, and setting an equal text does nothing;
// - the maximum length limits only what the user types or pastes (a longer paste is cut to fit);
//   what the user types or pastes can make the text at most `capacity` characters long, and a
//   paste that would pass that is refused as a whole;
// - one level of undo: undo takes back the last change, a second undo takes back the undo;
// - with upper-casing on, every letter that enters the field is stored as a capital, and
//   textChanged() is still emitted once per change, with the final text;
// - the context menu is the one given to setContextMenu(), never Qt's own, and the shortcuts of
//   its items are taken before the field's own key handling.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace widgets {

class Menu;

class TextField : public QLineEdit {
    Q_OBJECT
public:
    // The longest text typing or pasting can make. Qt's line edit needs about half a second per
    // keystroke beyond this, so it stands for "no limit"; QLineEdit's own default (32,767) would
    // cut long decimals into other numbers.
    static constexpr qsizetype capacity = qsizetype(1) << 20;

    explicit TextField(QWidget *parent = nullptr);

    // Sets the text from code. Letters become capitals when upper-casing is on; the text is
    // never cut; a text equal to the current one changes nothing at all (undo, caret and
    // selection stay). A different text empties the undo and emits textChanged() before
    // returning; the caret goes to the start, so the text shows from its first character,
    // unless the field has the focus. Use this instead of QLineEdit::setText().
    void setFieldText(const QString &text);

    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

    // What a paste becomes: given the pasted text's first line and how many characters of the
    // field stay beside it (0 when it replaces the whole text), the text to put in, or no text
    // and the reason it is refused. The hex field reads a pasted pattern this way, so that a
    // paste too long is refused rather than cut into another pattern.
    struct PasteReading {
        std::optional<QString> text;
        QString reason;
    };
    using PasteReader = std::function<PasteReading(const QString &line, qsizetype kept)>;
    void setPasteReader(PasteReader reader) { pasteReader_ = std::move(reader); }

    // What the user may type or paste, in characters; 0 means no limit but the capacity.
    // Lowering it keeps a longer text that is already there. QLineEdit::maxLength() is set
    // beyond any text and is not used: it would cut text set from code.
    void setMaxInputLength(int length) { maxInputLength_ = length; }
    int maxInputLength() const { return maxInputLength_; }

    // True while this field receives the keyboard input of the application.
    bool hasKeyboardFocus() const;

    // The menu shown on a right click, the context-menu key or Shift+F10. While the field has
    // the focus, a key chord that one of its items carries runs that item through
    // Menu::runShortcut() instead of reaching the field.
    void setContextMenu(Menu *menu) { contextMenu_ = menu; }

    // One level of undo, for every way of undoing (these hide QLineEdit's, which keep a whole
    // history): undo() brings back the text before the last change, and is itself a change
    // that the next undo() takes back. A run of typed characters, or of characters erased
    // one by one, is one change. Text set from code empties it.
    void undo();
    bool isUndoAvailable() const { return undo_.has_value(); }

    // The edit commands. Each changes the text the way a user's edit does (undoable, one
    // textChanged()); the ones that would change a read-only field do nothing there.
    // pasteText() replaces the selection (or, with Paste::OverAll, the whole text) by the text
    // up to its first line break (as the paste reader reads it, see setPasteReader), upper-cased
    // when upper-casing is on and cut to the room the maximum input length leaves; when the field's
    // text would grow beyond capacity, it changes nothing, not even the selection, and emits
    // pasteRefused(); when the paste reader refuses the text, likewise, emitting pasteNotRead()
    // with the reader's reason. pasteFromClipboard() asks the clipboard once and pastes its text,
    // if it has any.
    enum class Paste { OverSelection, OverAll };
    void pasteText(const QString &text, Paste over = Paste::OverSelection);
    void pasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);
    void cutSelection();
    void deleteSelection();

signals:
    void pasteRefused();
    void pasteNotRead(const QString &reason);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // What undo brings back: a text with its caret and selection.
    struct Snapshot {
        QString text;
        int anchor = 0;  // the selection runs from anchor to cursor
        int cursor = 0;
    };
    // Edits that follow each other at the caret make one change for undo when of one kind.
    enum class EditKind { Typing, Erasing, Other };

    void handleKeyPress(QKeyEvent *event);
    void showContextMenu(const QPoint &globalPos);
    bool isMenuShortcut(const QKeyEvent &event) const;
    // Runs a change the user makes and remembers what it replaced for undo.
    template <typename Change>
    void edit(EditKind kind, Change &&change);
    Snapshot snapshot() const;
    void restore(const Snapshot &state);
    // The text as it would enter the field beside the kept characters (by default, all but the
    // selection): capitals when upper-casing is on, cut to the room left by the maximum input
    // length; nullopt when the field's text would then be longer than capacity (never cut: a
    // cut decimal is another number).
    std::optional<QString> admitted(const QString &text) const;
    std::optional<QString> admitted(const QString &text, qsizetype kept) const;

    bool upperCase_ = false;
    PasteReader pasteReader_;
    int maxInputLength_ = 0;
    Menu *contextMenu_ = nullptr;
    std::optional<Snapshot> undo_;
    EditKind lastEdit_ = EditKind::Other;
    int lastEditCursor_ = -1;  // where the last change left the caret
    quint64 changes_ = 0;      // textChanged() so far
};

// Every letter of text as its capital, character by character (the length never changes:
// "ß" stays "ß" rather than becoming "SS").
QString capitalised(const QString &text);

}  // namespace widgets
