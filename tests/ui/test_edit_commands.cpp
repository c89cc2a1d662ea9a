// The edit menu, the context menu and their key chords on the focused field: which items are
// enabled, whole-field paste, paste reversed into the hexadecimal field, the chords that go to
// the menu's items rather than to the field, one-level undo, the keyboard's way into and out of
// the menus, and what the clipboard is asked.
#include <QClipboard>
#include <QMenuBar>
#include <QSignalSpy>
#include <QLabel>
#include <QtTest>
#include <stdexcept>

#include "formfixture.h"
#include "widgets/application.h"
#include "widgets/menu.h"
#include "widgets/note.h"
#include "widgets/platform.h"

using formtest::clickMenuItem;
using formtest::editMenuStates;
using formtest::showForm;
using formtest::typeInto;
using widgets::TextField;

namespace {

// Stored in the data columns as int, so fieldOf takes an int.
enum Field { Decimal, Hex, Binary };

TextField *fieldOf(TFormQORV &form, int field) {
    switch (field) {
        case Decimal: return form.Edit1;
        case Hex: return form.Edit2;
        // Binary and any value outside the enum give the binary field.
        default: return form.Edit3;
    }
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// A clipboard that counts the questions the window asks it, answering as the system's does.
class CountingClipboard : public widgets::ClipboardReader {
public:
    // Each call counts one question; questions is mutable because the overrides are const.
    bool holdsText(QClipboard::Mode mode) const override {
        ++questions;
        return ClipboardReader::holdsText(mode);
    }
    std::optional<QString> text(QClipboard::Mode mode) const override {
        ++questions;
        return ClipboardReader::text(mode);
    }
    mutable int questions = 0;
};

// A clipboard that another program holds open: it offers text that cannot be read.
class LockedClipboard : public widgets::ClipboardReader {
public:
    // Saying that text is there keeps the paste items enabled, so a paste goes on to read it and
    // meets the exception.
    bool holdsText(QClipboard::Mode) const override { return true; }
    std::optional<QString> text(QClipboard::Mode) const override {
        throw std::runtime_error("クリップボードを開くことができません");
    }
};

// Stands the reader in for the system's clipboard while it lives.
class ClipboardStandIn {
public:
    // Installs the reader through setClipboardReader, and the destructor sets it back to nullptr,
    // so a reader is never left installed after its scope ends.
    explicit ClipboardStandIn(const widgets::ClipboardReader *reader) {
        widgets::setClipboardReader(reader);
    }
    ~ClipboardStandIn() { widgets::setClipboardReader(nullptr); }
};

// How the undo test reaches undo: a key chord, the edit menu or the context menu.
enum Way { Chord, EditMenu, ContextMenu };

// One paste chord into the decimal field, or the edit menu's paste reversed from the keyboard
// (Alt+E, H) into the hexadecimal field.
enum Paste { CtrlV, ShiftInsert, PasteReversed };

// Values outside the enum take the default branch, paste reversed through the keyboard.
void paste(TFormQORV &form, int way) {
    switch (way) {
        case CtrlV: QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier); break;
        case ShiftInsert: QTest::keyClick(form.Edit1, Qt::Key_Insert, Qt::ShiftModifier); break;
        default:
            QTest::keyClick(form.Edit2, Qt::Key_E, Qt::AltModifier);
            // If the edit menu does not open, nothing is pasted and the caller's checks on the
            // fields fail.
            if (!QTest::qWaitFor([&form] { return form.N7->isVisible(); })) return;
            // H is sent to the open menu, which the enum's comment names as the key of paste
            // reversed.
            QTest::keyClick(form.N7, Qt::Key_H);
    }
}

// A paste into the hexadecimal field.
enum HexPaste { HexCtrlV, HexShiftInsert, HexPasteItem };

// Shared by the two tests that run every paste way against the same setup.
void addPasteRows() {
    QTest::addColumn<int>("way");
    QTest::newRow("Ctrl+V") << int(CtrlV);
    QTest::newRow("Shift+Insert") << int(ShiftInsert);
    QTest::newRow("paste reversed") << int(PasteReversed);
}

}  // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void enablingFollowsTheFocusedField_data();
    void enablingFollowsTheFocusedField();
    void withNoFieldFocusedTheStatesStay();
    void pasteReplacesTheWholeText_data();
    void pasteReplacesTheWholeText();
    void pasteReversed_data();
    void pasteReversed();
    void pasteReversedRefusalKeepsTheTextAndSaysWhy_data();
    void pasteReversedRefusalKeepsTheTextAndSaysWhy();
    void pasteReversedWithNoFocusedFieldSkipsTheOtherFields();
    void menuCommandsActOnTheFocusedField();
    void commandsWithNoFocusedFieldDoNothing();
    void ctrlVReplacesAndShiftInsertInserts();
    void pasteIntoTheHexFieldDropsTheHexPrefix();
    void pasteIntoTheHexFieldTakesAPatternWholeOrNotAtAll_data();
    void pasteIntoTheHexFieldTakesAPatternWholeOrNotAtAll();
    void bigEndianCopyPastesBack();
    void copyAsWritesThePatternAsCodeWantsIt_data();
    void copyAsWritesThePatternAsCodeWantsIt();
    void copyAsFollowsTheHexField();
    void chordsRunOnlyEnabledItems();
    void binaryFieldCopiesButTakesNoPaste();
    void contextMenuIsOursWithTheEditMenusStates();
    void editMenuFromTheKeyboardActsOnTheSelection();
    void shiftF10OpensTheContextMenuAtTheCaret();
    void escapeFromAKeyboardMenuGivesTheFieldTheKeys_data();
    void escapeFromAKeyboardMenuGivesTheFieldTheKeys();
    void undoTakesBackTheLastChangeThenItself_data();
    void undoTakesBackTheLastChangeThenItself();
    void clickOrPasteEndsARunOfTyping_data();
    void clickOrPasteEndsARunOfTyping();
    void longDecimalIsPastedWhole_data();
    void longDecimalIsPastedWhole();
    void pasteBeyondTheFieldsCapacityIsRefusedWhole_data();
    void pasteBeyondTheFieldsCapacityIsRefusedWhole();
    void onlyThePasteItemsAskTheClipboard();
    void clipboardErrorIsShownAndTheWindowGoesOn_data();
    void clipboardErrorIsShownAndTheWindowGoesOn();
};

// ---- Enabling ----

void EditCommandsTest::enablingFollowsTheFocusedField_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");      // typed into the decimal field first (so the binary
                                             // field has text), then into the field itself
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");  // empty: the clipboard holds no text
    QTest::addColumn<QString>("states");     // Undo, cut X, Copy, paste V, Reversed, Delete, All
    // Empty decimal field with no clipboard text: nothing to undo, copy, paste or select, so every
    // item is disabled.
    QTest::newRow("decimal, empty") << int(Decimal) << "" << false << "" << ".......";
    // Typed text with the caret only: undo and select all, paste because of the clipboard text,
    // and no cut, copy or delete without a selection; paste reversed stays off outside the
    // hexadecimal field.
    QTest::newRow("decimal, caret") << int(Decimal) << "12" << false << "x" << "U..V..A";
    QTest::newRow("decimal, selected") << int(Decimal) << "12" << true << "" << "UXC..DA";
    // An empty hexadecimal field with clipboard text enables both pastes but not select all.
    QTest::newRow("hex, empty, clipboard") << int(Hex) << "" << false << "x" << "...VR..";
    QTest::newRow("hex, selected, clipboard") << int(Hex) << "3F" << true << "x" << "UXCVRDA";
    QTest::newRow("hex, caret") << int(Hex) << "3F" << false << "" << "U.....A";
    // The binary field never takes a paste, even with text on the clipboard, and has nothing of
    // its own to undo.
    QTest::newRow("binary, caret, clipboard") << int(Binary) << "" << false << "x" << "......A";
    QTest::newRow("binary, selected") << int(Binary) << "" << true << "x" << "..C...A";
}

void EditCommandsTest::enablingFollowsTheFocusedField() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    auto form = showForm();
    TextField *focused = fieldOf(*form, field);
    // The binary field only shows what the other fields set, so a digit typed into the decimal
    // field gives it text.
    if (field == Binary) typeInto(form->Edit1, "1");
    QTest::mouseClick(focused, Qt::LeftButton);
    if (!typed.isEmpty()) QTest::keyClicks(focused, typed);
    if (selectAll) focused->selectAll();
    if (clipboard.isEmpty()) {
        formtest::clearClipboard();
    } else {
        formtest::setClipboardText(clipboard);
    }
    // The context menu is checked first, the focus must survive it, and then the edit menu must
    // give the same string.
    QTEST(formtest::contextMenuStates(*form, focused), "states");
    QVERIFY(focused->hasFocus());
    QTEST(editMenuStates(*form), "states");
}

void EditCommandsTest::withNoFieldFocusedTheStatesStay() {
    auto form = showForm();
    typeInto(form->Edit1, "1");
    QTest::mouseClick(form->Edit3, Qt::LeftButton);
    // With the binary field focused after the click, only select all is enabled.
    QCOMPARE(editMenuStates(*form), "......A");
    form->Edit3->clearFocus();
    formtest::setClipboardText("1");
    // N7Click with no focused field must leave the states from before, even though the clipboard
    // now holds text.
    form->N7Click();
    QCOMPARE(formtest::enabledStates(*form), "......A");
    // The context menu's twins follow too: paste reversed stays off and select all stays on.
    QCOMPARE(form->PasteSpecial2->isEnabled(), false);
    QCOMPARE(form->SelectAll2->isEnabled(), true);
}

// ---- Paste and paste reversed ----

void EditCommandsTest::pasteReplacesTheWholeText_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("pasted");  // the field's text afterwards
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    // The whole text is replaced, so "12345" gives way to "0.5", and both other fields follow.
    QTest::newRow("decimal") << int(Decimal) << "12345" << "0.5" << "0.5" << "3F000000" << "0.5";
    QTest::newRow("decimal, letters upper-cased")
        << int(Decimal) << "7" << "1e2" << "1E2" << "42C80000" << "1E2";
    // Only the first line of the clipboard text is taken.
    QTest::newRow("decimal, first line only")
        << int(Decimal) << "7" << "2\n3" << "2" << "40000000" << "2";
    QTest::newRow("hex, big-endian bytes") << int(Hex) << "1234"
                                           << "3F 80 00 00"
                                           << "3F800000"
                                           << "3F800000"
                                           << "1.000000";
    QTest::newRow("hex lower case") << int(Hex) << "" << "bf800000" << "BF800000" << "BF800000"
                                    << "-1.000000";
}

void EditCommandsTest::pasteReplacesTheWholeText() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    auto form = showForm();
    TextField *target = fieldOf(*form, field);
    typeInto(target, typed);
    // The caret is put in the middle, so a paste that inserted at the caret would give a different
    // text than one that replaces it.
    target->setCursorPosition(typed.size() / 2);
    formtest::setClipboardText(clipboard);
    clickMenuItem(*form, form->N7, form->Paste1);
    QTEST(target->text(), "pasted");
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    // Undo brings the replaced text back, and the other fields with it.
    clickMenuItem(*form, form->N7, form->Undo1);
    QCOMPARE(target->text(), typed);
}

void EditCommandsTest::pasteReversed_data() {
    QTest::addColumn<QString>("format");  // the format item checked
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("binary");
    // The clipboard holds the bytes as they lie in memory; paste reversed writes them to the
    // hexadecimal field most significant first and the binary field keeps them as pasted.
    QTest::newRow("spaced dump") << "modefl" << "00 00 80 3F" << "3F800000" << "1.000000"
                                 << "0000803F";
    QTest::newRow("lower case dump") << "modefl" << "0000803f" << "3F800000" << "1.000000"
                                     << "0000803F";
    QTest::newRow("64-bit dump") << "modedo" << "00 00 00 00 00 00 F0 3F" << "3FF0000000000000"
                                 << "1.000000" << "000000000000F03F";
    // The two bytes 00 3C read back as 3C00, which is 1.0 as a 16-bit float.
    QTest::newRow("16-bit dump") << "modeha" << "00 3C" << "3C00" << "1.000000" << "003C";
    QTest::newRow("80-bit dump, 10 bytes")
        << "modeex" << "00 00 00 00 00 00 00 80 FF 3F" << "3FFF8000000000000000" << "1.000000"
        << "0000000000000080FF3F";
    // Ten bytes with no spaces are taken in the same way as spaced ones.
    QTest::newRow("80-bit dump run together")
        << "modeex" << "35c26821a2da0fc90040" << "4000C90FDAA22168C235" << "3.141593"
        << "35C26821A2DA0FC90040";
    QTest::newRow("128-bit dump")
        << "modequ" << "00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 3F"
        << "3FFF0000000000000000000000000000" << "1.000000"
        << "0000000000000000000000000000FF3F";
    // Text of another length goes in whole, longer than the field takes from the keyboard.
    QTest::newRow("other length") << "modefl" << "00 00 80 3F 00" << "00 00 80 3F 00" << ""
                                     << "";
    QTest::newRow("32-bit dump in 64-bit mode") << "modedo" << "00 00 80 3F" << "00 00 80 3F" << ""
                                                << "";
    QTest::newRow("64-bit dump in 80-bit mode")
        << "modeex" << "00 00 00 00 00 00 F0 3F" << "00 00 00 00 00 00 F0 3F" << "" << "";
    // Letters that are not hex digits are still taken whole, only upper-cased.
    QTest::newRow("not digits") << "modefl" << "gh ij kl mn" << "GH IJ KL MN" << "" << "";
    // Dumps as terminals, debuggers and code spell them.
    QTest::newRow("terminal line with its line break")
        << "modefl" << "00 00 80 3f\n" << "3F800000" << "1.000000" << "0000803F";
    QTest::newRow("one 0x number") << "modefl" << "0x3f800000" << "3F800000" << "1.000000"
                                   << "0000803F";
    // The offset before the colon and the text column after the bytes are left out, leaving 00 00
    // 80 3F.
    QTest::newRow("xxd line") << "modefl"
                              << "00000000: 0000 803f                                ...?"
                              << "3F800000" << "1.000000" << "0000803F";
    QTest::newRow("C array, 64-bit")
        << "modedo" << "{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f}" << "3FF0000000000000"
        << "1.000000" << "000000000000F03F";
    // Far more text than the field takes from the keyboard still goes in whole.
    QTest::newRow("40,000 characters, whole") << "modefl" << QString(40000, u'A')
                                              << QString(40000, u'A') << "" << "";
}

void EditCommandsTest::pasteReversed() {
    QFETCH(QString, format);
    QFETCH(QString, clipboard);
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
    // Typing 2 first fills all three fields, so rows that expect empty decimal and binary fields
    // show that the paste cleared them.
    typeInto(form->Edit1, "2");
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    formtest::setClipboardText(clipboard);
    clickMenuItem(*form, form->N7, form->PasteSpecial1);
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    QTEST(form->Edit3->text(), "binary");
}

void EditCommandsTest::pasteReversedRefusalKeepsTheTextAndSaysWhy_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one byte too many") << "00 00 80 3F 00" << "5 bytes; 32-bit takes 4";
    // The position counts from 1: G is the fifth character of "0000G03F".
    QTest::newRow("stray letter") << "0000G03F" << "'G' at position 5 is not a hex digit";
}

void EditCommandsTest::pasteReversedRefusalKeepsTheTextAndSaysWhy() {
    QFETCH(QString, clipboard);
    auto form = showForm();
    typeInto(form->Edit1, "2");
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    formtest::setClipboardText(clipboard);
    clickMenuItem(*form, form->N7, form->PasteSpecial1);
    // The refused text stays in the field as pasted, and the other fields are cleared.
    QCOMPARE(form->Edit2->text(), clipboard);
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    // The reader's reason under the hex field, not in a box.
    auto *note = form->findChild<QLabel *>(widgets::kNoteName);
    QVERIFY(note != nullptr && note->isVisible());
    QTEST(note->text(), "reason");
    // The note's top must not lie above the field's bottom edge, both taken in global coordinates.
    QVERIFY(note->geometry().top() >=
            form->Edit2->mapToGlobal(QPoint(0, form->Edit2->height())).y());
    // No modal box is open, so the reason does not block the window.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void EditCommandsTest::pasteReversedWithNoFocusedFieldSkipsTheOtherFields() {
    auto form = showForm();
    typeInto(form->Edit1, "2");
    formtest::setClipboardText("00 00 80 3F");
    form->Edit1->clearFocus();
    // With no focused field the command still writes the hexadecimal field.
    form->PasteSpecial1Click();
    QCOMPARE(form->Edit2->text(), "3F800000");
    QCOMPARE(form->Edit1->text(), "2");
    // The other fields keep the values from typing 2: "2" and 00000040, the bytes of 2.0 in memory
    // order, not those of the pasted 1.0.
    QCOMPARE(form->Edit3->text(), "00000040");
    // With no text on the clipboard it does nothing.
    formtest::clearClipboard();
    // With the clipboard cleared the same call leaves the pattern as it was.
    form->PasteSpecial1Click();
    QCOMPARE(form->Edit2->text(), "3F800000");
}

// ---- The other commands ----

void EditCommandsTest::menuCommandsActOnTheFocusedField() {
    auto form = showForm();
    typeInto(form->Edit1, "12.5");
    // Two characters from index 2 of "12.5" select ".5".
    form->Edit1->setSelection(2, 2);  // ".5"

    clickMenuItem(*form, form->N7, form->Copy1);
    QCOMPARE(clipboardText(), ".5");
    QCOMPARE(form->Edit1->text(), "12.5");

    clickMenuItem(*form, form->N7, form->Cut1);
    QCOMPARE(form->Edit1->text(), "12");
    // Cutting ".5" leaves 12, whose 32-bit pattern is 41400000.
    QCOMPARE(form->Edit2->text(), "41400000");

    clickMenuItem(*form, form->N7, form->Undo1);
    QCOMPARE(form->Edit1->text(), "12.5");
    // Undo brings back 12.5, pattern 41480000.
    QCOMPARE(form->Edit2->text(), "41480000");

    clickMenuItem(*form, form->N7, form->SelectAll1);
    QCOMPARE(form->Edit1->selectedText(), "12.5");
    clickMenuItem(*form, form->N7, form->Delete1);
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(form->Edit2->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    QCOMPARE(clipboardText(), ".5");  // delete leaves the clipboard alone
}

void EditCommandsTest::commandsWithNoFocusedFieldDoNothing() {
    auto form = showForm();
    typeInto(form->Edit1, "12");
    form->Edit1->selectAll();
    form->Edit1->clearFocus();
    formtest::setClipboardText("7");
    // Each command's handler is called directly with no field focused; none may change the field
    // or the clipboard.
    for (void (TFormQORV::*command)() :
         {&TFormQORV::Undo1Click, &TFormQORV::Cut1Click, &TFormQORV::Copy1Click,
          &TFormQORV::Paste1Click, &TFormQORV::Delete1Click, &TFormQORV::SelectAll1Click}) {
        (form.get()->*command)();
    }
    QCOMPARE(form->Edit1->text(), "12");
    QCOMPARE(form->Edit2->text(), "41400000");
    QCOMPARE(clipboardText(), "7");
}

// ---- Key chords ----

void EditCommandsTest::ctrlVReplacesAndShiftInsertInserts() {
    auto form = showForm();
    typeInto(form->Edit1, "12345");
    formtest::setClipboardText("9");
    form->Edit1->setCursorPosition(2);
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V replaces the whole text whatever the caret position: "9" gives 41100000.
    QCOMPARE(form->Edit1->text(), "9");
    QCOMPARE(form->Edit2->text(), "41100000");

    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, "12345");
    form->Edit1->setCursorPosition(2);
    QTest::keyClick(form->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    // Shift+Insert inserts at the caret instead: "12" + "9" + "345" gives 129345, pattern
    // 47FCA080.
    QCOMPARE(form->Edit1->text(), "129345");
    QCOMPARE(form->Edit2->text(), "47FCA080");

    // Shift+Insert also keeps to the hexadecimal field's maximum length.
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    form->Edit2->setCursorPosition(4);
    formtest::setClipboardText("ABCD");
    QTest::keyClick(form->Edit2, Qt::Key_Insert, Qt::ShiftModifier);
    // Four digits inserted into the eight already there would make twelve, more than the pattern's
    // eight, so the text stays as it was.
    QCOMPARE(form->Edit2->text(), "47FCA080");
}

void EditCommandsTest::pasteIntoTheHexFieldDropsTheHexPrefix() {
    auto form = showForm();
    typeInto(form->Edit1, "2");
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    // The spaces, the line break and the 0x prefix are all left out.
    formtest::setClipboardText(" 0x3F800000 \n");
    QTest::keyClick(form->Edit2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit2->text(), "3F800000");
    QCOMPARE(form->Edit1->text(), "1.000000");
    form->Edit2->selectAll();
    formtest::setClipboardText("0X40000000");
    QTest::keyClick(form->Edit2, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form->Edit2->text(), "40000000");
    QCOMPARE(form->Edit1->text(), "2.000000");
    // Only in the hex field.
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    formtest::setClipboardText("0x10");
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    // In the decimal field the prefix is kept, only upper-cased.
    QCOMPARE(form->Edit1->text(), "0X10");
}

void EditCommandsTest::pasteIntoTheHexFieldTakesAPatternWholeOrNotAtAll_data() {
    QTest::addColumn<QString>("format");  // the format item checked
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("before");  // typed into the hex field; the caret stays at its end
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("hex");  // the hex field afterwards
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("note");  // empty: none shown
    // Copied into ints so the rows stream int values into the int column.
    const int ctrlV = HexCtrlV;
    const int shiftInsert = HexShiftInsert;
    const int item = HexPasteItem;
    QTest::newRow("64-bit pattern into 32-bit") << "modefl" << ctrlV << "40000000"
                                                << "3FF0000000000000"
                                                << "40000000"
                                                << "2.000000"
                                                << "16 hex digits; 32-bit takes 8";
    QTest::newRow("one digit too many, paste item") << "modefl" << item << "40000000"
                                                    << "3F8000001"
                                                    << "40000000"
                                                    << "2.000000"
                                                    << "9 hex digits; 32-bit takes 8";
    // The field keeps 3F80 with the caret at its end; six more digits would make ten, so the whole
    // paste is refused and the note counts both parts.
    QTest::newRow("too many beside the kept digits")
        << "modefl" << shiftInsert << "3F80"
        << "000000"
        << "3F80"
        << ""
        << "6 hex digits; 32-bit takes 8 and the field has 4";
    QTest::newRow("not a hex digit") << "modefl" << ctrlV << "40000000"
                                     << "XYZ1"
                                     << "40000000"
                                     << "2.000000"
                                     << "'X' at position 1 is not a hex digit";
    // The position counts from 1: the second x of "0x0x" is the fourth character.
    QTest::newRow("a second prefix") << "modefl" << ctrlV << "40000000"
                                     << "0x0x3F800000"
                                     << "40000000"
                                     << "2.000000"
                                     << "'x' at position 4 is not a hex digit";
    QTest::newRow("big-endian bytes") << "modefl" << ctrlV << ""
                                      << "3F 80 00 00"
                                      << "3F800000"
                                      << "1.000000"
                                      << "";
    QTest::newRow("colons") << "modefl" << item << ""
                            << "3f:80:00:00"
                            << "3F800000"
                            << "1.000000"
                            << "";
    QTest::newRow("prefix and underscore") << "modefl" << shiftInsert << ""
                                           << "0x3F80_0000"
                                           << "3F800000"
                                           << "1.000000"
                                           << "";
    // Four pasted digits after the four kept ones make exactly eight, so the pattern of 1.0 is
    // complete.
    QTest::newRow("the rest at the caret") << "modefl" << shiftInsert << "3F80"
                                           << "00 00"
                                           << "3F800000"
                                           << "1.000000"
                                           << "";
    // Ctrl+V replaces the text, and three digits are taken without a note; the decimal field stays
    // empty while the pattern is incomplete.
    QTest::newRow("half a pattern") << "modefl" << ctrlV << "40000000"
                                    << "3F8"
                                    << "3F8"
                                    << ""
                                    << "";
    QTest::newRow("64-bit groups") << "modedo" << ctrlV << ""
                                   << "3FF0 0000 0000 0000"
                                   << "3FF0000000000000"
                                   << "1.000000"
                                   << "";
    // The hex field keeps 3C00, which is 1.0 as a 16-bit float, and the note names both digit
    // counts.
    QTest::newRow("16-bit, 32-bit pattern") << "modeha" << ctrlV << "3C00"
                                            << "3F800000"
                                            << "3C00"
                                            << "1.000000"
                                            << "8 hex digits; 16-bit takes 4";
}

void EditCommandsTest::pasteIntoTheHexFieldTakesAPatternWholeOrNotAtAll() {
    QFETCH(QString, format);
    QFETCH(int, way);
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    auto form = showForm();
    auto *item = form->findChild<QAction *>(format);
    QVERIFY(item != nullptr);
    clickMenuItem(*form, form->N1, item);
    typeInto(form->Edit2, before);
    formtest::setClipboardText(clipboard);
    switch (way) {
        case HexCtrlV:
            QTest::keyClick(form->Edit2, Qt::Key_V, Qt::ControlModifier);
            break;
        case HexShiftInsert:
            QTest::keyClick(form->Edit2, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        default:
            clickMenuItem(*form, form->N7, form->Paste1);
    }
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    QFETCH(QString, note);
    auto *shown = form->findChild<QLabel *>(widgets::kNoteName);
    // When no note is expected, the label may be absent or hidden.
    if (note.isEmpty()) {
        QVERIFY(shown == nullptr || !shown->isVisible());
        return;
    }
    // Under the hex field, in the reader's words, not in a box.
    QVERIFY(shown != nullptr && shown->isVisible());
    QCOMPARE(shown->text(), note);
    QVERIFY(shown->geometry().top() >=
            form->Edit2->mapToGlobal(QPoint(0, form->Edit2->height())).y());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // A refused paste is no change: undo still takes back the typing before it.
    if (!before.isEmpty()) {
        // The refused paste added no change, so one undo takes back the typing of before and
        // leaves an empty field.
        QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Edit2->text(), "");
    }
}

void EditCommandsTest::bigEndianCopyPastesBack() {
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->modequ);
    typeInto(form->Edit1, "-0.1");
    const QString pattern = form->Edit2->text();
    const QString bytes = form->Edit3->text();
    // 32 hex digits: the 128-bit pattern of -0.1.
    QCOMPARE(pattern.size(), 32);
    auto *copyAs = form->CopyAs1->findChild<QAction *>("copyAsBigEndian");
    QVERIFY(copyAs != nullptr);
    formtest::clickSubmenuItem(*form, form->N7, form->CopyAs1, copyAs);
    // Sixteen bytes with a space between each pair give 15 spaces.
    QCOMPARE(clipboardText().count(u' '), 15);
    // An empty text only focuses the hexadecimal field and puts the caret at the end.
    typeInto(form->Edit2, "");
    form->Edit2->selectAll();
    QTest::keyClick(form->Edit2, Qt::Key_Delete);
    QCOMPARE(form->Edit2->text(), "");
    // The clipboard still holds the big-endian copy, and Ctrl+V into the hexadecimal field reads
    // those bytes back as the same pattern and the same memory bytes.
    QTest::keyClick(form->Edit2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit2->text(), pattern);
    QCOMPARE(form->Edit3->text(), bytes);
}

void EditCommandsTest::copyAsWritesThePatternAsCodeWantsIt_data() {
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("copied");
    const QString one = "3F800000";
    QTest::newRow("1.0 hex") << false << one << "copyAsHex" << "0x3F800000";
    // Memory order is least significant byte first; big-endian is the pattern's own order.
    QTest::newRow("1.0 memory") << false << one << "copyAsMemory" << "00 00 80 3F";
    QTest::newRow("1.0 big-endian") << false << one << "copyAsBigEndian" << "3F 80 00 00";
    QTest::newRow("1.0 C array") << false << one << "copyAsCArray"
                                 << "{0x00, 0x00, 0x80, 0x3f}";
    QTest::newRow("1.0 Python") << false << one << "copyAsPython"
                                << "b'\\x00\\x00\\x80\\x3f'";
    // The literal of 1.0 has the float suffix f, while the shortest form is just "1".
    QTest::newRow("1.0 literal") << false << one << "copyAsLiteral" << "1.0f";
    QTest::newRow("1.0 shortest") << false << one << "copyAsShortest" << "1";
    const QString tiny = "0000000000000001";
    // 0000000000000001 is the smallest positive subnormal double, about 4.94e-324, which the
    // shortest form gives as 5E-324.
    QTest::newRow("subnormal hex") << true << tiny << "copyAsHex" << "0x0000000000000001";
    QTest::newRow("subnormal memory") << true << tiny << "copyAsMemory"
                                      << "01 00 00 00 00 00 00 00";
    QTest::newRow("subnormal big-endian") << true << tiny << "copyAsBigEndian"
                                          << "00 00 00 00 00 00 00 01";
    QTest::newRow("subnormal C array")
        << true << tiny << "copyAsCArray" << "{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}";
    QTest::newRow("subnormal Python")
        << true << tiny << "copyAsPython"
        << "b'\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00'";
    QTest::newRow("subnormal literal") << true << tiny << "copyAsLiteral" << "5E-324";
    QTest::newRow("subnormal shortest") << true << tiny << "copyAsShortest" << "5E-324";
}

void EditCommandsTest::copyAsWritesThePatternAsCodeWantsIt() {
    QFETCH(bool, bits64);
    QFETCH(QString, hex);
    QFETCH(QString, item);
    auto form = showForm();
    // Only the subnormal rows switch to 64 bits; the 1.0 rows keep the default 32-bit format.
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit2, hex);
    formtest::setClipboardText("before");
    auto *action = form->CopyAs1->findChild<QAction *>(item);
    QVERIFY(action != nullptr);
    formtest::clickSubmenuItem(*form, form->N7, form->CopyAs1, action);
    QTEST(clipboardText(), "copied");
    // The context menu's twin writes the same text.
    formtest::setClipboardText("before");
    // The context menu's Copy As submenu has items with the same object names, so the row's name
    // finds its twin there.
    QVERIFY(formtest::whileContextMenuOpen(*form, form->Edit2, [&form, &item] {
        auto *twin = form->CopyAs2->findChild<QAction *>(item);
        QVERIFY(twin != nullptr && twin->isEnabled());
        twin->trigger();
    }));
    QTEST(clipboardText(), "copied");
}

void EditCommandsTest::copyAsFollowsTheHexField() {
    auto form = showForm();
    // "+" or "-" for the submenu's own entry, then one character per item: "+11111.1" is an
    // enabled submenu whose sixth item is disabled.
    const auto states = [&form](const QMenu *menu) {
        QString letters = menu->menuAction()->isEnabled() ? "+" : "-";
        for (const QAction *item : menu->actions()) letters += item->isEnabled() ? "1" : ".";
        return letters;
    };
    typeInto(form->Edit2, "3F80000");  // not yet a whole pattern
    editMenuStates(*form);
    // Seven digits are not yet a whole pattern, so the submenu and all its items are disabled.
    QCOMPARE(states(form->CopyAs1), "-.......");
    typeInto(form->Edit2, "0");
    editMenuStates(*form);
    // The eighth digit completes the pattern and enables everything.
    QCOMPARE(states(form->CopyAs1), "+1111111");
    // An infinity has no literal; the focus elsewhere does not matter.
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, "7F800000");
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    // The edit menu is opened so its enabling runs for the new pattern while the decimal field has
    // the focus.
    editMenuStates(*form);
    QCOMPARE(states(form->CopyAs1), "+11111.1");
    QVERIFY(formtest::whileContextMenuOpen(*form, form->Edit1, [&form, &states] {
        QCOMPARE(states(form->CopyAs2), "+11111.1");
    }));
}

void EditCommandsTest::chordsRunOnlyEnabledItems() {
    auto form = showForm();
    typeInto(form->Edit1, "123");
    formtest::clearClipboard();
    // Counts every textChanged, so a Ctrl+V that replaced the text with the same text would still
    // show.
    QSignalSpy changes(form->Edit1, &QLineEdit::textChanged);
    // Nothing on the clipboard: Ctrl+V is consumed and changes nothing, not even the caret.
    form->Edit1->setCursorPosition(1);
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "123");
    QCOMPARE(changes.size(), 0);
    QVERIFY(!form->Edit1->hasSelectedText());
    QCOMPARE(form->Edit1->cursorPosition(), 1);
    // The chord ran the enabling first: the states are those of the field now, but for the
    // paste items, which a chord leaves to their commands (they ask the clipboard themselves).
    QCOMPARE(formtest::enabledStates(*form), "U..V..A");

    form->Edit1->setSelection(0, 1);
    QTest::keyClick(form->Edit1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "23");
    QCOMPARE(clipboardText(), "1");
    // 23 is 41B80000; undo brings back 123, 42F60000.
    QCOMPARE(form->Edit2->text(), "41B80000");
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "123");
    QCOMPARE(form->Edit2->text(), "42F60000");

    // Keys that no item carries keep the field's own behaviour.
    form->Edit1->setSelection(1, 1);
    // Shift+Delete is no item's chord, so the field's own handling cuts the selected "2" to the
    // clipboard.
    QTest::keyClick(form->Edit1, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(form->Edit1->text(), "13");
    QCOMPARE(clipboardText(), "2");
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    QCOMPARE(form->Edit1->text(), "3");
    QCOMPARE(form->Edit2->text(), "40400000");
}

void EditCommandsTest::binaryFieldCopiesButTakesNoPaste() {
    auto form = showForm();
    typeInto(form->Edit1, "1");
    QTest::mouseClick(form->Edit3, Qt::LeftButton);
    // 1.0 lies in memory as 0000803F; four characters from index 4 select "803F".
    form->Edit3->setSelection(4, 4);
    QTest::keyClick(form->Edit3, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), "803F");
    // Paste, cut and undo chords, Shift+Insert and typing must all leave the binary field and the
    // clipboard as they were.
    for (const Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
        QTest::keyClick(form->Edit3, key, Qt::ControlModifier);
    }
    QTest::keyClick(form->Edit3, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClicks(form->Edit3, "12");
    QCOMPARE(form->Edit3->text(), "0000803F");
    QCOMPARE(clipboardText(), "803F");
}

void EditCommandsTest::contextMenuIsOursWithTheEditMenusStates() {
    auto form = showForm();
    typeInto(form->Edit2, "3F800000");
    formtest::setClipboardText("00 00 00 40");
    // The right click runs the enabling; picking an item runs the shared command.
    const bool shown = formtest::whileContextMenuOpen(*form, form->Edit2, [&form] {
        // Typing gives undo, no selection keeps cut, copy and delete off, the clipboard text
        // enables both pastes, and text enables select all.
        QCOMPARE(formtest::enabledStates(*form), "U..VR.A");
        QCOMPARE(QApplication::activePopupWidget(), form->PopupMenu1);
        // Paste reversed turns the bytes 00 00 00 40 into pattern 40000000, which is 2.0.
        form->PasteSpecial2->trigger();
    });
    QVERIFY(shown);
    QCOMPARE(form->Edit2->text(), "40000000");
    QCOMPARE(form->Edit1->text(), "2.000000");
}

void EditCommandsTest::editMenuFromTheKeyboardActsOnTheSelection() {
    auto form = showForm();
    typeInto(form->Edit1, "12.5");
    // Selects "12" of "12.5" before the menu takes the keyboard.
    form->Edit1->setSelection(0, 2);
    formtest::clearClipboard();
    // Alt+E opens the edit menu, C picks its copy item: the menu bar takes the keyboard first,
    // and the field keeps its selection for the menu's commands.
    QTest::keyClick(form->Edit1, Qt::Key_E, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&form] { return form->N7->isVisible(); }));
    // With the menu open the states are those of the field with its selection.
    QCOMPARE(formtest::enabledStates(*form), "UXC..DA");
    QTest::keyClick(form->N7, Qt::Key_C);
    QCOMPARE(clipboardText(), "12");
}

// ---- The keyboard's way into and out of the menus ----

void EditCommandsTest::shiftF10OpensTheContextMenuAtTheCaret() {
    auto form = showForm();
    typeInto(form->Edit1, "12");
    form->Edit1->selectAll();
    formtest::clearClipboard();
    QString states;
    QPoint at;
    const bool shown = formtest::whileMenuOpen(
        *form, form->PopupMenu1,
        [&form] { QTest::keyClick(form->Edit1, Qt::Key_F10, Qt::ShiftModifier); },
        [&form, &states, &at] {
            states = formtest::enabledStates(*form);
            at = form->PopupMenu1->pos();
        });
    QVERIFY(shown);
    QCOMPARE(states, "UXC..DA");
    const QRect field(form->Edit1->mapToGlobal(QPoint(0, 0)), form->Edit1->size());
    // The menu's top left must lie within the field's width and not above its top.
    QVERIFY2(at.x() >= field.left() && at.x() <= field.right() && at.y() >= field.top(),
             qPrintable(QStringLiteral("menu at %1,%2").arg(at.x()).arg(at.y())));
    QVERIFY(form->Edit1->hasFocus());
}

void EditCommandsTest::escapeFromAKeyboardMenuGivesTheFieldTheKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");
    // Each row is a key and the name of the menu it is expected to open.
    QTest::newRow("Alt+E") << int(Qt::Key_E) << int(Qt::AltModifier) << "N7";
    QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "N1";
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "N1";
}

void EditCommandsTest::escapeFromAKeyboardMenuGivesTheFieldTheKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    auto form = showForm();
    typeInto(form->Edit1, "12");
    auto *opened = form->findChild<QMenu *>(menu);
    QTest::keyClick(form->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(QTest::qWaitFor([opened] { return opened->isVisible(); }));
    // A menu opened from the keyboard has an item highlighted.
    QVERIFY(opened->activeAction() != nullptr);
    // Keys without a widget go where the application sends the keyboard.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([opened] { return !opened->isVisible(); }));
    formtest::takeBackActivation(*form);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
    // The digit goes to the focus as well, so it lands in the field only if the menu gave the
    // keyboard back.
    QTest::keyClicks(static_cast<QWidget *>(nullptr), "3");
    QCOMPARE(form->Edit1->text(), "123");
    QCOMPARE(form->Edit2->text(), "42F60000");
}

// ---- Undo ----

void EditCommandsTest::undoTakesBackTheLastChangeThenItself_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Ctrl+Z") << int(Chord);
    QTest::newRow("edit menu") << int(EditMenu);
    QTest::newRow("context menu") << int(ContextMenu);
}

void EditCommandsTest::undoTakesBackTheLastChangeThenItself() {
    QFETCH(int, way);
    auto form = showForm();
    const auto undo = [&form, way] {
        switch (way) {
            case Chord: QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier); break;
            case EditMenu: clickMenuItem(*form, form->N7, form->Undo1); break;
            default:
                // The QVERIFY inside the lambda can only return from the lambda, so a failure
                // there ends the slot at the next check.
                QVERIFY(formtest::whileContextMenuOpen(*form, form->Edit1,
                                                       [&form] { form->Undo2->trigger(); }));
        }
    };
    typeInto(form->Edit1, "12");
    form->Edit1->selectAll();
    // Typing over the selection replaces 12 with 56, pattern 42600000.
    QTest::keyClicks(form->Edit1, "56");  // typing over the selection: one change
    QCOMPARE(form->Edit2->text(), "42600000");
    undo();
    QCOMPARE(form->Edit1->text(), "12");
    QCOMPARE(form->Edit2->text(), "41400000");
    // One undo level only: a second undo swaps the text back.
    undo();  // takes back the undo
    QCOMPARE(form->Edit1->text(), "56");
    QCOMPARE(form->Edit2->text(), "42600000");
    undo();
    QCOMPARE(form->Edit1->text(), "12");
    // There is no redo beyond that: the redo key changes nothing.
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->Edit1->text(), "12");

    // The hexadecimal field was set from code: it has nothing to undo.
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    // The first letter is undo's, and "." means it is disabled.
    QCOMPARE(editMenuStates(*form).front(), u'.');
    QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit2->text(), "41400000");
}

void EditCommandsTest::clickOrPasteEndsARunOfTyping_data() {
    QTest::addColumn<bool>("click");  // else a paste at the caret
    QTest::newRow("click right of the text") << true;
    QTest::newRow("Shift+Insert") << false;
}

void EditCommandsTest::clickOrPasteEndsARunOfTyping() {
    QFETCH(bool, click);
    auto form = showForm();
    typeInto(form->Edit1, "12");
    if (click) {
        // Right of the text: the caret stays where it was, at the end.
        QTest::mouseClick(form->Edit1, Qt::LeftButton, {},
                          QPoint(form->Edit1->width() - 8, form->Edit1->height() / 2));
        QCOMPARE(form->Edit1->cursorPosition(), 2);
    } else {
        formtest::setClipboardText("5");
        QTest::keyClick(form->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QTest::keyClicks(form->Edit1, "3");
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    // After the click, undo takes back only the "3" typed after it: "12". After the paste, "12" +
    // "5" becomes "1253" and undo takes back only the "3": "125", pattern 42FA0000.
    QCOMPARE(form->Edit1->text(), click ? "12" : "125");
    QCOMPARE(form->Edit2->text(), click ? "41400000" : "42FA0000");
}

// ---- Long pastes ----

void EditCommandsTest::longDecimalIsPastedWhole_data() {
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("hex");
    // Cut to Qt's default of 32,767 characters, these were 1 (3F800000, 3FF0000000000000).
    QTest::newRow("exponent of 100,000 digits")
        << false << "1E" + QString(100000, u'0') + "5" << "47C35000";
    // 1.00000000000000011102230246251565404236316680908203125 is exactly halfway between 1.0 and
    // the next double; the 1 after the zeros puts the value just above it, so it rounds up to
    // 3FF0000000000001.
    QTest::newRow("just above the midpoint after 40,000 zeros")
        << true
        << "1.00000000000000011102230246251565404236316680908203125" + QString(40000, u'0') +
               "1"
        << "3FF0000000000001";
}

void EditCommandsTest::longDecimalIsPastedWhole() {
    QFETCH(bool, bits64);
    QFETCH(QString, clipboard);
    auto form = showForm();
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit1, "7");
    formtest::setClipboardText(clipboard);
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    // The field holds the whole clipboard text.
    QCOMPARE(form->Edit1->text(), clipboard);
    QTEST(form->Edit2->text(), "hex");
}

void EditCommandsTest::pasteBeyondTheFieldsCapacityIsRefusedWhole_data() { addPasteRows(); }

void EditCommandsTest::pasteBeyondTheFieldsCapacityIsRefusedWhole() {
    QFETCH(int, way);
    auto form = showForm();
    typeInto(form->Edit1, "1");
    TextField *target = way == PasteReversed ? form->Edit2 : form->Edit1;
    QTest::mouseClick(target, Qt::LeftButton);
    // A 2 followed by 2 Mi zeros.
    formtest::setClipboardText("2" + QString(2 * 1024 * 1024, u'0'));
    paste(*form, way);
    // A refused paste must leave nothing selected, the field texts unchanged and the pattern of
    // 1.0 in place.
    QVERIFY(!target->hasSelectedText());
    QCOMPARE(form->Edit1->text(), "1");
    QCOMPARE(form->Edit2->text(), "3F800000");
    QCOMPARE(form->Edit3->text(), "0000803F");
    // Paste reversed went through the edit menu, so the activation is taken back before the note
    // is looked at.
    formtest::takeBackActivation(*form);
    // A note where the user looks, not a box.
    auto *note = form->findChild<QLabel *>(widgets::kNoteName);
    QVERIFY(note != nullptr && note->isVisible());
    QVERIFY2(note->text().contains("長すぎます"), qPrintable(note->text()));
    QVERIFY(note->geometry().top() >= target->mapToGlobal(QPoint(0, target->height())).y());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// ---- The clipboard ----

void EditCommandsTest::onlyThePasteItemsAskTheClipboard() {
    auto form = showForm();
    typeInto(form->Edit1, "12");
    CountingClipboard clipboard;
    // The reader is installed only after typing, so the count covers the chords alone.
    const ClipboardStandIn standIn(&clipboard);
    const auto questions = [&clipboard](const std::function<void()> &action) {
        clipboard.questions = 0;
        action();
        return clipboard.questions;
    };
    const auto chord = [&form](Qt::Key key) {
        return [&form, key] { QTest::keyClick(form->Edit1, key, Qt::ControlModifier); };
    };
    form->Edit1->selectAll();
    // Copy, cut and undo never ask the clipboard.
    QCOMPARE(questions(chord(Qt::Key_C)), 0);
    QCOMPARE(questions(chord(Qt::Key_X)), 0);
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(questions(chord(Qt::Key_Z)), 0);
    QCOMPARE(form->Edit1->text(), "12");

    formtest::setClipboardText("5");
    // Each paste chord asks exactly once.
    QCOMPARE(questions(chord(Qt::Key_V)), 1);
    QCOMPARE(form->Edit1->text(), "5");
    QCOMPARE(questions([&form] {
                 QTest::keyClick(form->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
             }),
             1);
    QCOMPARE(form->Edit1->text(), "55");
    // Opening the edit menu asks once, for the paste items' enabling; the context menu does the
    // same.
    QCOMPARE(questions([&form] { editMenuStates(*form); }), 1);
    QCOMPARE(questions([&form] { formtest::contextMenuStates(*form, form->Edit1); }), 1);
    // The binary field takes no paste: not even Ctrl+V asks there.
    QTest::mouseClick(form->Edit3, Qt::LeftButton);
    // The binary field takes no paste, so not even Ctrl+V asks there.
    QCOMPARE(questions([&form] { QTest::keyClick(form->Edit3, Qt::Key_V, Qt::ControlModifier); }),
             0);
}

void EditCommandsTest::clipboardErrorIsShownAndTheWindowGoesOn_data() { addPasteRows(); }

void EditCommandsTest::clipboardErrorIsShownAndTheWindowGoesOn() {
    QFETCH(int, way);
    auto form = showForm();
    typeInto(form->Edit1, "1");
    if (way == PasteReversed) QTest::mouseClick(form->Edit2, Qt::LeftButton);
    QStringList shown;
    {
        const LockedClipboard locked;
        // Scoped so the throwing reader is removed before the window is used again below.
        const ClipboardStandIn standIn(&locked);
        shown = formtest::errorBoxesDuring([&form, way] { paste(*form, way); });
    }
    // The box shows the reader's exception text with a full stop added.
    QCOMPARE(shown, QStringList{"クリップボードを開くことができません."});
    QCOMPARE(form->Edit1->text(), "1");
    // The failed paste changed no field.
    QCOMPARE(form->Edit2->text(), "3F800000");
    formtest::takeBackActivation(*form);
    typeInto(form->Edit1, "0");
    // The window still works: "1" then "0" gives 10, pattern 41200000.
    QCOMPARE(form->Edit2->text(), "41200000");
}

int main(int argc, char *argv[]) {
    // The application and its initialisation are built here rather than by QTEST_MAIN, so every
    // test runs under widgets::Application after initialiseApplication.
    widgets::Application application(argc, argv);
    widgets::initialiseApplication("Tamsel");
    EditCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_edit_commands.moc"
