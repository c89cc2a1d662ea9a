// The inspector panel in the main window: the detail item shows and hides it, it follows the
// fields as the user types, a flipped bit and Ctrl+Up/Down in the hexadecimal field write all
// three fields, and its values are copied with the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include "formfixture.h"
#include "inspector/bit_cells.h"
#include "inspector/inspector_panel.h"
#include "inspector/value_text.h"
#include "widgets/menu.h"

using formtest::clickMenuItem;
using formtest::clickSubmenuItem;
using formtest::showForm;
using formtest::typeInto;
using inspector::InspectorPanel;
using Value = InspectorPanel::Value;

namespace {

void showDetail(TFormQORV &form) {
    clickMenuItem(form, form.N1, form.detail1);
    if (!form.detail1->isChecked() || form.Inspector1 == nullptr) qFatal("no inspector panel");
}

// The name of what has the keyboard: the cell a screen reader is told of, or the field.
QString focusedName() {
    QWidget *focused = QApplication::focusWidget();
    if (focused == nullptr) return QStringLiteral("none");
    QAccessibleInterface *focusedCell =
        qobject_cast<inspector::BitCells *>(focused) != nullptr
            ? QAccessible::queryAccessibleInterface(focused)->focusChild()
            : nullptr;
    if (focusedCell != nullptr) return focusedCell->text(QAccessible::Name);
    return focused->accessibleName().isEmpty() ? focused->objectName() : focused->accessibleName();
}

void clickCell(const InspectorPanel &panel, size_t cell) {
    QTest::mouseClick(panel.bitCells(), Qt::LeftButton, {},
                      panel.bitCells()->cells().at(cell).rect.center());
}

}  // namespace

class InspectorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void detailItemGrowsTheWindowDownwardAndOffRestoresIt();
    void panelFollowsEveryChangeOfTheFields();
    void flippedBitIsWrittenAsIfTyped();
    void ctrlArrowsStepTheHexField_data();
    void ctrlArrowsStepTheHexField();
    void panelValuesAreCopiedWithTheKeyboard();
    void detailOptionSurvivesARestart();
    void widerFormatsWidenThePanel();
    void cellsBuildAValueFromNothing_data();
    void cellsBuildAValueFromNothing();
    void shiftF10OpensThePanelsContextMenus();
    void choosingAnOrderMovesTheMark();
};

void InspectorWindowTest::detailItemGrowsTheWindowDownwardAndOffRestoresIt() {
    auto form = showForm();
    const QSize plain = form->size();
    // High on the screen, so that the grown window fits below.
    const QRect screen = form->screen()->availableGeometry();
    form->move(form->x(), screen.top());
    QTRY_COMPARE(form->frameGeometry().top(), screen.top());
    const QPoint topLeft = form->geometry().topLeft();
    QVERIFY(!form->detail1->isChecked());
    QVERIFY(form->Inspector1 == nullptr);
    typeInto(form->Edit1, "1");

    showDetail(*form);
    QVERIFY(form->Inspector1->isVisible());
    QCOMPARE(form->Inspector1->geometry(), QRect(0, 120, 294, form->Inspector1->height()));
    QCOMPARE(form->centralWidget()->size(), QSize(294, 120 + form->Inspector1->height()));
    QTRY_COMPARE(form->size(), plain + QSize(0, form->Inspector1->height()));
    QCOMPARE(form->geometry().topLeft(), topLeft);
    QCOMPARE(form->Inspector1->pattern(), "3F800000");  // what the fields held already
    const int height32 = form->Inspector1->height();

    // 64 bits need more rows of cells; back in 32-bit the window shrinks again.
    clickMenuItem(*form, form->N1, form->modedo);
    QCOMPARE(form->Inspector1->bitCells()->cells().size(), size_t{64});
    QVERIFY(form->Inspector1->height() > height32);
    QTRY_COMPARE(form->size(), plain + QSize(0, form->Inspector1->height()));
    clickMenuItem(*form, form->N1, form->modefl);
    QCOMPARE(form->Inspector1->height(), height32);
    QTRY_COMPARE(form->size(), plain + QSize(0, height32));

    clickMenuItem(*form, form->N1, form->detail1);
    QVERIFY(!form->detail1->isChecked());
    QVERIFY(!form->Inspector1->isVisible());
    QCOMPARE(form->centralWidget()->size(), QSize(294, 120));
    QTRY_COMPARE(form->size(), plain);
    QCOMPARE(form->geometry().topLeft(), topLeft);

    // Near the bottom of the screen the grown window moves up just enough to stay on it.
    const QRect available = form->screen()->availableGeometry();
    form->move(form->x(), available.bottom() - form->frameGeometry().height() - 10);
    QTRY_COMPARE(form->frameGeometry().bottom(), available.bottom() - 11);
    showDetail(*form);
    QTRY_COMPARE(form->frameGeometry().bottom(), available.bottom());
    clickMenuItem(*form, form->N1, form->detail1);
    QTRY_COMPARE(form->size(), plain);
    // Hidden, the panel is left alone; shown again, it catches up.
    QCOMPARE(form->Inspector1->pattern(), "");  // the change of format emptied the fields
    typeInto(form->Edit1, "5");
    QCOMPARE(form->Inspector1->pattern(), "");
    showDetail(*form);
    QCOMPARE(form->Inspector1->pattern(), "40A00000");
}

void InspectorWindowTest::panelFollowsEveryChangeOfTheFields() {
    auto form = showForm();
    showDetail(*form);
    InspectorPanel *panel = form->Inspector1;
    // Keystroke by keystroke in the decimal field, with what became of the typed text.
    const std::tuple<QString, QString, QString> typing[] = {
        {"0", "00000000", "誤差なし"},
        {".", "00000000", "誤差なし"},
        {"1", "3DCCCCCD", "+1.4901161E-9"},
        {"x", "", ""},
    };
    for (const auto &[key, pattern, difference] : typing) {
        typeInto(form->Edit1, key);
        QCOMPARE(panel->pattern(), pattern);
        QCOMPARE(panel->value(Value::Difference), difference);
    }
    QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    QCOMPARE(panel->value(Value::Shortest), "0.1");

    // The hexadecimal field: nothing until the last digit is in, no typed decimal to compare.
    form->Edit2->clear();
    typeInto(form->Edit2, "3FC0000");
    QCOMPARE(panel->pattern(), "");
    QCOMPARE(panel->value(Value::Class), "");
    typeInto(form->Edit2, "0");
    QCOMPARE(panel->pattern(), "3FC00000");
    QCOMPARE(panel->value(Value::Exact), "1.5");
    QCOMPARE(panel->value(Value::Difference), "");

    // Paste reversed writes the hexadecimal field: the panel follows that too.
    formtest::setClipboardText("01 00 80 7F");
    clickMenuItem(*form, form->N7, form->PasteSpecial1);
    QCOMPARE(form->Edit2->text(), "7F800001");
    QCOMPARE(panel->value(Value::Class), "シグナリング NaN、ペイロード 0x000001");

    // A change of format empties the fields and the panel takes the new layout.
    clickMenuItem(*form, form->N1, form->modedo);
    QCOMPARE(panel->pattern(), "");
    QCOMPARE(panel->format(), conversion::Format::Binary64);
    typeInto(form->Edit2, "000FFFFFFFFFFFFF");
    QCOMPARE(panel->value(Value::Class), "非正規化数");
    QCOMPARE(panel->value(Value::Exponent), "0 (2^-1022)");
    QCOMPARE(panel->value(Value::Exact).size(), 1076);
    QCOMPARE(panel->value(Value::Shortest), "2.225073858507201E-308");
}

void InspectorWindowTest::flippedBitIsWrittenAsIfTyped() {
    auto form = showForm();
    showDetail(*form);
    typeInto(form->Edit2, "3F800000");
    // The cells come after the binary field in the Tab order.
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    QTest::keyClick(form->Edit3, Qt::Key_Tab);
    QCOMPARE(focusedName(), "符号");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(form->Edit2->text(), "BF800000");
    QCOMPARE(form->Edit1->text(), "-1.000000");
    QCOMPARE(form->Edit3->text(), "000080BF");
    QCOMPARE(form->Inspector1->pattern(), "BF800000");
    QCOMPARE(focusedName(), "符号");
    QVERIFY(form->Edit2->isUndoAvailable());  // the flip entered the field as an edit

    // Arrow keys, then a click, with the bytes spaced as the option says.
    clickMenuItem(*form, form->N1, form->space1);
    QApplication::focusWidget()->setFocus();
    for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(focusedName(), "指数部 ビット 0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(form->Edit2->text(), "BF000000");
    QCOMPARE(form->Edit1->text(), "-0.500000");
    QCOMPARE(form->Edit3->text(), "00 00 00 BF");
    clickCell(*form->Inspector1, 31);
    QCOMPARE(form->Edit2->text(), "BF000001");
    QCOMPARE(form->Edit3->text(), "01 00 00 BF");
    QCOMPARE(form->Inspector1->value(Value::Exact), "-0.500000059604644775390625");

    // From a decimal the user typed: the flip replaces it with the "%f" form.
    typeInto(form->Edit1, "");
    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, "2");
    QCOMPARE(form->Inspector1->value(Value::Difference), "誤差なし");
    clickCell(*form->Inspector1, 0);
    QCOMPARE(form->Edit2->text(), "C0000000");
    QCOMPARE(form->Edit1->text(), "-2.000000");
    QCOMPARE(form->Inspector1->value(Value::Difference), "");
}

void InspectorWindowTest::ctrlArrowsStepTheHexField_data() {
    QTest::addColumn<bool>("detail");
    QTest::addColumn<bool>("bits64");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("up") << true << false << "3F800000" << int(Qt::Key_Up) << ctrl << "3F800001"
                        << "1.000000";
    QTest::newRow("up, panel hidden") << false << false << "3F800000" << int(Qt::Key_Up) << ctrl
                                      << "3F800001" << "1.000000";
    QTest::newRow("down") << true << false << "3F800000" << int(Qt::Key_Down) << ctrl
                          << "3F7FFFFF" << "1.000000";
    QTest::newRow("long up") << false << false << "3F800000" << int(Qt::Key_Up) << ctrlShift
                             << "3F810000" << "1.007812";
    QTest::newRow("long down") << true << false << "3F800000" << int(Qt::Key_Down) << ctrlShift
                               << "3F7F0000" << "0.996094";
    QTest::newRow("largest to infinity") << true << false << "7F7FFFFF" << int(Qt::Key_Up)
                                         << ctrl << "7F800000" << "+INF";
    QTest::newRow("negative zero up") << false << false << "80000000" << int(Qt::Key_Up) << ctrl
                                      << "00000001" << "0.000000";
    QTest::newRow("NaN stays") << true << false << "7FC00000" << int(Qt::Key_Up) << ctrl
                               << "7FC00000" << "+NAN";
    QTest::newRow("partly typed stays") << true << false << "3F8" << int(Qt::Key_Up) << ctrl
                                        << "3F8" << "";
    QTest::newRow("64-bit") << true << true << "3FF0000000000000" << int(Qt::Key_Up) << ctrl
                            << "3FF0000000000001" << "1.000000";
}

void InspectorWindowTest::ctrlArrowsStepTheHexField() {
    QFETCH(bool, detail);
    QFETCH(bool, bits64);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = showForm();
    if (detail) showDetail(*form);
    if (bits64) clickMenuItem(*form, form->N1, form->modedo);
    typeInto(form->Edit2, typed);
    QTest::keyClick(form->Edit2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    QFETCH(QString, hex);
    QCOMPARE(form->Edit3->text(),
             QString::fromStdString(conversion::BinaryFromHex(
                 hex.toStdString(), bits64 ? conversion::WidthMode::Bits64
                                           : conversion::WidthMode::Bits32, false)));
    QVERIFY(form->Edit2->hasFocus());
    if (detail) QCOMPARE(form->Inspector1->pattern(), hex.size() == (bits64 ? 16 : 8) ? hex : "");
    // In the decimal field the chord steps nothing.
    const QString decimal = form->Edit1->text();
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    QTest::keyClick(form->Edit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->Edit2->text(), hex);
    QCOMPARE(form->Edit1->text(), decimal);
    // Undo in the hexadecimal field takes a step back as it would a typed change.
    if (hex == typed) return;
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    QTest::keyClick(form->Edit2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit2->text(), typed);
    QCOMPARE(form->Edit3->text(),
             QString::fromStdString(conversion::BinaryFromHex(
                 typed.toStdString(), bits64 ? conversion::WidthMode::Bits64
                                             : conversion::WidthMode::Bits32, false)));
    if (detail) QCOMPARE(form->Inspector1->pattern(), typed);
}

void InspectorWindowTest::panelValuesAreCopiedWithTheKeyboard() {
    auto form = showForm();
    showDetail(*form);
    typeInto(form->Edit2, "00000001");
    // Tab: binary field, the cells (one stop), the exponent, the class, the exact value.
    QTest::keyClick(form->Edit2, Qt::Key_Tab);
    const QString stops[] = {"Binary", "符号", "指数", "分類", "厳密値"};
    for (const QString &stop : stops) {
        QCOMPARE(focusedName(), stop);
        if (stop != stops[std::size(stops) - 1]) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             form->Inspector1->value(Value::Exact));
    QVERIFY(QGuiApplication::clipboard()->text().endsWith("203125"));
    QCOMPARE(QGuiApplication::clipboard()->text().size(), 151);
    // The fields' own copy is untouched by the panel: Ctrl+C in the hexadecimal field.
    typeInto(form->Edit2, "");
    form->Edit2->selectAll();
    QTest::keyClick(form->Edit2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "00000001");
}

void InspectorWindowTest::detailOptionSurvivesARestart() {
    QSize plain;
    QByteArray saved;
    {
        auto form = showForm();
        plain = form->size();
        showDetail(*form);
        QVERIFY(form->close());
        QFile file(formtest::settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
    }
    QVERIFY2(saved.contains("OPT_04=1"), saved.constData());
    {
        auto form = showForm(&saved);
        QVERIFY(form->detail1->isChecked());
        QVERIFY(form->Inspector1 != nullptr && form->Inspector1->isVisible());
        QCOMPARE(form->size(), plain + QSize(0, form->Inspector1->height()));
        // Shown from the start, the panel follows the first keystroke.
        typeInto(form->Edit1, "1");
        QCOMPARE(form->Inspector1->pattern(), "3F800000");
        clickMenuItem(*form, form->N1, form->detail1);
        QVERIFY(form->close());
        QFile file(formtest::settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
    }
    QVERIFY2(saved.contains("OPT_04=0"), saved.constData());
    auto form = showForm(&saved);
    QVERIFY(!form->detail1->isChecked());
    QVERIFY(form->Inspector1 == nullptr);
    QCOMPARE(form->size(), plain);
}

// The 80- and 128-bit formats widen the fields and the window: the panel's values widen with
// them, and the 128-bit fraction takes seven rows of cells.
void InspectorWindowTest::widerFormatsWidenThePanel() {
    auto form = showForm();
    showDetail(*form);
    const int narrowValue = form->Inspector1->findChild<QLineEdit *>()->width();
    clickMenuItem(*form, form->N1, form->modequ);
    InspectorPanel *panel = form->Inspector1;
    QCOMPARE(panel->width(), form->centralWidget()->width());
    QVERIFY(panel->width() > 294);
    for (QLineEdit *value : panel->findChildren<QLineEdit *>()) {
        QCOMPARE(value->geometry().left(), form->Edit1->geometry().left());
        QCOMPARE(value->geometry().right(), form->Edit1->geometry().right());
        QVERIFY(value->width() > narrowValue);
    }
    QCOMPARE(panel->bitCells()->cells().size(), size_t{128});
    QCOMPARE(panel->bitCells()->rows(), 2 + 7);
    QTRY_COMPARE(form->height() - form->MainMenu1->height(), 120 + panel->height());
    typeInto(form->Edit2, "3FFF0000000000000000000000000000");
    QCOMPARE(panel->value(Value::Exact), "1");
    QCOMPARE(panel->value(Value::Exponent), "16383 (2^0)");
    // Back to 32-bit: the form's own width, the panel's too.
    clickMenuItem(*form, form->N1, form->modefl);
    QCOMPARE(form->centralWidget()->width(), 294);
    QCOMPARE(panel->width(), 294);
    QCOMPARE(panel->findChild<QLineEdit *>()->width(), narrowValue);
}

void InspectorWindowTest::cellsBuildAValueFromNothing_data() {
    QTest::addColumn<QString>("typed");  // into the hex field
    QTest::addColumn<bool>("space");     // else a click
    QTest::addColumn<QString>("hex");    // after flipping the sign
    QTest::addColumn<QString>("decimal");
    QTest::newRow("empty, click") << "" << false << "80000000"
                                  << "-0.000000";
    QTest::newRow("empty, Space") << "" << true << "80000000"
                                  << "-0.000000";
    QTest::newRow("incomplete, click") << "3F8" << false << "BF800000"
                                       << "-1.000000";
    QTest::newRow("incomplete, Space") << "3f8" << true << "BF800000"
                                       << "-1.000000";
    // Not hex digits: nothing to build on.
    QTest::newRow("not hex, click") << "XY" << false << "XY"
                                    << "";
}

void InspectorWindowTest::cellsBuildAValueFromNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, space);
    auto form = showForm();
    showDetail(*form);
    typeInto(form->Edit2, typed);
    if (space) {
        form->Inspector1->bitCells()->setFocus(Qt::TabFocusReason);
        form->Inspector1->bitCells()->setCurrent(0);
        QTest::keyClick(form->Inspector1->bitCells(), Qt::Key_Space);
    } else {
        clickCell(*form->Inspector1, 0);  // the sign
    }
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    QFETCH(QString, hex);
    if (hex.size() == 8) QCOMPARE(form->Inspector1->pattern(), hex);
}

void InspectorWindowTest::shiftF10OpensThePanelsContextMenus() {
    auto form = showForm();
    showDetail(*form);
    typeInto(form->Edit1, "1");
    inspector::BitCells *cells = form->Inspector1->bitCells();
    QLineEdit *exact = nullptr;
    for (QLineEdit *value : form->Inspector1->findChildren<QLineEdit *>()) {
        if (value->accessibleName() == "厳密値") exact = value;
    }
    QVERIFY(exact != nullptr);
    for (QWidget *target : {static_cast<QWidget *>(cells), static_cast<QWidget *>(exact)}) {
        formtest::takeBackActivation(*form);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
        QPoint openedAt(-1, -1);
        QTimer::singleShot(0, [&openedAt] {
            QWidget *menu = QApplication::activePopupWidget();
            if (menu == nullptr) return;
            openedAt = menu->pos();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY2(openedAt != QPoint(-1, -1), target->metaObject()->className());
        // Where the keyboard is, below the current cell or the caret, not at the mouse.
        const QRect where = target->rect().translated(target->mapToGlobal(QPoint(0, 0)));
        QVERIFY(where.adjusted(-2, -2, 2, 30).contains(openedAt));
    }
}

// The order items of the settings menu move the panel's mark, the binary field and the
// panel's line of that order showing the same bytes; the order chosen before the panel was
// shown is marked as it appears.
void InspectorWindowTest::choosingAnOrderMovesTheMark() {
    using conversion::ByteOrder;
    auto form = showForm();
    auto chooseOrder = [&form](const char *name) {
        clickSubmenuItem(*form, form->N1, form->Order1,
                         form->Order1->findChild<QAction *>(QString::fromLatin1(name)));
    };
    chooseOrder("orderCDAB");
    showDetail(*form);
    InspectorPanel *panel = form->Inspector1;
    QCOMPARE(panel->markedOrder(), ByteOrder::CDAB);
    typeInto(form->Edit1, "1");
    QCOMPARE(form->Edit3->text(), "00003F80");
    QCOMPARE(panel->orderField(ByteOrder::CDAB)->value(), "00 00 3F 80");  // always spaced
    QCOMPARE(panel->value(Value::Words), "16256 0");
    QCOMPARE(panel->value(Value::SwappedWords), "0 16256");
    const std::pair<const char *, ByteOrder> choices[] = {{"orderABCD", ByteOrder::ABCD},
                                                          {"orderBADC", ByteOrder::BADC},
                                                          {"orderDCBA", ByteOrder::DCBA}};
    for (const auto &[item, order] : choices) {
        chooseOrder(item);
        QCOMPARE(panel->markedOrder(), order);
        const QString name = QString::fromLatin1(conversion::OrderName(order));
        QCOMPARE(panel->orderCaption(order)->text(), u'\u25B6' + name);
        QVERIFY(panel->orderField(order)->accessibleDescription().contains("選択中"));
        QCOMPARE(panel->orderCaption(ByteOrder::CDAB)->text(), "CDAB");
        QCOMPARE(QString(panel->orderField(order)->value()).remove(u' '), form->Edit3->text());
    }
}

QTEST_MAIN(InspectorWindowTest)
#include "test_inspector_window.moc"
