// The main window: field synchronisation as the user types, the width modes, the settings menu,
// the window's shape, and the options read at start-up and written on close.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "formfixture.h"
#include "help/help.h"
#include "widgets/application.h"
#include "widgets/fieldwidth.h"
#include "widgets/menu.h"
#include "widgets/note.h"

using formtest::clickMenuItem;
using formtest::showForm;
using formtest::typeInto;

// QTest runs each slot as one test, and each _data slot gives rows to the slot of the same name;
// QTEST compares against a column of the current row by name, so the strings there must match
// these column names.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void typingDecimalShowsPatternAndBytes_data();
    void typingDecimalShowsPatternAndBytes();
    void typingHexShowsValueAndBytes_data();
    void typingHexShowsValueAndBytes();
    void partlyTypedPatternEmptiesTheOthersUntilComplete();
    void derivedFieldsAreWrittenOncePerKeystroke();
    void hexFieldTakesAtMostTheModesDigits();
    void eachFormatItemConvertsInItsFormat_data();
    void eachFormatItemConvertsInItsFormat();
    void wideFormatsWidenTheWindowUntilThePatternFits();
    void deletingAndUndoingKeepTheFieldsInStep();
    void switchingModeEmptiesFieldsOnlyOnARealChange();
    void derivedTextShowsFromItsFirstCharacter_data();
    void derivedTextShowsFromItsFirstCharacter();
    void wideFormatsShowTheirLongestDecimalWhole_data();
    void wideFormatsShowTheirLongestDecimalWhole();
    void longDecimalKeepsItsExponentInViewAndShowsWholeOnHover_data();
    void longDecimalKeepsItsExponentInViewAndShowsWholeOnHover();
    void theWindowNamesItsFormat();
    void textThatGivesNoValueSaysWhy_data();
    void textThatGivesNoValueSaysWhy();
    void decimalFieldReadsWhatTheProgramWrites_data();
    void decimalFieldReadsWhatTheProgramWrites();
    void helpTextNamesEveryMenuItemAndKey_data();
    void helpTextNamesEveryMenuItemAndKey();
    void spacingAppliesAtOnce_data();
    void spacingAppliesAtOnce();
    void settingsItemsToggleOncePerClick();
    void stayOnTopFollowsTheItemAndKeepsTheFields();
    void windowHasTheFormsShape();
    void menusHaveTheirCaptionsAndShortcuts();
    void tabSelectsTheFieldAndAClickDoesNot();
    void focusReturnsToTheLastFieldOnReactivation();
    void optionsAreReadAtStartAndWrittenOnClose();
    void formatIsReadAtStartAndWrittenOnClose_data();
    void formatIsReadAtStartAndWrittenOnClose();
    void failedSaveKeepsTheWindowOpenOnce_data();
    void failedSaveKeepsTheWindowOpenOnce();
    void decimalSeparatorComesFromTheSystemLocale();
    void f1ShowsTheHelpTextBesideTheProgram();
    void exceptionFromAnEventHandlerIsShownAndTheWindowGoesOn();
};

// ---- Field synchronisation ----

void WindowTest::typingDecimalShowsPatternAndBytes_data() {
    // bits64 and spaced choose the 64-bit item and spaced bytes before typing; the binary column
    // holds the bytes in memory order, lowest first, so 3F800000 reads 0000803F.
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decimal");  // the decimal field after typing: what was typed
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("binary");
    QTest::newRow("one") << false << false << "1" << "1" << "3F800000" << "0000803F";
    QTest::newRow("one spaced") << false << true << "1" << "1" << "3F800000" << "00 00 80 3F";
    QTest::newRow("minus alone") << false << false << "-" << "-" << "" << "";
    QTest::newRow("minus one") << false << false << "-1" << "-1" << "BF800000" << "000080BF";
    // An exponent with no digits yet reads as none: 1e gives the pattern of 1, and the decimal
    // field shows its letters upper-cased, as the abc row also shows.
    QTest::newRow("exponent digits missing") << false << false << "1e" << "1E" << "3F800000"
                                             << "0000803F";
    // 1E39 is larger than binary32's largest, about 3.4E+38, so no pattern is shown; the 64-bit
    // row below converts it.
    QTest::newRow("beyond binary32") << false << false << "1E39" << "1E39" << "" << "";
    QTest::newRow("not reformatted") << false << false << "0.1" << "0.1" << "3DCCCCCD"
                                     << "CDCCCC3D";
    QTest::newRow("letters") << false << false << "abc" << "ABC" << "" << "";
    QTest::newRow("one in 64-bit") << true << false << "1" << "1" << "3FF0000000000000"
                                   << "000000000000F03F";
    QTest::newRow("one in 64-bit spaced") << true << true << "1" << "1" << "3FF0000000000000"
                                          << "00 00 00 00 00 00 F0 3F";
    QTest::newRow("beyond binary32 in 64-bit") << true << false << "1E39" << "1E39"
                                               << "48078287F49C4A1D" << "1D4A9CF487820748";
}

void WindowTest::typingDecimalShowsPatternAndBytes() {
    QFETCH(bool, bits64);
    QFETCH(bool, spaced);
    QFETCH(QString, typed);
    auto form = showForm();
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    if (spaced) clickMenuItem(*form, form->N1, form->space1);
    typeInto(form->Edit1, typed);
    QTEST(form->Edit1->text(), "decimal");
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit3->text(), "binary");
}

void WindowTest::typingHexShowsValueAndBytes_data() {
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("binary");
    // A hexadecimal pattern is written back as a decimal with six digits after the point, and
    // lower-case hex is shown upper-cased.
    QTest::newRow("one") << false << "3F800000" << "3F800000" << "1.000000" << "0000803F";
    QTest::newRow("lower case") << false << "3f800000" << "3F800000" << "1.000000" << "0000803F";
    QTest::newRow("infinity") << false << "7F800000" << "7F800000" << "+INF" << "0000807F";
    // A non-digit leaves the typed text in place but gives neither a value nor bytes.
    QTest::newRow("not a digit") << false << "1234567G" << "1234567G" << "" << "";
    QTest::newRow("one in 64-bit") << true << "3FF0000000000000" << "3FF0000000000000"
                                   << "1.000000" << "000000000000F03F";
    // Values too large for fixed notation are written with a long mantissa and a capital E
    // exponent.
    QTest::newRow("largest double, exponent in capitals")
        << true << "7FEFFFFFFFFFFFFF" << "7FEFFFFFFFFFFFFF"
        << "1.797693134862315708000000000000000000000E+308" << "FFFFFFFFFFFFEF7F";
    // Eight digits are only part of a 16-digit pattern in 64-bit mode, so nothing is derived.
    QTest::newRow("32-bit length in 64-bit mode") << true << "3F800000" << "3F800000" << ""
                                                  << "";
}

void WindowTest::typingHexShowsValueAndBytes() {
    QFETCH(bool, bits64);
    QFETCH(QString, typed);
    auto form = showForm();
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit2, typed);
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    QTEST(form->Edit3->text(), "binary");
}

void WindowTest::partlyTypedPatternEmptiesTheOthersUntilComplete() {
    auto form = showForm();
    typeInto(form->Edit1, "2");
    QCOMPARE(form->Edit3->text(), "00000040");
    // Tab selects the whole hexadecimal field, so the keys below replace 40000000 instead of
    // adding to it.
    QTest::keyClick(form->Edit1, Qt::Key_Tab);  // selects the hexadecimal field's "40000000"
    QTest::keyClicks(form->Edit2, "3F80000");
    // With seven of eight digits the pattern is incomplete, so the derived fields are emptied
    // rather than left showing 2.
    QCOMPARE(form->Edit2->text(), "3F80000");
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    // The eighth digit completes 3F800000, and both other fields are filled again.
    QTest::keyClick(form->Edit2, Qt::Key_0);
    QCOMPARE(form->Edit1->text(), "1.000000");
    QCOMPARE(form->Edit3->text(), "0000803F");
}

void WindowTest::derivedFieldsAreWrittenOncePerKeystroke() {
    auto form = showForm();
    QSignalSpy decimalChanges(form->Edit1, &QLineEdit::textChanged);
    QSignalSpy hexChanges(form->Edit2, &QLineEdit::textChanged);
    QSignalSpy binaryChanges(form->Edit3, &QLineEdit::textChanged);
    typeInto(form->Edit1, "1.5");  // "1", "1." and "1.5": the same pattern twice
    // The decimal field changes on each of three keys, the derived fields twice: 3F800000 for both
    // 1 and 1., then 3FC00000 for 1.5.
    QCOMPARE(decimalChanges.size(), 3);
    QCOMPARE(hexChanges.size(), 2);
    QCOMPARE(binaryChanges.size(), 2);
    QCOMPARE(hexChanges.last().at(0).toString(), "3FC00000");
    // The focus guard: writing the hexadecimal field did not convert back into the decimal one.
    QCOMPARE(form->Edit1->text(), "1.5");
}

void WindowTest::hexFieldTakesAtMostTheModesDigits() {
    auto form = showForm();
    // The field's maximum length is the mode's digit count, 8 for 32-bit, so the last two of ten
    // typed digits are dropped.
    QCOMPARE(form->Edit2->maxInputLength(), 8);
    typeInto(form->Edit2, "3F800000FF");
    QCOMPARE(form->Edit2->text(), "3F800000");
    QCOMPARE(form->Edit1->text(), "1.000000");
    clickMenuItem(*form, form->N1, form->modedo);
    // Switching to 64-bit raises the limit to 16 digits, and again two extra digits are dropped.
    QCOMPARE(form->Edit2->maxInputLength(), 16);
    typeInto(form->Edit2, "3FF0000000000000AB");
    QCOMPARE(form->Edit2->text(), "3FF0000000000000");
    QCOMPARE(form->Edit1->text(), "1.000000");
}

// ---- Formats ----

namespace {

// Whether the field shows its whole text: the text, the field's frame and the two pixels
// QLineEdit keeps either side of it fit in the field's width.
bool showsWholeText(const QLineEdit &field) {
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    // For example, with a 2-pixel frame a 201-pixel field shows whole any text narrower than 201 −
    // 4 − 4 = 193 pixels.
    return field.fontMetrics().horizontalAdvance(field.text()) + 2 * frame + 2 * 2 < field.width();
}

}  // namespace

void WindowTest::eachFormatItemConvertsInItsFormat_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("hexOfOne");
    QTest::addColumn<QString>("bytesOfOne");
    QTest::addColumn<QString>("typedHex");
    QTest::addColumn<QString>("decimal");
    // Binary16 3555 is exponent 13 − 15 = −2 and mantissa 1 + 341/1024, so 1.3330078 / 4 ≈
    // 0.333252.
    QTest::newRow("16bit") << "modeha" << 4 << "3C00" << "003C" << "3555" << "0.333252";
    // 0x3DCD: (1 + 77/128) * 2^-4 = 0.10009765625
    QTest::newRow("bfloat16") << "modebf" << 4 << "3F80" << "803F" << "3DCD" << "0.100098";
    QTest::newRow("32bit") << "modefl" << 8 << "3F800000" << "0000803F" << "3EAAAAAB"
                           << "0.333333";
    QTest::newRow("64bit") << "modedo" << 16 << "3FF0000000000000" << "000000000000F03F"
                           << "3FD5555555555555" << "0.333333";
    // 80-bit keeps an explicit integer bit: 1 is exponent 3FFF with mantissa 8000000000000000, and
    // 4000C90FDAA22168C235 is pi, 3.141593.
    QTest::newRow("80bit") << "modeex" << 20 << "3FFF8000000000000000"
                           << "0000000000000080FF3F" << "4000C90FDAA22168C235" << "3.141593";
    // The typed 128-bit pattern is the largest finite value, written in exponent form.
    QTest::newRow("128bit") << "modequ" << 32 << "3FFF0000000000000000000000000000"
                            << "0000000000000000000000000000FF3F"
                            << "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                            << "1.189731495357231765000000000000000000000E+4932";
}

void WindowTest::eachFormatItemConvertsInItsFormat() {
    QFETCH(QString, item);
    QFETCH(int, digits);
    auto form = showForm();
    // From 32-bit with a value shown (or, choosing 32-bit, from 64-bit).
    if (item == "modefl") clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit1, "2");
    // A value must be shown so that the emptying on the format change below can be seen.
    QVERIFY(!form->Edit3->text().isEmpty());

    auto *chosen = form->findChild<QAction *>(item);
    QVERIFY(chosen != nullptr);
    clickMenuItem(*form, form->N1, chosen);
    QVERIFY(chosen->isChecked());
    // Only items whose names start with mode are checked here, so separators and the other
    // settings items are left out.
    for (QAction *other : form->N1->actions()) {
        if (other != chosen && other->objectName().startsWith("mode"))
            QVERIFY2(!other->isChecked(), qPrintable(other->objectName()));
    }
    // A real format change empties all three fields.
    for (widgets::TextField *field : {form->Edit1, form->Edit2, form->Edit3})
        QCOMPARE(field->text(), "");
    QCOMPARE(form->Edit2->maxInputLength(), digits);

    // Typing 1 must give that format's pattern of one and its bytes in memory order.
    typeInto(form->Edit1, "1");
    QTEST(form->Edit2->text(), "hexOfOne");
    QTEST(form->Edit3->text(), "bytesOfOne");

    // Typed into the hexadecimal field with two digits too many: the field takes the format's.
    form->Edit2->clear();
    QFETCH(QString, typedHex);
    typeInto(form->Edit2, typedHex + "AB");
    QCOMPARE(form->Edit2->text(), typedHex);
    QTEST(form->Edit1->text(), "decimal");

    // Choosing it again keeps the fields.
    clickMenuItem(*form, form->N1, chosen);
    QCOMPARE(form->Edit2->text(), typedHex);
}

void WindowTest::wideFormatsWidenTheWindowUntilThePatternFits() {
    auto form = showForm();
    // Spacing is turned on so that the bytes field holds its widest text.
    clickMenuItem(*form, form->N1, form->space1);
    const QSize formSize = form->size();
    // The central widget has the form's own 294 by 120 pixels.
    QCOMPARE(form->centralWidget()->size(), QSize(294, 120));
    // Formats of up to 16 digits fit the form: the window keeps its size and the hexadecimal field
    // its 201 pixels.
    for (QAction *item : {form->modeha, form->modebf, form->modedo, form->modefl}) {
        clickMenuItem(*form, form->N1, item);
        QCOMPARE(form->size(), formSize);
        QCOMPARE(form->Edit2->width(), 201);
    }

    // The widest patterns: every digit an "8" or a "D", the widest digits of most fonts.
    const std::pair<QAction *, QString> wide[] = {
        {form->modeex, "C000D888D888D888D888"},
        {form->modequ, "C000D888D888D888D888D888D888D888"},
        {form->modeex, "FFFFD888D888D888D888"}};
    // The last pair goes from 128-bit back to 80-bit, so narrowing from a wider window is checked
    // too.
    for (const auto &[item, hex] : wide) {
        clickMenuItem(*form, form->N1, item);
        // A wider format widens the window but keeps its height; the window stays fixed-size and
        // the central widget as wide as the window.
        QVERIFY(form->width() > formSize.width());
        QCOMPARE(form->height(), formSize.height());
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->centralWidget()->width(), form->width());
        typeInto(form->Edit2, hex);
        QCOMPARE(form->Edit2->text(), hex);
        // n spaced bytes take 2n digits and n − 1 spaces: 20 hex digits are 10 bytes, which take
        // 29 characters.
        QCOMPARE(form->Edit3->text().size(), hex.size() / 2 * 3 - 1);  // spaced bytes
        for (widgets::TextField *field : {form->Edit1, form->Edit2, form->Edit3}) {
            // Each field keeps its left edge at 76 and the hexadecimal field's width; in the form
            // its right edge is 76 + 201 − 1 = 276, which leaves 18 pixels to the 294-pixel edge.
            QCOMPARE(field->x(), 76);
            QCOMPARE(field->width(), form->Edit2->width());
            // The field ends where it ends in the form, the same way from the window's edge.
            QCOMPARE(form->centralWidget()->width() - field->geometry().right(), 294 - 276);
        }
        QVERIFY2(showsWholeText(*form->Edit2), qPrintable(form->Edit2->text()));
        QVERIFY2(showsWholeText(*form->Edit3), qPrintable(form->Edit3->text()));
        // The widened window must still end inside the screen's available area.
        QVERIFY(form->geometry().right() <= form->screen()->availableGeometry().right());
    }

    // Going back to 32-bit restores the form's size and the fields' 201 pixels.
    clickMenuItem(*form, form->N1, form->modefl);
    QCOMPARE(form->size(), formSize);
    QCOMPARE(form->centralWidget()->size(), QSize(294, 120));
    for (widgets::TextField *field : {form->Edit1, form->Edit2, form->Edit3})
        QCOMPARE(field->width(), 201);
}

void WindowTest::deletingAndUndoingKeepTheFieldsInStep() {
    auto form = showForm();
    typeInto(form->Edit1, "12");
    // 12 is 1.5 × 2^3, exponent 127 + 3 = 130, giving 41400000; one Backspace leaves 1, which is
    // 3F800000.
    QCOMPARE(form->Edit2->text(), "41400000");
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    QCOMPARE(form->Edit2->text(), "3F800000");
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    QCOMPARE(form->Edit2->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    // Either 1 or 12 is accepted after Ctrl+Z, but the hexadecimal field must match whichever text
    // the undo left.
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!form->Edit1->text().isEmpty());
    QCOMPARE(form->Edit2->text(), form->Edit1->text() == "1" ? "3F800000" : "41400000");
}

void WindowTest::switchingModeEmptiesFieldsOnlyOnARealChange() {
    auto form = showForm();
    typeInto(form->Edit1, "1");
    // Clicking the item that is already checked changes nothing: the fields and checks stay as
    // they were.
    clickMenuItem(*form, form->N1, form->modefl);  // already on: nothing changes
    QVERIFY(form->modefl->isChecked());
    QVERIFY(!form->modedo->isChecked());
    QCOMPARE(form->Edit2->text(), "3F800000");

    // A real change to 64-bit empties all fields and raises the hexadecimal limit to 16.
    clickMenuItem(*form, form->N1, form->modedo);
    QVERIFY(!form->modefl->isChecked());
    QVERIFY(form->modedo->isChecked());
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(form->Edit2->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    QCOMPARE(form->Edit2->maxInputLength(), 16);

    typeInto(form->Edit1, "1");
    clickMenuItem(*form, form->N1, form->modedo);  // already on
    QCOMPARE(form->Edit2->text(), "3FF0000000000000");

    clickMenuItem(*form, form->N1, form->modefl);
    QVERIFY(form->modefl->isChecked());
    QVERIFY(!form->modedo->isChecked());
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(form->Edit2->maxInputLength(), 8);
}

void WindowTest::derivedTextShowsFromItsFirstCharacter_data() {
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decimal");
    // 7F7FFFFF, binary32's largest, is written in full fixed notation, too long for the field's
    // width.
    QTest::newRow("largest float") << false << "7F7FFFFF"
                                   << "340282346638528859800000000000000000000.0";
    QTest::newRow("largest double") << true << "7FEFFFFFFFFFFFFF"
                                    << "1.797693134862315708000000000000000000000E+308";
}

void WindowTest::derivedTextShowsFromItsFirstCharacter() {
    QFETCH(bool, bits64);
    QFETCH(QString, typed);
    auto form = showForm();
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit2, typed);
    QTEST(form->Edit1->text(), "decimal");
    // Longer than the field shows: its first characters are the ones in sight.
    QVERIFY(form->Edit1->fontMetrics().horizontalAdvance(form->Edit1->text()) >
            form->Edit1->width());
    // Derived fields put the caret at 0, so their first characters are the ones in view.
    QCOMPARE(form->Edit1->cursorPosition(), 0);
    QCOMPARE(form->Edit3->cursorPosition(), 0);
    // The field being typed in keeps its caret.
    QCOMPARE(form->Edit2->cursorPosition(), typed.size());
}

void WindowTest::wideFormatsShowTheirLongestDecimalWhole_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    // The largest and most negative finite patterns of the 80- and 128-bit formats give the
    // longest decimals they write, ending in E+4932.
    QTest::newRow("80-bit largest") << "modeex"
                                    << "7FFEFFFFFFFFFFFFFFFF";
    QTest::newRow("80-bit most negative") << "modeex"
                                          << "FFFEFFFFFFFFFFFFFFFF";
    QTest::newRow("128-bit largest") << "modequ"
                                     << "7FFE" + QString(28, u'F');
    QTest::newRow("128-bit most negative") << "modequ"
                                           << "FFFE" + QString(28, u'F');
}

void WindowTest::wideFormatsShowTheirLongestDecimalWhole() {
    QFETCH(QString, format);
    QFETCH(QString, typed);
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
    typeInto(form->Edit2, typed);
    const QString decimal = form->Edit1->text();
    QVERIFY2(decimal.endsWith("E+4932"), qPrintable(decimal));
    // The widened field must be at least as wide as fieldWidthShowing reports for this text, so
    // shownText is the whole decimal.
    QVERIFY2(widgets::fieldWidthShowing(*form->Edit1, decimal) <= form->Edit1->width(),
             qPrintable(QString::number(form->Edit1->width())));
    QCOMPARE(form->Edit1->shownText(), decimal);
    // The window still fits its fields.
    QVERIFY(form->Edit1->geometry().right() < form->centralWidget()->width());
}

void WindowTest::longDecimalKeepsItsExponentInViewAndShowsWholeOnHover_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");  // what must stay in view at either end
    QTest::addColumn<QString>("end");
    // In 64- and 32-bit the field stays 201 pixels wide, so these long decimals are drawn elided
    // in the middle.
    QTest::newRow("64-bit largest") << "modedo"
                                    << "7FEFFFFFFFFFFFFF"
                                    << "1.79"
                                    << "E+308";
    QTest::newRow("64-bit most negative") << "modedo"
                                          << "FFEFFFFFFFFFFFFF"
                                          << "-1.79"
                                          << "E+308";
    QTest::newRow("32-bit largest") << "modefl"
                                    << "7F7FFFFF"
                                    << "3402823466"
                                    << "00.0";
}

void WindowTest::longDecimalKeepsItsExponentInViewAndShowsWholeOnHover() {
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, end);
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
    typeInto(form->Edit2, typed);
    const QString decimal = form->Edit1->text();
    QVERIFY(decimal.endsWith(end));
    // The form's width is kept in these formats; the text is drawn with both ends in view.
    QCOMPARE(form->Edit1->width(), 201);
    // textFits is false, so the field draws its start, the ellipsis U+2026 and its end.
    QVERIFY(!form->Edit1->textFits());
    const QString shown = form->Edit1->shownText();
    QVERIFY2(shown.endsWith(end) && shown.contains(QChar(0x2026)), qPrintable(shown));
    // Everything before the ellipsis must be a prefix of the real text; for the 64-bit largest it
    // must start with 1.79 and end with E+308.
    QVERIFY(decimal.startsWith(shown.left(shown.indexOf(QChar(0x2026)))));
    QFETCH(QString, start);
    QVERIFY(shown.startsWith(start));
    // Hovering shows the whole text.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form->Edit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Edit1, &help);
    // QTRY_VERIFY polls for a while, since the tooltip need not be visible as soon as the event
    // returns.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), decimal);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // A field whose text fits has no tooltip.
    QHelpEvent hexHelp(QEvent::ToolTip, QPoint(5, 5), form->Edit2->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Edit2, &hexHelp);
    // The tooltip hidden just before must not come back for the hexadecimal field.
    QVERIFY(!QToolTip::isVisible());
    // Focused, the field is an ordinary line edit.
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    QCOMPARE(form->Edit1->shownText(), decimal);
}

void WindowTest::theWindowNamesItsFormat() {
    auto form = showForm();
    // Each width item names its format in Label4; the 80-bit one is named x87.
    const std::pair<QAction *, QString> names[] = {
        {form->modeha, "binary16"}, {form->modebf, "bfloat16"}, {form->modefl, "binary32"},
        {form->modedo, "binary64"}, {form->modeex, "x87"},      {form->modequ, "binary128"}};
    QStringList shown;
    for (const auto &[item, name] : names) {
        clickMenuItem(*form, form->N1, item);
        QVERIFY(form->Label4->isVisible());
        QVERIFY2(form->Label4->text().startsWith(name), qPrintable(form->Label4->text()));
        shown << form->Label4->text();
        // In the free space under the fields, inside the form's own 120 pixels.
        const QRect label = form->Label4->geometry();
        // The label must sit below Edit3, inside the 120-pixel form and the central widget's
        // width, with its text no wider than the label.
        QVERIFY(label.top() > form->Edit3->geometry().bottom());
        QVERIFY(label.bottom() < 120);
        QVERIFY(label.right() < form->centralWidget()->width());
        QVERIFY(form->Label4->fontMetrics().horizontalAdvance(form->Label4->text()) <=
                label.width());
    }
    // After duplicates are removed six texts remain, so no two formats share a label text.
    shown.removeDuplicates();
    QCOMPARE(shown.size(), 6);
    // The captions of the form stay as they are.
    QCOMPARE(form->Label2->text(), "16進数");
}

void WindowTest::textThatGivesNoValueSaysWhy_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("hex");  // typed into the hex field, else the decimal field
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");  // empty: none shown
    // In the hexadecimal field the note names the first character that is not a digit, X here and
    // G in the next row.
    QTest::newRow("not a hex digit") << "modefl" << true << "XYZ1"
                                     << "'X' は16進数の数字ではありません";
    QTest::newRow("a stray letter after digits") << "modefl" << true << "3F8G"
                                                 << "'G' は16進数の数字ではありません";
    // An incomplete pattern gives no note, being merely unfinished, and a whole pattern gives none
    // either.
    QTest::newRow("incomplete pattern") << "modefl" << true << "3F8"
                                        << "";
    QTest::newRow("whole pattern") << "modefl" << true << "3F800000"
                                   << "";
    // 65520 is halfway between binary16's largest, 65504, and 65536, the next step past it; the
    // note gives the largest value.
    QTest::newRow("beyond 16-bit") << "modeha" << false << "65520"
                                   << "16bit には大きすぎます（最大 65504）";
    QTest::newRow("beyond 32-bit") << "modefl" << false << "1e39"
                                   << "32bit には大きすぎます（最大 3.4028235E+38）";
    QTest::newRow("beyond 64-bit") << "modedo" << false << "1.8e308"
                                   << "64bit には大きすぎます（最大 1.7976931348623157E+308）";
    // 1E, a lone minus and hex digits typed as decimal give no note, and inf is a value binary32
    // holds.
    QTest::newRow("exponent to come") << "modefl" << false << "1E"
                                      << "";
    QTest::newRow("just a minus") << "modefl" << false << "-"
                                  << "";
    QTest::newRow("hex digits in the decimal field") << "modefl" << false << "3F8"
                                                     << "";
    QTest::newRow("infinity, a value") << "modefl" << false << "inf"
                                    << "";
}

void WindowTest::decimalFieldReadsWhatTheProgramWrites_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("ownText");  // the decimal field writes the value as a word
    // Words in any case, signed or not, are read: the -inf, +INF, Infinity and NaN spellings give
    // the infinity and quiet NaN patterns.
    QTest::newRow("-inf") << "modefl"
                          << "-inf"
                          << "FF800000" << true;
    QTest::newRow("+INF") << "modefl"
                          << "+INF"
                          << "7F800000" << true;
    QTest::newRow("Infinity, 16-bit") << "modeha"
                                      << "Infinity"
                                      << "7C00" << true;
    QTest::newRow("nan") << "modefl"
                         << "nan"
                         << "7FC00000" << true;
    QTest::newRow("-NAN, 64-bit") << "modedo"
                                  << "-NAN"
                                  << "FFF8000000000000" << true;
    // 0x1.8p+1 is 1.5 × 2 = 3, binary32 40400000; -0x1p-126 is the negative smallest normal,
    // 80800000.
    QTest::newRow("hex float") << "modefl"
                               << "0x1.8p+1"
                               << "40400000" << false;
    QTest::newRow("hex float, smallest normal") << "modefl"
                                                << "-0x1p-126"
                                                << "80800000" << false;
    // In 80-bit, 3 has exponent 4000, one above the 3FFF of 1, with mantissa C000000000000000: the
    // explicit integer bit and the half bit.
    QTest::newRow("hex float, 80-bit") << "modeex"
                                       << "0x1.8p+1"
                                       << "4000C000000000000000" << false;
}

void WindowTest::decimalFieldReadsWhatTheProgramWrites() {
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(bool, ownText);
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
    typeInto(form->Edit1, typed);
    QTEST(form->Edit2->text(), "hex");
    auto *note = form->findChild<QLabel *>(widgets::kNoteName);
    // No note may be visible, whether or not one was ever made.
    QVERIFY(note == nullptr || !note->isVisible());
    // Only rows the decimal field writes back as a word go on to the round trip.
    if (!ownText) return;
    // What the decimal field writes for the pattern reads back to the same pattern.
    const QString pattern = form->Edit2->text();
    // With no text typeInto gives Edit2 the focus; selecting all and typing the pattern key by key
    // makes Edit1 be written from it.
    typeInto(form->Edit2, "");
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, pattern);
    const QString written = form->Edit1->text();
    // The window writes these values as words ending in INF or NAN.
    QVERIFY2(written.endsWith("INF") || written.endsWith("NAN"), qPrintable(written));
    typeInto(form->Edit1, "");
    form->Edit1->selectAll();
    // Typing that word back into Edit1 must give the same pattern, so the field reads what it
    // writes.
    QTest::keyClicks(form->Edit1, written);
    QCOMPARE(form->Edit2->text(), pattern);
}

void WindowTest::textThatGivesNoValueSaysWhy() {
    QFETCH(QString, format);
    QFETCH(bool, hex);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
    widgets::TextField *field = hex ? form->Edit2 : form->Edit1;
    widgets::TextField *derived = hex ? form->Edit1 : form->Edit2;
    // A note left from an earlier text goes once the text is merely incomplete.
    typeInto(field, hex ? "X" : "1E999");
    typeInto(field, "");
    field->selectAll();
    QTest::keyClicks(field, typed);
    auto *shown = form->findChild<QLabel *>(widgets::kNoteName);
    if (note.isEmpty()) {
        QVERIFY(shown == nullptr || !shown->isVisible());
        return;
    }
    // While a note shows, the other field and the bytes are empty.
    QCOMPARE(derived->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    QVERIFY(shown != nullptr && shown->isVisible());
    QCOMPARE(shown->text(), note);
    // The note's top must be at or below the field's bottom edge mapped to global coordinates, so
    // it shows under the field.
    QVERIFY(shown->geometry().top() >= field->mapToGlobal(QPoint(0, field->height())).y());
    // The note is no modal dialog, so the user can go on typing.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// The help text tells the whole window: every item of every menu by its caption (as the help
// writes captions, without the access key's '&'), every shortcut, and every key the window and
// its panel handle.
// Each language's help file names the captions that language's window shows.
void WindowTest::helpTextNamesEveryMenuItemAndKey_data() {
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("Japanese") << QStringLiteral(QORV_HELP_TEXT) << QByteArray();
    QTest::newRow("English") << QStringLiteral(QORV_HELP_TEXT_EN)
                             << QByteArray("[OPTION]\nLanguage=en\n");
}

void WindowTest::helpTextNamesEveryMenuItemAndKey() {
    QFETCH(QString, helpFile);
    QFETCH(QByteArray, settings);
    QFile file(helpFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    auto form = showForm(settings.isEmpty() ? nullptr : &settings);
    QStringList missing;
    int checked = 0;
    const auto named = [&help, &missing, &checked](const QString &text) {
        ++checked;
        if (!help.contains(text)) missing << text;
    };
    // std::function lets the lambda call itself for each submenu it meets.
    std::function<void(const QMenu *)> visit = [&](const QMenu *menu) {
        // Captions are compared with the access key's & removed, as the help writes them.
        named(QString(menu->title()).remove(u'&'));
        for (const QAction *item : menu->actions()) {
            if (item->isSeparator()) continue;
            named(QString(item->text()).remove(u'&'));
            // Shortcuts are taken in PortableText form, such as Ctrl+Z, spelt the way the keys
            // list below spells keys.
            if (!item->shortcut().isEmpty())
                named(item->shortcut().toString(QKeySequence::PortableText));
            if (item->menu() != nullptr) visit(item->menu());
        }
    };
    // Every menu on the menu bar is walked, then the context menu, which is not on the bar.
    for (const QAction *top : form->MainMenu1->actions()) visit(top->menu());
    visit(form->PopupMenu1);
    QVERIFY(checked > 40);  // the settings, edit, copy-as and context menus were all visited
    // These keys are handled without a menu item of their own, so they are listed by hand as the
    // help spells them.
    const QStringList keys = {"F1",
                              "F10",
                              "Alt",
                              "Escape",
                              "Shift+F10",
                              "Menu",
                              "Tab",
                              "Shift+Tab",
                              "Ctrl+Up",
                              "Ctrl+Down",
                              "Ctrl+Shift+Up",
                              "Ctrl+Shift+Down",
                              "Shift+Insert",
                              "Space",
                              "Up / Down / Left / Right",
                              "Ctrl+F",
                              "F3",
                              "Shift+F3"};
    for (const QString &key : keys) named(key);
    // The failure message lists every missing text, not just the first.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

void WindowTest::spacingAppliesAtOnce_data() {
    QTest::addColumn<QString>("format");  // the format item checked
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("spaced");
    QTest::newRow("32-bit") << "modefl" << "0000803F" << "00 00 80 3F";
    QTest::newRow("64-bit") << "modedo" << "000000000000F03F" << "00 00 00 00 00 00 F0 3F";
    QTest::newRow("80-bit") << "modeex" << "0000000000000080FF3F"
                            << "00 00 00 00 00 00 00 80 FF 3F";
}

void WindowTest::spacingAppliesAtOnce() {
    QFETCH(QString, format);
    QFETCH(QString, plain);
    QFETCH(QString, spaced);
    auto form = showForm();
    clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
    clickMenuItem(*form, form->N1, form->space1);  // nothing shown: nothing to show again
    QCOMPARE(form->Edit3->text(), "");
    // Spacing is off again before the value is typed, so the bytes first show plain.
    clickMenuItem(*form, form->N1, form->space1);
    typeInto(form->Edit1, "1");
    QCOMPARE(form->Edit3->text(), plain);
    // The spies start after typing, so they count only what the spacing toggles cause.
    QSignalSpy decimalChanges(form->Edit1, &QLineEdit::textChanged);
    QSignalSpy hexChanges(form->Edit2, &QLineEdit::textChanged);

    // Each toggle rewrites only Edit3, straight away, in the new form.
    clickMenuItem(*form, form->N1, form->space1);
    QVERIFY(form->space1->isChecked());
    QCOMPARE(form->Edit3->text(), spaced);
    clickMenuItem(*form, form->N1, form->space1);
    QCOMPARE(form->Edit3->text(), plain);
    clickMenuItem(*form, form->N1, form->space1);
    QCOMPARE(form->Edit3->text(), spaced);

    // Nothing else changed: the other fields, the focus, the undo.
    QCOMPARE(decimalChanges.size(), 0);
    QCOMPARE(hexChanges.size(), 0);
    QVERIFY(form->Edit1->hasFocus());
    // Ctrl+Z undoes the typing of 1, so the toggles added no undo step of their own.
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "");
    // And the next edit shows the bytes in the same form.
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    // A second Ctrl+Z brings 1 back, and the bytes come out spaced because spacing is on.
    QCOMPARE(form->Edit1->text(), "1");
    QCOMPARE(form->Edit3->text(), spaced);
}

void WindowTest::settingsItemsToggleOncePerClick() {
    auto form = showForm();
    // Stay-on-top starts checked, so the first click clears it.
    clickMenuItem(*form, form->N1, form->ontop1);
    QVERIFY(!form->ontop1->isChecked());
    clickMenuItem(*form, form->N1, form->ontop1);
    QVERIFY(form->ontop1->isChecked());

    clickMenuItem(*form, form->N1, form->space1);
    QVERIFY(form->space1->isChecked());
    clickMenuItem(*form, form->N1, form->space1);
    QVERIFY(!form->space1->isChecked());

    // A disabled item's handler never runs.
    form->space1->setEnabled(false);
    // QAction::trigger does nothing on a disabled action, so space1 stays unchecked.
    form->space1->trigger();
    QVERIFY(!form->space1->isChecked());
}

void WindowTest::stayOnTopFollowsTheItemAndKeepsTheFields() {
    auto form = showForm();
    // Stay-on-top is on by default and is set as a window flag.
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    typeInto(form->Edit1, "1");
    // With no text, typeInto moves the focus to Edit2 and leaves the texts as they are, as the
    // last checks show.
    typeInto(form->Edit2, "");
    QSignalSpy decimalChanges(form->Edit1, &QLineEdit::textChanged);
    QSignalSpy hexChanges(form->Edit2, &QLineEdit::textChanged);

    // Changing window flags hides a Qt window, so the window must be shown, activated and focused
    // on Edit2 again.
    clickMenuItem(*form, form->N1, form->ontop1);
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->Edit2->hasFocus());

    clickMenuItem(*form, form->N1, form->ontop1);
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->Edit2->hasFocus());
    QCOMPARE(form->Edit1->text(), "1");
    QCOMPARE(form->Edit2->text(), "3F800000");
    // Neither field's text changed across both toggles.
    QCOMPARE(decimalChanges.size(), 0);
    QCOMPARE(hexChanges.size(), 0);
}

// ---- The window ----

void WindowTest::windowHasTheFormsShape() {
    auto form = showForm();
    QCOMPARE(form->windowTitle(), "Tamsel");
    QCOMPARE(QGuiApplication::applicationDisplayName(), "Tamsel");
    // The client area is 294 by 120 below the menu bar, and the window is fixed at that size plus
    // the bar's height, with no maximize button.
    QCOMPARE(form->centralWidget()->size(), QSize(294, 120));
    QCOMPARE(form->centralWidget()->y(), form->MainMenu1->height());
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), QSize(294, 120 + form->MainMenu1->height()));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Dark blue, RGB 0, 0, 128, behind white 16-pixel captions.
    QCOMPARE(form->centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 128));

    const std::tuple<QLabel *, QString, QRect> labels[] = {
        {form->Label1, "10進数", {16, 19, 48, 16}},
        {form->Label2, "16進数", {16, 51, 48, 16}},
        {form->Label3, "Binary", {16, 83, 48, 16}}};
    for (const auto &[label, caption, geometry] : labels) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry(), geometry);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(label->font().pixelSize(), 16);
        QCOMPARE(label->font().families().constFirst(), "ＭＳ ゴシック");
        // Some Japanese font is there to draw the caption.
        QVERIFY(QFontMetrics(label->font()).inFont(caption.back()));
    }
    // The fields sit at x 76, 201 pixels wide and 24 high, 32 pixels apart.
    const std::pair<widgets::TextField *, QRect> fields[] = {{form->Edit1, {76, 16, 201, 24}},
                                                            {form->Edit2, {76, 48, 201, 24}},
                                                            {form->Edit3, {76, 80, 201, 24}}};
    for (const auto &[field, geometry] : fields) {
        QCOMPARE(field->geometry(), geometry);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(field->contextMenuPolicy(), Qt::DefaultContextMenu);
    }
    // Edit3 is read-only and painted in the button colour.
    QVERIFY(form->Edit3->isReadOnly());
    QCOMPARE(form->Edit3->palette().color(QPalette::Base),
             form->Edit3->palette().color(QPalette::Button));
    // The decimal field has the focus at start.
    QVERIFY(form->Edit1->hasFocus());
}

void WindowTest::menusHaveTheirCaptionsAndShortcuts() {
    auto form = showForm();
    const QList<QAction *> bar = form->MainMenu1->actions();
    // The bar holds two menus only: settings and edit.
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar.at(0)->text(), "設定(&O)");
    QCOMPARE(bar.at(1)->text(), "編集(&E)");

    struct Item {
        QAction *item;
        QString name, caption, shortcut;
    };
    // Each entry is compared with the action at the same index, so the order matters; separators
    // have empty captions, and N13 is the small formats submenu's action.
    const Item settingsItems[] = {{form->ontop1, "ontop1", "常に前面に表示(&T)", ""},
                                  {form->space1, "space1", "バイナリ表示はスペース区切(&S)", ""},
                                  {form->detail1, "detail1", "詳細表示(&I)", ""},
                                  {form->N6, "N6", "", ""},
                                  {form->modeha, "modeha", "16bit(&H)", ""},
                                  {form->modebf, "modebf", "bfloat16(&B)", ""},
                                  {form->modefl, "modefl", "32bit(&F)", ""},
                                  {form->modedo, "modedo", "64bit(&D)", ""},
                                  {form->modeex, "modeex", "80bit(&X)", ""},
                                  {form->modequ, "modequ", "128bit(&Q)", ""},
                                  {form->findChild<QAction *>("N13"), "N13",
                                   "8ビット以下の形式(&L)", ""},
                                  {form->Order1->menuAction(), "Order1", "バイト順(&Y)", ""},
                                  {form->N12, "N12", "", ""},
                                  {form->Language1->menuAction(), "Language1",
                                   "言語 / Language(&G)", ""}};
    // std::size gives the array's length, compared first so the loop stays in range.
    QCOMPARE(form->N1->actions().size(), std::size(settingsItems));
    for (qsizetype i = 0; i < form->N1->actions().size(); ++i) {
        QCOMPARE(form->N1->actions().at(i), settingsItems[i].item);
        QCOMPARE(settingsItems[i].item->objectName(), settingsItems[i].name);
        QCOMPARE(settingsItems[i].item->text(), settingsItems[i].caption);
    }
    QVERIFY(form->N6->isSeparator());
    QVERIFY(form->ontop1->isChecked());
    QVERIFY(!form->space1->isChecked());
    QVERIFY(!form->detail1->isChecked());
    // At start 32-bit is the one width item checked.
    QVERIFY(form->modefl->isChecked());
    for (QAction *other : {form->modeha, form->modebf, form->modedo, form->modeex, form->modequ})
        QVERIFY(!other->isChecked());

    const Item editItems[] = {
        {form->Undo1, "Undo1", "元に戻す(&U)", "Ctrl+Z"},
        {form->N8, "N8", "", ""},
        {form->Cut1, "Cut1", "切り取り(&T)", "Ctrl+X"},
        {form->Copy1, "Copy1", "コピー(&C)", "Ctrl+C"},
        {form->CopyAs1->menuAction(), "CopyAs1", "形式を指定してコピー(&F)", ""},
        {form->Paste1, "Paste1", "貼り付け(&P)", "Ctrl+V"},
        {form->PasteSpecial1, "PasteSpecial1", "反転して貼り付け(&H)", ""},
        {form->Delete1, "Delete1", "削除(&D)", ""},
        {form->N9, "N9", "", ""},
        {form->SelectAll1, "SelectAll1", "すべて選択(&A)", ""}};
    // The context menu repeats the edit menu item for item under its own names; each twin must
    // share the caption, shortcut and enabled state.
    const QStringList popupNames{"Undo2",         "N10",     "Cut2", "Copy2",      "CopyAs2",
                                 "Paste2",        "PasteSpecial2", "Delete2", "N11",
                                 "SelectAll2"};
    QCOMPARE(form->N7->actions().size(), std::size(editItems));
    QCOMPARE(form->PopupMenu1->actions().size(), std::size(editItems));
    for (qsizetype i = 0; i < form->N7->actions().size(); ++i) {
        const Item &expected = editItems[i];
        QAction *twin = form->PopupMenu1->actions().at(i);
        QCOMPARE(form->N7->actions().at(i), expected.item);
        QCOMPARE(expected.item->objectName(), expected.name);
        QCOMPARE(twin->objectName(), popupNames.at(i));
        for (QAction *item : {expected.item, twin}) {
            QCOMPARE(item->text(), expected.caption);
            QCOMPARE(item->shortcut().toString(), expected.shortcut);
            QVERIFY(item->isEnabled());
        }
        QCOMPARE(form->findChild<QAction *>(popupNames.at(i)), twin);
    }
    // The context menu's fifth item is its own copy-as submenu, not the edit menu's.
    QCOMPARE(form->CopyAs2->menuAction(), form->PopupMenu1->actions().at(4));
    const Item copyAsItems[] = {
        {nullptr, "copyAsHex", "0x付きの16進数(&X)", ""},
        {nullptr, "copyAsMemory", "メモリ順のバイト(&M)", ""},
        {nullptr, "copyAsBigEndian", "ビッグエンディアンのバイト(&B)", ""},
        {nullptr, "copyAsCArray", "C の配列(&A)", ""},
        {nullptr, "copyAsPython", "Python の bytes(&P)", ""},
        {nullptr, "copyAsLiteral", "C/C++ のリテラル(&L)", ""},
        {nullptr, "copyAsShortest", "最短の10進数(&S)", ""},
        {nullptr, "copyAsDCBA", "バイト DCBA(&1)", ""},
        {nullptr, "copyAsABCD", "バイト ABCD(&2)", ""},
        {nullptr, "copyAsBADC", "バイト BADC(&3)", ""},
        {nullptr, "copyAsCDAB", "バイト CDAB(&4)", ""},
        {nullptr, "copyAsRegisters", "Modbus レジスタ(&R)", ""},
        {nullptr, "copyAsRegistersSwapped", "Modbus レジスタ ワード入れ替え(&G)", ""}};
    // Both copy-as submenus, the edit menu's and the context menu's, list the same thirteen items
    // in this order.
    for (const QMenu *copyAs : {form->CopyAs1, form->CopyAs2}) {
        QCOMPARE(copyAs->actions().size(), std::size(copyAsItems));
        for (qsizetype i = 0; i < copyAs->actions().size(); ++i) {
            QCOMPARE(copyAs->actions().at(i)->objectName(), copyAsItems[i].name);
            QCOMPARE(copyAs->actions().at(i)->text(), copyAsItems[i].caption);
        }
    }
}

void WindowTest::tabSelectsTheFieldAndAClickDoesNot() {
    auto form = showForm();
    typeInto(form->Edit1, "1");
    // Tab selects the whole of the next field and wraps from Edit3 back to Edit1.
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QVERIFY(form->Edit2->hasFocus());
    QCOMPARE(form->Edit2->selectedText(), "3F800000");
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QVERIFY(form->Edit3->hasFocus());
    QCOMPARE(form->Edit3->selectedText(), "0000803F");
    QTest::keyClick(form->Edit3, Qt::Key_Tab);
    QVERIFY(form->Edit1->hasFocus());
    QCOMPARE(form->Edit1->selectedText(), "1");

    // A mouse click gives the focus without selecting.
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    QVERIFY(form->Edit2->hasFocus());
    QVERIFY(!form->Edit2->hasSelectedText());
}

void WindowTest::focusReturnsToTheLastFieldOnReactivation() {
    auto form = showForm();
    QTest::mouseClick(form->Edit3, Qt::LeftButton);
    // A second top-level window takes activation away; once the form is active again the focus
    // must be back in Edit3, the field last clicked.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form->Edit3->hasFocus());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->Edit3->hasFocus());
}

// ---- Options between runs ----

void WindowTest::optionsAreReadAtStartAndWrittenOnClose() {
    // CRLF line ends are read like LF; OPT_01 follows stay-on-top, OPT_02 spaced bytes, and
    // OPT_03=0 with no Format gives 64-bit.
    const QByteArray saved = "[OPTION]\r\nOPT_01=0\r\nOPT_02=1\r\nOPT_03=0\r\n";
    auto form = showForm(&saved);
    QVERIFY(!form->ontop1->isChecked());
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form->space1->isChecked());
    QVERIFY(!form->modefl->isChecked());
    QVERIFY(form->modedo->isChecked());
    typeInto(form->Edit2, "3FF0000000000000");
    QCOMPARE(form->Edit2->text(), "3FF0000000000000");
    QCOMPARE(form->Edit3->text(), "00 00 00 00 00 00 F0 3F");

    clickMenuItem(*form, form->N1, form->ontop1);
    clickMenuItem(*form, form->N1, form->modefl);
    form->close();
    QFile file(formtest::settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // After stay-on-top is turned on and 32-bit chosen, all three options read 1 and Format names
    // binary32.
    QVERIFY2(written.contains("OPT_01=1") && written.contains("OPT_02=1") &&
                 written.contains("OPT_03=1") && written.contains("Format=binary32"),
             qPrintable(written));
}

void WindowTest::formatIsReadAtStartAndWrittenOnClose_data() {
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("item");    // checked at start
    QTest::addColumn<int>("digits");      // the hex field's limit at start
    QTest::addColumn<QString>("chosen");  // the item clicked before closing
    QTest::addColumn<QString>("bits32");  // "OPT_03" written
    QTest::addColumn<QString>("format");  // "Format" written
    // A known Format decides whatever OPT_03 says and wherever it stands; OPT_03 is written 1 only
    // in the last row, where 32-bit is chosen.
    QTest::newRow("Format wins over OPT_03") << QByteArray("[OPTION]\nOPT_03=1\nFormat=x87\n")
                                             << "modeex" << 20 << "modeha" << "0" << "binary16";
    QTest::newRow("Format before OPT_03")
        << QByteArray("[OPTION]\nFormat=binary128\nOPT_03=1\n") << "modequ" << 32 << "modequ"
        << "0" << "binary128";
    QTest::newRow("OPT_03 alone") << QByteArray("[OPTION]\nOPT_03=0\n") << "modedo" << 16
                                  << "modebf" << "0" << "bfloat16";
    // binary80 is no name the window knows, so OPT_03=0 decides and gives 64-bit.
    QTest::newRow("unknown Format: OPT_03 decides")
        << QByteArray("[OPTION]\nOPT_03=0\nFormat=binary80\n") << "modedo" << 16 << "modefl"
        << "1" << "binary32";
}

void WindowTest::formatIsReadAtStartAndWrittenOnClose() {
    QFETCH(QByteArray, saved);
    QFETCH(QString, item);
    QFETCH(int, digits);
    QFETCH(QString, chosen);
    QFETCH(QString, bits32);
    QFETCH(QString, format);
    auto form = showForm(&saved);
    QVERIFY(form->findChild<QAction *>(item)->isChecked());
    QCOMPARE(form->Edit2->maxInputLength(), digits);
    // The conversions and the window's width follow the format from the start.
    QCOMPARE(form->centralWidget()->width() > 294, digits > 16);
    typeInto(form->Edit1, "1");
    // 1 fills the whole pattern, so its length is the mode's digit count.
    QCOMPARE(form->Edit2->text().size(), digits);

    clickMenuItem(*form, form->N1, form->findChild<QAction *>(chosen));
    form->close();
    QFile file(formtest::settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QVERIFY2(lines.contains("OPT_03=" + bits32) && lines.contains("Format=" + format),
             qPrintable(lines.join(u'|')));
}

void WindowTest::failedSaveKeepsTheWindowOpenOnce_data() {
    QTest::addColumn<bool>("mended");       // the cause is removed after the first failure
    QTest::addColumn<bool>("closedAgain");  // then the window is closed; else the session ends
    QTest::newRow("fails again: shown again, and the window closes") << false << true;
    QTest::newRow("mended: the second close saves") << true << true;
    QTest::newRow("mended, then the session ends: saved silently") << true << false;
}

void WindowTest::failedSaveKeepsTheWindowOpenOnce() {
    QFETCH(bool, mended);
    QFETCH(bool, closedAgain);
    auto form = showForm();
    // A folder where the settings file should be: it is never replaced, not even by root.
    QVERIFY(QDir().mkpath(formtest::settingsFile()));
    QStringList shown;
    QTimer closer;
    // Every 10 ms any modal message box is recorded as title|text, checked to be a critical box
    // and accepted, so the close does not block.
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() + "|" + box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->accept();
        }
    });
    closer.start(10);

    // The first failed save shows one box and keeps the window open.
    form->close();
    QVERIFY(form->isVisible());
    QCOMPARE(shown.size(), 1);
    // Removing the folder lets the next write succeed.
    if (mended) QVERIFY(QDir().rmdir(formtest::settingsFile()));
    if (closedAgain) {
        // Unmended, the second close fails again and shows a second box, yet the window closes
        // this time.
        form->close();
        QVERIFY(!form->isVisible());
    }
    // Quitting after that makes no further attempt and shows no further box.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    closer.stop();
    const bool saved = QFileInfo(formtest::settingsFile()).isFile();
    QDir().rmdir(formtest::settingsFile());

    // Two boxes when unmended, one for each failed close; one when mended.
    QCOMPARE(shown.size(), mended ? 1 : 2);
    for (const QString &box : shown) {
        QVERIFY2(box.startsWith("Tamsel|" + formtest::settingsFile()), qPrintable(box));
        QVERIFY2(box.endsWith("に書き込めません."), qPrintable(box));
    }
    // The file exists exactly in the mended rows, including the one where only quitting saved it.
    QCOMPARE(saved, mended);
}

void WindowTest::decimalSeparatorComesFromTheSystemLocale() {
    const QString point = QLocale::system().decimalPoint();
    // Whichever of point and comma the system locale does not use.
    const QString other = point == "," ? "." : ",";
    auto form = showForm();
    typeInto(form->Edit1, "1" + point + "5");
    QCOMPARE(form->Edit2->text(), "3FC00000");
    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, "1" + other + "5");
    // The other separator gives no value.
    QCOMPARE(form->Edit2->text(), "");
}

// ---- Help ----

void WindowTest::f1ShowsTheHelpTextBesideTheProgram() {
    // The help file's path comes from the test program's own path.
    const QString helpFile = help::HelpFilePath(QCoreApplication::applicationFilePath());
    QFile file(helpFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("F1: この説明\n");
    file.close();
    auto form = showForm();
    typeInto(form->Edit1, "1");
    QTest::keyClick(form->Edit1, Qt::Key_F1);
    // The file is removed right after F1, so the text checked below shows that the viewer read it
    // during the key press.
    QFile::remove(helpFile);
    QWidget *viewer = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The viewer is found among the visible top-level windows by its object name.
        if (window->isVisible() && window->objectName() == "Notepad") viewer = window;
    }
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->windowTitle(), QFileInfo(helpFile).fileName() + " - メモ帳");
    auto *text = viewer->findChild<QPlainTextEdit *>();
    QVERIFY(text != nullptr);
    QCOMPARE(text->toPlainText(), "F1: この説明\n");
    // The key went on to the field as well, which took it as no text.
    QCOMPARE(form->Edit1->text(), "1");
    viewer->close();
}

// ---- Errors ----

void WindowTest::exceptionFromAnEventHandlerIsShownAndTheWindowGoesOn() {
    auto form = showForm();
    // A widget of the window whose key handler throws, as an allocation that fails can.
    class Throwing : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void keyPressEvent(QKeyEvent *) override { throw std::runtime_error("試験のエラー"); }
    };
    // Parented to the central widget so it is part of the window; deleted by hand after the key is
    // sent.
    auto *throwing = new Throwing(form->centralWidget());
    const QStringList shown =
        formtest::errorBoxesDuring([throwing] { QTest::keyClick(throwing, Qt::Key_A); });
    delete throwing;
    // The box shows the exception's message with a full stop added.
    QCOMPARE(shown, QStringList{"試験のエラー."});
    QVERIFY(form->isVisible());
    // takeBackActivation gives activation back to the form after the box; a conversion then works
    // as before.
    formtest::takeBackActivation(*form);
    typeInto(form->Edit1, "1");
    QCOMPARE(form->Edit2->text(), "3F800000");
}

int main(int argc, char *argv[]) {
    // widgets::Application is used instead of QTEST_MAIN, and initialiseApplication sets the
    // display name that windowHasTheFormsShape checks.
    widgets::Application application(argc, argv);
    widgets::initialiseApplication("Tamsel");
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window.moc"
