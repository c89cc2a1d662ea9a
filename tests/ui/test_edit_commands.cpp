// The edit menu, the context menu and their key chords on the focused field: which items are
// enabled, whole-field paste, paste reversed into the hexadecimal field, and the chords that
// go to the menu's items rather than to the field.
#include <QClipboard>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include "formfixture.h"
#include "widgets/application.h"
#include "widgets/menu.h"

using formtest::clickMenuItem;
using formtest::editMenuStates;
using formtest::showForm;
using formtest::typeInto;
using widgets::TextField;

namespace {

enum Field { Decimal, Hex, Binary };

TextField *fieldOf(TFormQORV &form, int field) {
    switch (field) {
        case Decimal: return form.Edit1;
        case Hex: return form.Edit2;
        default: return form.Edit3;
    }
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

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
    void pasteReversedWithNoFocusedFieldSkipsTheOtherFields();
    void menuCommandsActOnTheFocusedField();
    void commandsWithNoFocusedFieldDoNothing();
    void ctrlVReplacesAndShiftInsertInserts();
    void chordsRunOnlyEnabledItems();
    void binaryFieldCopiesButTakesNoPaste();
    void contextMenuIsOursWithTheEditMenusStates();
    void editMenuFromTheKeyboardActsOnTheSelection();
};

// ---- Enabling ----

void EditCommandsTest::enablingFollowsTheFocusedField_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");      // typed into the decimal field first (so the binary
                                             // field has text), then into the field itself
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");  // empty: the clipboard holds no text
    QTest::addColumn<QString>("states");     // Undo, cut X, Copy, paste V, Reversed, Delete, All
    QTest::newRow("decimal, empty") << int(Decimal) << "" << false << "" << ".......";
    QTest::newRow("decimal, caret") << int(Decimal) << "12" << false << "x" << "U..V..A";
    QTest::newRow("decimal, selected") << int(Decimal) << "12" << true << "" << "UXC..DA";
    QTest::newRow("hex, empty, clipboard") << int(Hex) << "" << false << "x" << "...VR..";
    QTest::newRow("hex, selected, clipboard") << int(Hex) << "3F" << true << "x" << "UXCVRDA";
    QTest::newRow("hex, caret") << int(Hex) << "3F" << false << "" << "U.....A";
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
    if (field == Binary) typeInto(form->Edit1, "1");
    QTest::mouseClick(focused, Qt::LeftButton);
    if (!typed.isEmpty()) QTest::keyClicks(focused, typed);
    if (selectAll) focused->selectAll();
    if (clipboard.isEmpty()) {
        formtest::clearClipboard();
    } else {
        formtest::setClipboardText(clipboard);
    }
    QTEST(formtest::contextMenuStates(*form, focused), "states");
    QVERIFY(focused->hasFocus());
    QTEST(editMenuStates(*form), "states");
}

void EditCommandsTest::withNoFieldFocusedTheStatesStay() {
    auto form = showForm();
    typeInto(form->Edit1, "1");
    QTest::mouseClick(form->Edit3, Qt::LeftButton);
    QCOMPARE(editMenuStates(*form), "......A");
    form->Edit3->clearFocus();
    formtest::setClipboardText("1");
    form->N7Click();
    QCOMPARE(formtest::enabledStates(*form), "......A");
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
    QTest::newRow("decimal") << int(Decimal) << "12345" << "0.5" << "0.5" << "3F000000" << "0.5";
    QTest::newRow("decimal, letters upper-cased")
        << int(Decimal) << "7" << "1e2" << "1E2" << "42C80000" << "1E2";
    QTest::newRow("decimal, first line only")
        << int(Decimal) << "7" << "2\n3" << "2" << "40000000" << "2";
    QTest::newRow("hex cut to 8 digits")
        << int(Hex) << "1234" << "3F800000FF" << "3F800000" << "3F800000" << "1.000000";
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
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("binary");
    QTest::newRow("spaced dump") << false << "00 00 80 3F" << "3F800000" << "1.000000"
                                 << "0000803F";
    QTest::newRow("lower case dump") << false << "0000803f" << "3F800000" << "1.000000"
                                     << "0000803F";
    QTest::newRow("64-bit dump") << true << "00 00 00 00 00 00 F0 3F" << "3FF0000000000000"
                                 << "1.000000" << "000000000000F03F";
    // Text of another length goes in whole, longer than the field takes from the keyboard.
    QTest::newRow("other length") << false << "00 00 80 3F 00" << "00 00 80 3F 00" << ""
                                     << "";
    QTest::newRow("32-bit dump in 64-bit mode") << true << "00 00 80 3F" << "00 00 80 3F" << ""
                                                << "";
    QTest::newRow("not digits") << false << "gh ij kl mn" << "MNKLIJGH" << "" << "";
}

void EditCommandsTest::pasteReversed() {
    QFETCH(bool, bits64);
    QFETCH(QString, clipboard);
    auto form = showForm();
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit1, "2");
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    formtest::setClipboardText(clipboard);
    clickMenuItem(*form, form->N7, form->PasteSpecial1);
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    QTEST(form->Edit3->text(), "binary");
}

void EditCommandsTest::pasteReversedWithNoFocusedFieldSkipsTheOtherFields() {
    auto form = showForm();
    typeInto(form->Edit1, "2");
    formtest::setClipboardText("00 00 80 3F");
    form->Edit1->clearFocus();
    form->PasteSpecial1Click();
    QCOMPARE(form->Edit2->text(), "3F800000");
    QCOMPARE(form->Edit1->text(), "2");
    QCOMPARE(form->Edit3->text(), "00000040");
    // With no text on the clipboard it does nothing.
    formtest::clearClipboard();
    form->PasteSpecial1Click();
    QCOMPARE(form->Edit2->text(), "3F800000");
}

// ---- The other commands ----

void EditCommandsTest::menuCommandsActOnTheFocusedField() {
    auto form = showForm();
    typeInto(form->Edit1, "12.5");
    form->Edit1->setSelection(2, 2);  // ".5"

    clickMenuItem(*form, form->N7, form->Copy1);
    QCOMPARE(clipboardText(), ".5");
    QCOMPARE(form->Edit1->text(), "12.5");

    clickMenuItem(*form, form->N7, form->Cut1);
    QCOMPARE(form->Edit1->text(), "12");
    QCOMPARE(form->Edit2->text(), "41400000");

    clickMenuItem(*form, form->N7, form->Undo1);
    QCOMPARE(form->Edit1->text(), "12.5");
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
    QCOMPARE(form->Edit1->text(), "9");
    QCOMPARE(form->Edit2->text(), "41100000");

    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, "12345");
    form->Edit1->setCursorPosition(2);
    QTest::keyClick(form->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form->Edit1->text(), "129345");
    QCOMPARE(form->Edit2->text(), "47FCA080");

    // Shift+Insert also keeps to the hexadecimal field's maximum length.
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    form->Edit2->setCursorPosition(4);
    formtest::setClipboardText("ABCD");
    QTest::keyClick(form->Edit2, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form->Edit2->text(), "47FCA080");
}

void EditCommandsTest::chordsRunOnlyEnabledItems() {
    auto form = showForm();
    typeInto(form->Edit1, "123");
    formtest::clearClipboard();
    QSignalSpy changes(form->Edit1, &QLineEdit::textChanged);
    // Nothing on the clipboard: Ctrl+V is consumed and changes nothing.
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "123");
    QCOMPARE(changes.size(), 0);
    // The chord ran the enabling first: the states are those of the field now.
    QCOMPARE(formtest::enabledStates(*form), "U.....A");

    form->Edit1->setSelection(0, 1);
    QTest::keyClick(form->Edit1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "23");
    QCOMPARE(clipboardText(), "1");
    QCOMPARE(form->Edit2->text(), "41B80000");
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "123");
    QCOMPARE(form->Edit2->text(), "42F60000");

    // Keys that no item carries keep the field's own behaviour.
    form->Edit1->setSelection(1, 1);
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
    form->Edit3->setSelection(4, 4);
    QTest::keyClick(form->Edit3, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboardText(), "803F");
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
        QCOMPARE(formtest::enabledStates(*form), "U..VR.A");
        QCOMPARE(QApplication::activePopupWidget(), form->PopupMenu1);
        form->PasteSpecial2->trigger();
    });
    QVERIFY(shown);
    QCOMPARE(form->Edit2->text(), "40000000");
    QCOMPARE(form->Edit1->text(), "2.000000");
}

void EditCommandsTest::editMenuFromTheKeyboardActsOnTheSelection() {
    auto form = showForm();
    typeInto(form->Edit1, "12.5");
    form->Edit1->setSelection(0, 2);
    formtest::clearClipboard();
    // Alt+E opens the edit menu, C picks its copy item: the menu bar takes the keyboard first,
    // and the field keeps its selection for the menu's commands.
    QTest::keyClick(form->Edit1, Qt::Key_E, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&form] { return form->N7->isVisible(); }));
    QCOMPARE(formtest::enabledStates(*form), "UXC..DA");
    QTest::keyClick(form->N7, Qt::Key_C);
    QCOMPARE(clipboardText(), "12");
}

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    widgets::initialiseApplication("Tamsel");
    EditCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_edit_commands.moc"
