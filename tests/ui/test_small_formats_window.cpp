// The small formats of machine learning in the window: the settings menu's submenu, one radio
// group with the six formats' items, the fields in one byte, the settings file, the panel.
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "formfixture.h"
#include "inspector/bit_cells.h"
#include "inspector/inspector_panel.h"
#include "widgets/menu.h"
#include "widgets/note.h"

using formtest::clickMenuItem;
using formtest::clickSubmenuItem;
using formtest::showForm;
using formtest::typeInto;

class SmallFormatsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void submenuHoldsTheEightItems();
    void choosingAnItemUnchecksTheOthers();
    void fieldsConvertInTheChosenFormat_data();
    void fieldsConvertInTheChosenFormat();
    void formatIsSavedByItsLongName();
    void literalItemIsDisabled();
    void e8m0PanelHasNoSignCell();
    void decimalTextTheFormatCannotHoldSaysWhy_data();
    void decimalTextTheFormatCannotHoldSaysWhy();
};

namespace {

QMenu *submenu(TFormQORV &form) { return form.findChild<QMenu *>("N13"); }

QAction *item(TFormQORV &form, const char *name) { return form.findChild<QAction *>(name); }

}  // namespace

void SmallFormatsWindowTest::submenuHoldsTheEightItems() {
    auto form = showForm();
    QMenu *menu = submenu(*form);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), QStringLiteral("8ビット以下の形式(&L)"));
    // Right after 128bit(&Q) in the settings menu.
    const QList<QAction *> settings = form->N1->actions();
    // The submenu's own action must sit at the index just after the 128-bit item in the settings
    // menu's action list.
    QCOMPARE(settings.indexOf(menu->menuAction()), settings.indexOf(form->modequ) + 1);
    const QStringList names{"modeE4M3", "modeE5M2", "modeE4M3FNUZ", "modeE5M2FNUZ",
                            "modeE3M2", "modeE2M3", "modeE2M1",     "modeE8M0"};
    const QStringList captions{"FP8 E4M3(&4)",     "FP8 E5M2(&5)", "FP8 E4M3FNUZ(&U)",
                               "FP8 E5M2FNUZ(&Z)", "FP6 E3M2(&3)", "FP6 E2M3(&2)",
                               "FP4 E2M1(&1)",     "E8M0(&8)"};
    // The count is checked first so the loop below cannot read past the end of either list; each
    // item must carry the name and caption at its index, and none starts checked.
    QCOMPARE(menu->actions().size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(menu->actions().at(i)->objectName(), names.at(i));
        QCOMPARE(menu->actions().at(i)->text(), captions.at(i));
        QVERIFY(!menu->actions().at(i)->isChecked());
    }
}

void SmallFormatsWindowTest::choosingAnItemUnchecksTheOthers() {
    auto form = showForm();
    // A value is typed first so that the emptying of the fields on the format change can be seen.
    typeInto(form->Edit1, "1");
    clickSubmenuItem(*form, form->N1, submenu(*form), item(*form, "modeE4M3"));
    QVERIFY(item(*form, "modeE4M3")->isChecked());
    // Checking E4M3 unchecks the 32-bit item that was on at start, so the small formats and the
    // width items behave as one exclusive choice.
    QVERIFY(!form->modefl->isChecked());
    QVERIFY(form->Edit1->text().isEmpty());  // a change of format empties the fields
    clickSubmenuItem(*form, form->N1, submenu(*form), item(*form, "modeE8M0"));
    QVERIFY(item(*form, "modeE8M0")->isChecked());
    QVERIFY(!item(*form, "modeE4M3")->isChecked());
    clickMenuItem(*form, form->N1, form->modedo);
    QVERIFY(form->modedo->isChecked());
    QVERIFY(!item(*form, "modeE8M0")->isChecked());
    // Back in 64-bit the hexadecimal field takes 16 digits again, up from the 2 it takes in every
    // small format.
    QCOMPARE(form->Edit2->maxInputLength(), 16);
}

void SmallFormatsWindowTest::fieldsConvertInTheChosenFormat_data() {
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("field");  // "decimal" or "hex": where the keys go
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("bytes");
    // E4M3 has exponent bias 7: 1C is 1.5 × 2^-4 = 0.09375 and 1D is 1.625 × 2^-4 = 0.1015625, and
    // 0.1 is nearer 1D. The decimal field keeps the typed text, not the rounded value.
    QTest::newRow("E4M3 0.1") << "modeE4M3"
                              << "decimal"
                              << "0.1"
                              << "0.1"
                              << "1D"
                              << "1D";
    // 7E is sign 0, exponent 1111 and mantissa 110, so 1.75 × 2^(15−7) = 448, written back with
    // six decimals.
    QTest::newRow("E4M3 7E") << "modeE4M3"
                             << "hex"
                             << "7e"
                             << "448.000000"
                             << "7E"
                             << "7E";
    // 465 lies past 448 and past 464, halfway to the next step of 480, so no pattern is given and
    // both other fields stay empty.
    QTest::newRow("E4M3 465") << "modeE4M3"
                              << "decimal"
                              << "465"
                              << "465"
                              << ""
                              << "";
    // In the FNUZ formats 80, the sign bit alone, is the NaN, and the decimal field writes it as
    // -NAN.
    QTest::newRow("FNUZ NaN") << "modeE4M3FNUZ"
                              << "hex"
                              << "80"
                              << "-NAN"
                              << "80"
                              << "80";
    // FF is E8M0's NaN pattern, written as +NAN.
    QTest::newRow("E8M0 FF") << "modeE8M0"
                             << "hex"
                             << "ff"
                             << "+NAN"
                             << "FF"
                             << "FF";
    // E8M0 holds only powers of two, 2^(pattern−127): 80 is 2^1 = 2, and the row expects it for 3
    // while the decimal field keeps the typed 3.
    QTest::newRow("E8M0 3") << "modeE8M0"
                            << "decimal"
                            << "3"
                            << "3"
                            << "80"
                            << "80";
    // FP6 fills only six bits, so 40 (bit 6 set) is past 3F and gives no value: the decimal and
    // bytes fields stay empty while the typed digits remain.
    QTest::newRow("FP6 40") << "modeE3M2"
                            << "hex"
                            << "40"
                            << ""
                            << "40"
                            << "";
    // E2M1 has exponent bias 1: 06 is exponent 11, mantissa 0, so 2^(3−1) = 4, and 07 is 6; 5 lies
    // halfway between them and the row expects 06.
    QTest::newRow("FP4 5") << "modeE2M1"
                           << "decimal"
                           << "5"
                           << "5"
                           << "06"
                           << "06";
}

void SmallFormatsWindowTest::fieldsConvertInTheChosenFormat() {
    QFETCH(QString, itemName);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, decimal);
    QFETCH(QString, hex);
    QFETCH(QString, bytes);
    auto form = showForm();
    // Taken before the format change so the width can be compared after it.
    const int width = form->centralWidget()->width();
    clickSubmenuItem(*form, form->N1, submenu(*form), item(*form, qPrintable(itemName)));
    // Every small format is one byte, so the hexadecimal field takes two digits, and the central
    // widget keeps its width.
    QCOMPARE(form->Edit2->maxInputLength(), 2);
    QCOMPARE(form->centralWidget()->width(), width);  // the form's own width
    typeInto(field == "decimal" ? form->Edit1 : form->Edit2, keys);
    QCOMPARE(form->Edit1->text(), decimal);
    QCOMPARE(form->Edit2->text(), hex);
    QCOMPARE(form->Edit3->text(), bytes);
}

void SmallFormatsWindowTest::formatIsSavedByItsLongName() {
    // A known Format name decides over OPT_03=1, and the upper-case spelling still matches the
    // item.
    const QByteArray saved = "[OPTION]\nOPT_03=1\nFormat=FLOAT8_E5M2FNUZ\n";
    auto form = showForm(&saved);
    QVERIFY(item(*form, "modeE5M2FNUZ")->isChecked());
    QVERIFY(!form->modefl->isChecked());
    QCOMPARE(form->Edit2->maxInputLength(), 2);
    clickSubmenuItem(*form, form->N1, submenu(*form), item(*form, "modeE2M3"));
    form->close();
    QFile file(formtest::settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // On close the name is written in lower case and OPT_03 is written 0, since the chosen format
    // is not 32-bit.
    QVERIFY2(lines.contains("OPT_03=0") && lines.contains("Format=float6_e2m3fn"),
             qPrintable(lines.join(u'|')));
}

void SmallFormatsWindowTest::literalItemIsDisabled() {
    auto form = showForm();
    clickSubmenuItem(*form, form->N1, submenu(*form), item(*form, "modeE4M3"));
    // 38 in E4M3 is sign 0, exponent 0111, mantissa 000: 2^(7−7) = 1, a finite value for the copy
    // items to work on.
    typeInto(form->Edit2, "38");
    // N7 holds the edit items; the enabled states below are read after its click handler has run.
    form->N7Click();
    QVERIFY(form->CopyAs1->menuAction()->isEnabled());
    // For this format the C/C++ literal item is disabled while the copy-as submenu and its 0x
    // hexadecimal item stay enabled.
    QVERIFY(!form->findChild<QAction *>("copyAsLiteral")->isEnabled());
    QVERIFY(form->findChild<QAction *>("copyAsHex")->isEnabled());
}

// E8M0's eight bits are all exponent: no sign cell. E4M3's 7E has a finite all-ones field.
void SmallFormatsWindowTest::e8m0PanelHasNoSignCell() {
    // The format comes from its name in the settings file rather than from the menu.
    const QByteArray saved = "[OPTION]\nOPT_04=1\nFormat=float8_e8m0fnu\n";
    auto form = showForm(&saved);
    // 7F is 2^(127−127) = 1, so the eight cells read 01111111 from the top bit down.
    typeInto(form->Edit2, "7F");
    auto *panel = form->findChild<inspector::InspectorPanel *>();
    QVERIFY(panel != nullptr);
    const inspector::BitCells *cells = panel->bitCells();
    // One cell per bit of the byte, and none of them may belong to the sign group.
    QCOMPARE(cells->cells().size(), size_t{8});
    QString digits;
    for (int i = 0; i < 8; ++i) {
        QVERIFY(cells->cells()[static_cast<size_t>(i)].group != inspector::BitGroup::Sign);
        // value(i) is a single bit, added to '0' to build the digit string compared below.
        digits += QChar(u'0' + cells->value(i));
    }
    QCOMPARE(digits, QStringLiteral("01111111"));
}

// QTEST_MAIN expands to a main() that builds the application and runs this class's slots; it needs
// only the class declared above.
QTEST_MAIN(SmallFormatsWindowTest)
void SmallFormatsWindowTest::decimalTextTheFormatCannotHoldSaysWhy_data() {
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    // Each row names a text the chosen format cannot hold; a note then gives the reason in place
    // of a value.
    QTest::newRow("infinity in E4M3") << "modeE4M3"
                                      << "inf"
                                      << "FP8 E4M3 には無限大がありません";
    QTest::newRow("NaN in E2M1") << "modeE2M1"
                                 << "nan"
                                 << "FP4 E2M1 には NaN がありません";
    // E8M0 holds only 2^(pattern−127), which is always positive, so -1 and 0 both fall outside it
    // and get the same note.
    QTest::newRow("negative in E8M0") << "modeE8M0"
                                      << "-1"
                                      << "E8M0 は正の値しか表せません";
    QTest::newRow("zero in E8M0") << "modeE8M0"
                                  << "0"
                                  << "E8M0 は正の値しか表せません";
}

void SmallFormatsWindowTest::decimalTextTheFormatCannotHoldSaysWhy() {
    QFETCH(QString, itemName);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    auto form = showForm();
    clickSubmenuItem(*form, form->N1, submenu(*form), item(*form, qPrintable(itemName)));
    typeInto(form->Edit1, typed);
    // Such a text gives neither a pattern nor bytes.
    QCOMPARE(form->Edit2->text(), "");
    QCOMPARE(form->Edit3->text(), "");
    // The note is looked up by its object name; the null check covers a note that was never made.
    auto *shown = form->findChild<QLabel *>(widgets::kNoteName);
    QVERIFY(shown != nullptr && shown->isVisible());
    QCOMPARE(shown->text(), note);
    // A value the format holds takes the note away.
    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, "1");
    QVERIFY(!shown->isVisible());
    QVERIFY(!form->Edit2->text().isEmpty());
}

#include "test_small_formats_window.moc"
