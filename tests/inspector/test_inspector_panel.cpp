// The inspector panel on its own, fed patterns as the window feeds it: what it shows for each
// class of value, the bit cells under the mouse and the keyboard, and copying its values.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "inspector/bit_cells.h"
#include "inspector/inspector_panel.h"
#include "inspector/value_text.h"
#include "widgets/appearance.h"
#include "widgets/elide.h"
#include "widgets/language.h"

using conversion::Format;
using inspector::BitCells;
using inspector::InspectorPanel;
using inspector::ValueText;
using Value = InspectorPanel::Value;

// Declaring these as metatypes lets Format and ByteOrder be data-table columns read with QFETCH.
Q_DECLARE_METATYPE(conversion::Format)
Q_DECLARE_METATYPE(conversion::ByteOrder)

namespace {

// The panel alone in a window of its own, shown and active.
std::unique_ptr<InspectorPanel> shownPanel(const QString &hex, Format format) {
    // The panel gets its pattern before it is shown, just as the window fills it.
    auto panel = std::make_unique<InspectorPanel>();
    panel->showPattern(hex, format);
    panel->show();
    panel->activateWindow();
    // The helper returns a pointer and cannot use QVERIFY, so a panel that never becomes active
    // stops the whole run.
    if (!QTest::qWaitForWindowActive(panel.get())) qFatal("the panel did not become active");
    return panel;
}

// The cells' digits as the panel shows them, "." for a blank cell.
QString cellDigits(const InspectorPanel &panel) {
    // BitCells::value is negative for a blank cell and otherwise 0 or 1, which u'0' plus the value
    // turns into a digit.
    QString digits;
    const BitCells *cells = panel.bitCells();
    for (int i = 0; i < static_cast<int>(cells->cells().size()); ++i) {
        digits += cells->value(i) < 0 ? u'.' : QChar(u'0' + cells->value(i));
    }
    return digits;
}

// The field is looked up by its accessible name. With no such field the run stops, so callers
// never get a null pointer.
ValueText *valueField(const InspectorPanel &panel, const QString &accessibleName) {
    for (ValueText *field : panel.findChildren<ValueText *>()) {
        if (field->accessibleName() == accessibleName) return field;
    }
    qFatal("no value field named %s", qPrintable(accessibleName));
}

// The cell is looked up by its accessible name and its index returned. With no such cell the run
// stops.
int cellNamed(const InspectorPanel &panel, const QString &name) {
    const std::vector<BitCells::Cell> &cells = panel.bitCells()->cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].name == name) return static_cast<int>(i);
    }
    qFatal("no cell named %s", qPrintable(name));
}

// Cell rectangles are in the BitCells widget's own coordinates, so the click goes to that widget
// at the cell's centre.
void clickCell(const InspectorPanel &panel, const QString &name) {
    const int cell = cellNamed(panel, name);
    QTest::mouseClick(panel.bitCells(), Qt::LeftButton, {},
                      panel.bitCells()->cells()[static_cast<size_t>(cell)].rect.center());
}

// The name of what has the keyboard: the cell a screen reader is told of, or the field.
QString focusedName() {
    // When the bit cells have the focus, the name comes from their accessible focus child. If they
    // have no focus child, or another widget has the focus, it falls back to that widget's
    // accessible name.
    QWidget *focused = QApplication::focusWidget();
    if (focused == nullptr) return QStringLiteral("none");
    QAccessibleInterface *focusedCell =
        qobject_cast<inspector::BitCells *>(focused) != nullptr
            ? QAccessible::queryAccessibleInterface(focused)->focusChild()
            : nullptr;
    return focusedCell != nullptr ? focusedCell->text(QAccessible::Name)
                                  : focused->accessibleName();
}

// 2^-149, the smallest binary32 subnormal, to its last digit.
const QString smallestSubnormal32 =
    QStringLiteral("0.00000000000000000000000000000000000000000000140129846432481707092372958"
                   "328991613128026194187651577175706828388979108268586060148663818836212158"
                   "203125");

}  // namespace

// The tests build a panel alone and feed it patterns with showPattern. What it asks of the window
// is recorded through its patternWanted signal.
class InspectorPanelTest : public QObject {
    Q_OBJECT

private slots:
    // The panel's words and names in English here; the window's tests see them in Japanese.
    void initTestCase() { QVERIFY(widgets::setLanguage(settings::Language::English)); }
    void showsEachClassOfValue_data();
    void showsEachClassOfValue();
    void cellsFollowTheFormatsLayout_data();
    void cellsFollowTheFormatsLayout();
    void typedDecimalShowsExactOrTheDifference_data();
    void typedDecimalShowsExactOrTheDifference();
    void notAPatternLeavesEverythingBlank();
    void clickAndSpaceAskForTheFlippedPattern();
    void arrowKeysMoveBetweenCellsAndTabStopsOnce();
    void cellsAreCheckBoxesToScreenReaders();
    void valuesAreCopiedWhole();
    void longValueIsElidedWithTheWholeTextInItsTooltip();
    void tooltipOfATinyValueFitsTheScreen_data();
    void tooltipOfATinyValueFitsTheScreen();
    void elidedTinyValueShowsItsSignificantDigits_data();
    void elidedTinyValueShowsItsSignificantDigits();
    void elisionKeepsAsMuchOfBothEndsAsFits_data();
    void elisionKeepsAsMuchOfBothEndsAsFits();
    void aNewFormatRebuildsTheCellsAndTheHeight();
    void showsEveryOrderAndTheIntegers_data();
    void showsEveryOrderAndTheIntegers();
    void markFollowsTheChosenOrder();
};

// ---- Byte orders and integers ----

void InspectorPanelTest::showsEveryOrderAndTheIntegers_data() {
    // Each row gives a pattern, its format and the chosen byte order. It then lists the expected
    // text for every order line, the order that ends up marked, and the integer lines.
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Format>("format");
    QTest::addColumn<conversion::ByteOrder>("chosen");
    // The bytes in DCBA, ABCD, BADC, CDAB order; "-" for an order with no line of its own.
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<conversion::ByteOrder>("marked");
    // Unsigned, signed, words most significant first, words least significant first ("-" for
    // no line).
    QTest::addColumn<QStringList>("integers");
    using enum conversion::ByteOrder;
    // Worked example: unsigned 0x3F800000 is 1065353216. Its 16-bit words are 0x3F80 = 16256 and
    // 0.
    QTest::newRow("binary32 one, word swap")
        << "3F800000" << Format::Binary32 << CDAB
        << QStringList{"00 00 80 3F", "3F 80 00 00", "80 3F 00 00", "00 00 3F 80"} << CDAB
        << QStringList{"1065353216", "1065353216", "16256 0", "0 16256"};
    // The signed value is 3212836865 − 2^32 = −1082130431.
    QTest::newRow("binary32 negative, big-endian")
        << "BF800001" << Format::Binary32 << ABCD
        << QStringList{"01 00 80 BF", "BF 80 00 01", "80 BF 01 00", "00 01 BF 80"} << ABCD
        << QStringList{"3212836865", "-1082130431", "49024 1", "1 49024"};
    // The words 0x4000 and 0x0102 read as 16384 and 258.
    QTest::newRow("binary64 two, byte swap")
        << "4000000000000102" << Format::Binary64 << BADC
        << QStringList{"02 01 00 00 00 00 00 40", "40 00 00 00 00 00 01 02",
                       "00 40 00 00 00 00 02 01", "01 02 00 00 00 00 40 00"}
        << BADC
        << QStringList{"4611686018427388162", "4611686018427388162", "16384 0 0 258",
                       "258 0 0 16384"};
    // A two-byte pattern has only DCBA and ABCD lines. A byte swap inside its one word is the same
    // as little-endian, so BADC marks DCBA. With a single word, there is no swapped-words line.
    QTest::newRow("binary16 byte swap falls on little-endian")
        << "BC01" << Format::Binary16 << BADC << QStringList{"01 BC", "BC 01", "-", "-"} << DCBA
        << QStringList{"48129", "-17407", "48129", "-"};
    // Swapping the words of a one-word pattern changes nothing, so CDAB marks ABCD.
    QTest::newRow("binary16 word swap falls on big-endian")
        << "3C00" << Format::Binary16 << CDAB << QStringList{"00 3C", "3C 00", "-", "-"} << ABCD
        << QStringList{"15360", "15360", "15360", "-"};
    // Ten bytes make five 16-bit words: 0xBFFF = 49151 and 0x8000 = 32768.
    QTest::newRow("x87 five words")
        << "BFFF8000000000000001" << Format::X87Extended << CDAB
        << QStringList{"01 00 00 00 00 00 00 80 FF BF", "BF FF 80 00 00 00 00 00 00 01",
                       "FF BF 00 80 00 00 00 00 01 00", "00 01 00 00 00 00 80 00 BF FF"}
        << CDAB
        << QStringList{"906685141338935026253825", "-302240678275694148452351", "49151 32768 0 0 1",
                       "1 0 0 32768 49151"};
    // One byte has a single order line, which is DCBA's. The chosen ABCD is marked there, and 184
    // − 256 gives the signed −72.
    QTest::newRow("one byte, one line")
        << "B8" << Format::E4M3 << ABCD << QStringList{"B8", "-", "-", "-"} << DCBA
        << QStringList{"184", "-72", "-", "-"};
}

void InspectorPanelTest::showsEveryOrderAndTheIntegers() {
    QFETCH(QString, hex);
    QFETCH(Format, format);
    QFETCH(conversion::ByteOrder, chosen);
    QFETCH(QStringList, orders);
    QFETCH(conversion::ByteOrder, marked);
    QFETCH(QStringList, integers);
    auto panel = shownPanel(hex, format);
    // The chosen order is set after the pattern, as the window does.
    panel->setByteOrder(chosen);
    QCOMPARE(panel->markedOrder(), marked);
    // kByteOrders gives the orders in the same sequence as the row's columns: DCBA, ABCD, BADC,
    // CDAB.
    for (size_t i = 0; i < conversion::kByteOrders.size(); ++i) {
        const conversion::ByteOrder order = conversion::kByteOrders[i];
        const QString expected = orders[static_cast<qsizetype>(i)];
        ValueText *field = panel->orderField(order);
        QLabel *caption = panel->orderCaption(order);
        const QString name = QString::fromLatin1(conversion::OrderName(order));
        if (expected == "-") {
            // An order with no line of its own has no field and no caption at all, not merely
            // hidden ones.
            QVERIFY2(field == nullptr && caption == nullptr, qPrintable(name));
            continue;
        }
        QVERIFY2(field != nullptr && field->isVisible(), qPrintable(name));
        QCOMPARE(field->value(), expected);
        QCOMPARE(field->accessibleName(), "Byte order " + name);
        const bool isMarked = order == marked;
        // The marked line's caption starts with U+25B6 and is bold, and its field's accessible
        // description says "chosen".
        QCOMPARE(caption->text(), isMarked ? u'\u25B6' + name : name);
        QCOMPARE(caption->font().bold(), isMarked);
        QCOMPARE(field->accessibleDescription().contains("chosen"), isMarked);
    }
    const Value integerValues[] = {Value::Unsigned, Value::Signed, Value::Words,
                                   Value::SwappedWords};
    for (size_t i = 0; i < std::size(integerValues); ++i) {
        const QString expected = integers[static_cast<qsizetype>(i)];
        // An integer line is shown exactly when the row expects a value for it.
        QCOMPARE(panel->isShown(integerValues[i]), expected != "-");
        if (expected != "-") QCOMPARE(panel->value(integerValues[i]), expected);
    }
    // Hidden lines take no room: the last line shown ends the panel.
    int lowest = 0;
    // The lowest bottom edge of any visible child must lie within 20 pixels of the panel's bottom.
    for (QWidget *child : panel->findChildren<QWidget *>()) {
        if (child->isVisible()) lowest = std::max(lowest, child->geometry().bottom());
    }
    QVERIFY(panel->height() - lowest < 20);
}

void InspectorPanelTest::markFollowsTheChosenOrder() {
    auto panel = shownPanel("3F800000", Format::Binary32);
    // The check starts with DCBA marked, before the window has set an order.
    QCOMPARE(panel->markedOrder(), conversion::ByteOrder::DCBA);  // until the window says
    panel->setByteOrder(conversion::ByteOrder::BADC);
    QCOMPARE(panel->orderCaption(conversion::ByteOrder::BADC)->text(), "\u25B6BADC");
    QCOMPARE(panel->orderCaption(conversion::ByteOrder::DCBA)->text(), "DCBA");
    // The order outlives a change of format, and a 2-byte format marks the line it falls on.
    panel->showPattern("3C00", Format::Binary16);
    // On the two-byte format the chosen BADC falls on DCBA, and going back to four bytes marks
    // BADC again: the chosen order was kept.
    QCOMPARE(panel->markedOrder(), conversion::ByteOrder::DCBA);
    QCOMPARE(panel->orderCaption(conversion::ByteOrder::DCBA)->text(), "\u25B6DCBA");
    panel->showPattern("3F800000", Format::Binary32);
    QCOMPARE(panel->orderCaption(conversion::ByteOrder::BADC)->text(), "\u25B6BADC");
    // Blank with no pattern, as the other values.
    panel->showPattern("3F8", Format::Binary32);
    QCOMPARE(panel->orderField(conversion::ByteOrder::ABCD)->value(), "");
    QCOMPARE(panel->value(Value::Words), "");
}

// ---- What the panel shows ----

void InspectorPanelTest::showsEachClassOfValue_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("valueClass");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("shortest");
    QTest::addColumn<QString>("hexFloat");
    // The exponent shows the biased field, then the power of two it stands for: 127 stands for
    // 2^0.
    QTest::newRow("normal") << "3FC00000" << Format::Binary32 << "normal" << "127 (2^0)"
                            << "1.5" << "1.5" << "0x1.8p+0";
    QTest::newRow("a tenth") << "3DCCCCCD" << Format::Binary32 << "normal" << "123 (2^-4)"
                             << "0.100000001490116119384765625" << "0.1" << "0x1.99999ap-4";
    // Zero and subnormals show 2^-126, the power a binary32 subnormal uses.
    QTest::newRow("negative zero") << "80000000" << Format::Binary32 << "zero" << "0 (2^-126)"
                                   << "-0" << "-0" << "-0x0p+0";
    QTest::newRow("smallest subnormal")
        << "00000001" << Format::Binary32 << "subnormal" << "0 (2^-126)" << smallestSubnormal32
        << "1E-45" << "0x0.000002p-126";
    // Infinities and NaNs show only the raw exponent field, with no power of two.
    QTest::newRow("infinity") << "FF800000" << Format::Binary32 << "infinity" << "255"
                              << "-INF" << "-INF" << "-INF";
    // The payload is written with as many hex digits as the fraction field needs: six for
    // binary32's 23 bits.
    QTest::newRow("signalling NaN")
        << "7F800001" << Format::Binary32 << "signalling NaN, payload 0x000001" << "255"
        << "+NAN" << "+NAN" << "+NAN";
    // The quiet bit is not part of the payload: the fraction 0x8000000000ABC shows as
    // 0x0000000000ABC, in thirteen digits.
    QTest::newRow("quiet NaN, 64-bit")
        << "7FF8000000000ABC" << Format::Binary64 << "quiet NaN, payload 0x0000000000ABC"
        << "2047" << "+NAN" << "+NAN" << "+NAN";
    // The lower-case input is accepted, and pattern() hands it back in upper case.
    QTest::newRow("lower-case digits") << "3ff0000000000000" << Format::Binary64 << "normal"
                                       << "1023 (2^0)" << "1" << "1" << "0x1p+0";
    QTest::newRow("binary16") << "3C00" << Format::Binary16 << "normal" << "15 (2^0)" << "1"
                              << "1" << "0x1p+0";
    // An x87 pattern with a non-zero exponent and a clear integer bit is classed as unnormal, and
    // its values are shown as NaN.
    QTest::newRow("x87 unnormal") << "3FFF0000000000000000" << Format::X87Extended
                                  << "unnormal" << "16383 (2^0)" << "+NAN" << "+NAN" << "+NAN";
}

void InspectorPanelTest::showsEachClassOfValue() {
    QFETCH(QString, hex);
    QFETCH(Format, format);
    const auto panel = shownPanel(hex, format);
    QCOMPARE(panel->pattern(), hex.toUpper());
    // QTEST compares with the current row's column of that name.
    QTEST(panel->value(Value::Class), "valueClass");
    QTEST(panel->value(Value::Exponent), "exponent");
    QTEST(panel->value(Value::Exact), "exact");
    QTEST(panel->value(Value::Shortest), "shortest");
    QTEST(panel->value(Value::HexFloat), "hexFloat");
    // With no typed decimal given, the difference line stays empty.
    QCOMPARE(panel->value(Value::Difference), QString());
}

void InspectorPanelTest::cellsFollowTheFormatsLayout_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("digits");  // sign | exponent | (integer) | fraction
    QTest::addColumn<QString>("groups");  // S, E, I, F per cell
    QTest::newRow("binary32 1.5") << "3FC00000" << Format::Binary32
                                  << "0" "01111111" "10000000000000000000000"
                                  << "S" + QString(8, u'E') + QString(23, u'F');
    QTest::newRow("bfloat16 -2") << "C000" << Format::BFloat16 << "1" "10000000" "0000000"
                                 << "S" + QString(8, u'E') + QString(7, u'F');
    // The x87 format keeps an explicit integer bit between exponent and fraction: 1 + 15 + 1 + 63
    // = 80 cells.
    QTest::newRow("x87 1.0, the integer bit apart")
        << "3FFF8000000000000000" << Format::X87Extended
        << "0" "011111111111111" "1" + QString(63, u'0')
        << "S" + QString(15, u'E') + "I" + QString(63, u'F');
}

void InspectorPanelTest::cellsFollowTheFormatsLayout() {
    QFETCH(QString, hex);
    QFETCH(Format, format);
    const auto panel = shownPanel(hex, format);
    QTEST(cellDigits(*panel), "digits");
    const BitCells *bitCells = panel->bitCells();
    const std::vector<BitCells::Cell> &cells = bitCells->cells();
    QString groups;
    for (const BitCells::Cell &cell : cells) {
        // The group's numeric value indexes the string: 0 gives S, 1 gives E, 2 gives I, 3 gives
        // F.
        groups += QStringLiteral("SEIF").at(static_cast<int>(cell.group));
    }
    QTEST(groups, "groups");
    // Each cell flips its own bit: the most significant first.
    const int total = conversion::TotalBits(format);
    QCOMPARE(cells.size(), size_t(total));
    // Cell i holds bit total − 1 − i: in binary32, cell 0 is bit 31, the sign, and cell 31 is bit
    // 0.
    for (int i = 0; i < total; ++i) QCOMPARE(cells[size_t(i)].bit, total - 1 - i);
    // No two cells overlap, all lie inside the panel, and the values come below them.
    const QRect inPanel(bitCells->pos(), bitCells->size());
    QVERIFY(panel->rect().contains(inPanel));
    for (size_t i = 0; i < cells.size(); ++i) {
        // Each cell lies inside the BitCells widget, and no two cells overlap.
        QVERIFY(bitCells->rect().contains(cells[i].rect));
        for (size_t j = i + 1; j < cells.size(); ++j) {
            QVERIFY2(!cells[i].rect.intersects(cells[j].rect),
                     qPrintable(QStringLiteral("cells %1 and %2").arg(i).arg(j)));
        }
    }
    // The first value field lies below the cells' widget.
    QVERIFY(valueField(*panel, QStringLiteral("Exp. value"))->y() > inPanel.bottom());
}

void InspectorPanelTest::typedDecimalShowsExactOrTheDifference_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("difference");
    // The difference is the stored value minus the typed one: 0.100000001490116… − 0.1 = +1.49E-9.
    QTest::newRow("a tenth") << "0.1" << "." << "3DCCCCCD" << "+1.4901161E-9";
    QTest::newRow("a half is exact") << "0.5" << "." << "3F000000" << "exact";
    QTest::newRow("comma separator") << "0,1" << "," << "3DCCCCCD" << "+1.4901161E-9";
    // 16777217 rounds down to 16777216 in binary32, so the difference is −1.
    QTest::newRow("beyond 2^24") << "16777217" << "." << "4B800000" << "-1";
    // 1E-50 underflows to zero, leaving a difference of −1E-50.
    QTest::newRow("underflow to zero") << "1E-50" << "." << "00000000" << "-1E-50";
}

void InspectorPanelTest::typedDecimalShowsExactOrTheDifference() {
    QFETCH(QString, typed);
    QFETCH(QString, separator);
    QFETCH(QString, hex);
    // The panel starts with no pattern. The typed text and its decimal separator then come with
    // the pattern, as the window sends them.
    const auto panel = shownPanel(QString(), Format::Binary32);
    panel->showPattern(hex, Format::Binary32, typed, separator);
    QTEST(panel->value(Value::Difference), "difference");
    // The same pattern from the hex field has no typed text to compare with.
    panel->showPattern(hex, Format::Binary32);
    QCOMPARE(panel->value(Value::Difference), QString());
}

void InspectorPanelTest::notAPatternLeavesEverythingBlank() {
    const auto panel = shownPanel(QStringLiteral("3FC00000"), Format::Binary32);
    // The texts tried are: empty, seven digits, a non-hex digit, and nine digits. None is a
    // binary32 pattern.
    for (const QString &hex : {QString(), QStringLiteral("3FC0000"), QStringLiteral("3FC0000G"),
                               QStringLiteral("3FC000000")}) {
        panel->showPattern(hex, Format::Binary32, QStringLiteral("1.5"));
        QCOMPARE(panel->pattern(), QString());
        // All 32 cells are blank and no value is shown.
        QCOMPARE(cellDigits(*panel), QString(32, u'.'));
        for (Value which : {Value::Class, Value::Exponent, Value::Exact, Value::Shortest,
                            Value::HexFloat, Value::Difference}) {
            QCOMPARE(panel->value(which), QString());
        }
        // A good pattern is shown again between tries, so each blanking comes from that input and
        // not from the one before.
        panel->showPattern(QStringLiteral("3FC00000"), Format::Binary32);
        QCOMPARE(panel->value(Value::Exact), QStringLiteral("1.5"));
    }
}

// ---- Bit cells ----

void InspectorPanelTest::clickAndSpaceAskForTheFlippedPattern() {
    const auto panel = shownPanel(QStringLiteral("3F800000"), Format::Binary32);
    // The spy records every pattern the panel asks the window for.
    QSignalSpy wanted(panel.get(), &InspectorPanel::patternWanted);
    BitCells *cells = panel->bitCells();
    // Clicking the sign asks for BF800000, and clicking fraction bit 0 asks for 3F800001. Space on
    // the focused fraction bit 0 asks for 3F800001 again, because each request flips the pattern
    // shown, not the last one asked for.
    clickCell(*panel, QStringLiteral("sign"));
    clickCell(*panel, QStringLiteral("fraction bit 0"));
    QVERIFY(cells->hasFocus());  // the click gives the cells the keyboard, at the cell clicked
    QCOMPARE(focusedName(), QStringLiteral("fraction bit 0"));
    QTest::keyClick(cells, Qt::Key_Space);
    QCOMPARE(wanted.count(), 3);
    QCOMPARE(wanted.at(0).at(0).toString(), QStringLiteral("BF800000"));
    QCOMPARE(wanted.at(1).at(0).toString(), QStringLiteral("3F800001"));
    QCOMPARE(wanted.at(2).at(0).toString(), QStringLiteral("3F800001"));
    // The panel itself still shows what it was given: the window decides.
    QCOMPARE(panel->pattern(), QStringLiteral("3F800000"));
    // A press that leaves the cell before the release is no click; nor is a click between cells.
    const QRect sign = cells->cells().front().rect;
    QTest::mousePress(cells, Qt::LeftButton, {}, sign.center());
    QTest::mouseRelease(cells, Qt::LeftButton, {}, sign.center() + QPoint(sign.width(), 0));
    QTest::mouseClick(cells, Qt::LeftButton, {}, sign.center() + QPoint(sign.width(), 0));
    // Blank cells build on the zeros of an empty or incomplete pattern, as web converters do;
    // a text that is no pattern at all gives them nothing to build on.
    panel->showPattern(QString(), Format::Binary32);
    clickCell(*panel, QStringLiteral("sign"));
    QCOMPARE(wanted.count(), 4);
    QCOMPARE(wanted.at(3).at(0).toString(), QStringLiteral("80000000"));
    // "3f8" is filled out with zeros to 3F800000. Space on the sign cell, which still has the
    // focus, asks for BF800000.
    panel->showPattern(QStringLiteral("3f8"), Format::Binary32);
    QTest::keyClick(cells, Qt::Key_Space);
    QCOMPARE(wanted.count(), 5);
    QCOMPARE(wanted.at(4).at(0).toString(), QStringLiteral("BF800000"));
    // "3G8" has a non-hex digit and "3F8000001" is too long. Neither gives the cells anything to
    // build on, so the count stays at 5.
    panel->showPattern(QStringLiteral("3G8"), Format::Binary32);
    clickCell(*panel, QStringLiteral("sign"));
    panel->showPattern(QStringLiteral("3F8000001"), Format::Binary32);
    QTest::keyClick(cells, Qt::Key_Space);
    QCOMPARE(wanted.count(), 5);
}

void InspectorPanelTest::arrowKeysMoveBetweenCellsAndTabStopsOnce() {
    const auto panel = shownPanel(QStringLiteral("3F800000"), Format::Binary32);
    // A Tab-reason focus puts the keyboard on the first cell, the sign.
    panel->bitCells()->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedName(), QStringLiteral("sign"));
    // Left and Right step one cell. Up and Down move between rows and stay put at the first or
    // last row. Home and End jump to the first and last cell, and Right at the last cell stays
    // there.
    const std::pair<Qt::Key, const char *> moves[] = {
        {Qt::Key_Right, "exponent bit 7"}, {Qt::Key_Right, "exponent bit 6"},
        {Qt::Key_Right, "exponent bit 5"}, {Qt::Key_Down, "fraction bit 20"},
        {Qt::Key_Down, "fraction bit 4"},  {Qt::Key_Down, "fraction bit 4"},
        {Qt::Key_Up, "fraction bit 20"},   {Qt::Key_Up, "exponent bit 5"},
        {Qt::Key_Left, "exponent bit 6"},  {Qt::Key_Left, "exponent bit 7"},
        {Qt::Key_Up, "sign"},              {Qt::Key_Left, "sign"},
        {Qt::Key_End, "fraction bit 0"},   {Qt::Key_Right, "fraction bit 0"},
        {Qt::Key_Home, "sign"},            {Qt::Key_Right, "exponent bit 7"},
    };
    // Each key goes to whatever has the focus at that moment, just as a real key would.
    for (const auto &[key, name] : moves) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(focusedName(), QString::fromLatin1(name));
    }
    // Tab leaves the cells in one step, for the values; Shift+Tab comes back to the same cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab takes the focus past all 32 cells to the first value field.
    QCOMPARE(focusedName(), QStringLiteral("Exp. value"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("Class"));
    // Two Backtabs come back to the cell that had the focus, not to the first cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusedName(), QStringLiteral("exponent bit 7"));
    // The keys move the focus only: nothing was flipped.
    QCOMPARE(cellDigits(*panel), QStringLiteral("00111111100000000000000000000000"));
}

void InspectorPanelTest::cellsAreCheckBoxesToScreenReaders() {
    const auto panel = shownPanel(QStringLiteral("BF800000"), Format::Binary32);
    QSignalSpy wanted(panel.get(), &InspectorPanel::patternWanted);
    // The cells' widget is one accessible object, with one child per bit.
    QAccessibleInterface *cells = QAccessible::queryAccessibleInterface(panel->bitCells());
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->childCount(), 32);
    const struct {
        int index;
        const char *name;
        bool checked;
    } expected[] = {{0, "sign", true},
                    {1, "exponent bit 7", false},
                    {8, "exponent bit 0", true},
                    {9, "fraction bit 22", false},
                    {31, "fraction bit 0", false}};
    for (const auto &[index, name, checked] : expected) {
        QAccessibleInterface *cell = cells->child(index);
        QVERIFY(cell != nullptr);
        QCOMPARE(cells->indexOfChild(cell), index);
        QCOMPARE(cell->parent(), cells);
        QCOMPARE(cell->role(), QAccessible::CheckBox);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromLatin1(name));
        QVERIFY(cell->state().checkable);
        QCOMPARE(bool(cell->state().checked), checked);
        // Where the cell is drawn, on the screen.
        const QRect drawn = panel->bitCells()->cells()[size_t(index)].rect;
        // The accessible rectangle is the drawn cell, moved to screen coordinates.
        QCOMPARE(cell->rect(),
                 QRect(panel->bitCells()->mapToGlobal(drawn.topLeft()), drawn.size()));
        // A hit test at the centre of the cell's rectangle returns that same cell.
        QCOMPARE(cells->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
    // Toggling the sign's check box asks for the pattern with the sign flipped.
    QAccessibleActionInterface *action = cells->child(0)->actionInterface();
    QVERIFY(action != nullptr);
    // Toggling the sign of BF800000 asks for 3F800000, just as a click would.
    action->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(wanted.count(), 1);
    QCOMPARE(wanted.at(0).at(0).toString(), QStringLiteral("3F800000"));
    // The focused cell is the one the keyboard is at.
    QVERIFY(cells->focusChild() == nullptr);
    panel->bitCells()->setFocus(Qt::TabFocusReason);
    // End moves to the last cell, which becomes the focus child and reports the focused state.
    QTest::keyClick(panel->bitCells(), Qt::Key_End);
    QCOMPARE(cells->focusChild(), cells->child(31));
    QVERIFY(cells->child(31)->state().focused);
}

// ---- Copying ----

void InspectorPanelTest::valuesAreCopiedWhole() {
    const auto panel = shownPanel(QStringLiteral("00000001"), Format::Binary32);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Tab into a value selects all of it; Ctrl+C copies every digit, not what fits.
    ValueText *exact = valueField(*panel, QStringLiteral("Exact"));
    exact->setFocus(Qt::TabFocusReason);
    clipboard->clear();
    QTest::keyClick(exact, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), smallestSubnormal32);
    // A selection made with the keyboard copies just that.
    QTest::keyClick(exact, Qt::Key_Home);
    QTest::keyClick(exact, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(exact, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(exact, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("0."));
    // A value clicked into (nothing selected) is copied whole.
    ValueText *shortest = valueField(*panel, QStringLiteral("Shortest"));
    // A mouse click leaves nothing selected, and Ctrl+C then copies the whole value.
    QTest::mouseClick(shortest, Qt::LeftButton);
    QVERIFY(shortest->hasFocus());
    QTest::keyClick(shortest, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("1E-45"));
    // The value followed the pattern while another field had the focus.
    panel->showPattern(QStringLiteral("3FC00000"), Format::Binary32);
    exact->setFocus(Qt::TabFocusReason);
    QTest::keyClick(exact, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("1.5"));
    // Ctrl+C on a cell copies its field's bits.
    clickCell(*panel, QStringLiteral("exponent bit 3"));
    clipboard->clear();
    QTest::keyClick(panel->bitCells(), Qt::Key_Up);
    QTest::keyClick(panel->bitCells(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("0"));
    QTest::keyClick(panel->bitCells(), Qt::Key_Down);
    QTest::keyClick(panel->bitCells(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("01111111"));
    // The context menu's copy, with the mouse.
    clipboard->clear();
    // The zero timer fires once the context menu is open and running its own event loop. It then
    // presses the menu's copy access key.
    QTimer::singleShot(0, [] {
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(menu != nullptr);
        QTest::keyClick(menu, Qt::Key_C);  // the access key of "コピー(&C)"
    });
    // sendEvent returns only after the menu has closed, so the clipboard already holds the copied
    // value.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              shortest->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(shortest, &request);
    QCOMPARE(clipboard->text(), QStringLiteral("1.5"));
}

void InspectorPanelTest::longValueIsElidedWithTheWholeTextInItsTooltip() {
    // This is the largest binary64 subnormal.
    const auto panel = shownPanel(QStringLiteral("000FFFFFFFFFFFFF"), Format::Binary64);
    ValueText *exact = valueField(*panel, QStringLiteral("Exact"));
    QCOMPARE(exact->value().size(), 1076);  // "0." and 1,074 decimals
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), exact->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(exact, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QString tooltip = QToolTip::text();
    // The full value is broken into at least ten tooltip lines. Joined again, the lines give the
    // value exactly.
    QVERIFY(tooltip.count(u'\n') >= 10);
    QCOMPARE(tooltip.remove(u'\n'), exact->value());
    // What fits needs no tooltip.
    QToolTip::hideText();
    ValueText *hexFloat = valueField(*panel, QStringLiteral("Hex float"));
    QHelpEvent shortHelp(QEvent::ToolTip, QPoint(5, 5), hexFloat->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(hexFloat, &shortHelp);
    // A value that fits gets either no tooltip or a tooltip that is not its value.
    QVERIFY(!QToolTip::isVisible() || QToolTip::text() != hexFloat->value());
}

// The smallest subnormal of each wide format: the longest exact values there are.
void addSmallestSubnormalRows() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("significant");  // the first significant digits
    QTest::addColumn<int>("zeros");            // after "0."
    // Each row gives how many zeros follow "0." and the first significant digits after them.
    QTest::newRow("64-bit") << QStringLiteral("0000000000000001") << Format::Binary64
                            << QStringLiteral("494065645841246") << 323;
    QTest::newRow("80-bit") << QStringLiteral("00000000000000000001") << Format::X87Extended
                            << QStringLiteral("364519953188247") << 4950;
    QTest::newRow("128-bit") << QStringLiteral("00000000000000000000000000000001")
                             << Format::Binary128 << QStringLiteral("647517511943802") << 4965;
}

// The tooltip's window is found among the top-level widgets by its class name, and only while it
// is visible.
QWidget *shownTooltip() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible()) return window;
    }
    return nullptr;
}

void InspectorPanelTest::tooltipOfATinyValueFitsTheScreen_data() { addSmallestSubnormalRows(); }

void InspectorPanelTest::tooltipOfATinyValueFitsTheScreen() {
    QFETCH(QString, hex);
    QFETCH(Format, format);
    QFETCH(QString, significant);
    const auto panel = shownPanel(hex, format);
    ValueText *exact = valueField(*panel, QStringLiteral("Exact"));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), exact->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(exact, &help);
    QTRY_VERIFY(shownTooltip() != nullptr);
    const QWidget *tooltip = shownTooltip();
    // The tooltip's preferred height is no taller than the screen's available height.
    QVERIFY2(tooltip->sizeHint().height() <= exact->screen()->availableGeometry().height(),
             qPrintable(QString::number(tooltip->sizeHint().height())));
    QString text = QToolTip::text();
    const QString value = exact->value();
    // Eleven lines of a binary64 subnormal fit; 165 of x87's or 166 of binary128's do not.
    if (format == Format::Binary64) {
        QCOMPARE(text.remove(u'\n'), value);
        return;
    }
    // Cut: the head and the tail of the digits, how many are left out, and how to copy them.
    const QStringList lines = QToolTip::text().split(u'\n');
    // The count may carry thousands separators, which are removed before converting it.
    static const QRegularExpression leftOut(QStringLiteral("([0-9,]+) digits left out"));
    const auto counted = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return leftOut.match(line).hasMatch();
    });
    QVERIFY(counted != lines.end());
    QVERIFY(lines.back().contains(QStringLiteral("Ctrl+C")));
    // The head is every line before the count line. The tail is the lines between the count line
    // and the final line, which holds the Ctrl+C hint.
    const QString head = lines.mid(0, counted - lines.begin()).join(QString());
    const qsizetype countLine = counted - lines.begin();
    const QString tail = lines.mid(countLine + 1, lines.size() - countLine - 2).join(QString());
    QVERIFY(value.startsWith(head));
    QVERIFY(value.endsWith(tail));
    const int missing = leftOut.match(*counted).captured(1).remove(u',').toInt();
    // The head, the digits left out and the tail add up to the value's full length.
    QCOMPARE(head.size() + missing + tail.size(), value.size());
    // Ctrl+C still copies every digit.
    exact->setFocus();
    QTest::keyClick(exact, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), value);
    QToolTip::hideText();
}

void InspectorPanelTest::elidedTinyValueShowsItsSignificantDigits_data() {
    addSmallestSubnormalRows();
}

void InspectorPanelTest::elidedTinyValueShowsItsSignificantDigits() {
    QFETCH(QString, hex);
    QFETCH(Format, format);
    QFETCH(QString, significant);
    QFETCH(int, zeros);
    const auto panel = shownPanel(hex, format);
    ValueText *exact = valueField(*panel, QStringLiteral("Exact"));
    const QString value = exact->value();
    // The row's data is checked against the value itself first, so the elision checks below rest
    // on the right digits.
    QCOMPARE(value.left(2 + zeros + significant.size()),
             QStringLiteral("0.") + QString(zeros, u'0') + significant);
    const QString shown = exact->shownText();
    // The shown text replaces the zeros with their count, then keeps at least four significant
    // digits. After the ellipsis comes the value's own end, and the whole fits the field's width.
    QVERIFY2(shown.startsWith(QStringLiteral("0.(%1 zeros)").arg(zeros) + significant.left(4)),
             qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(value.endsWith(shown.mid(shown.indexOf(QChar(0x2026)) + 1)));
    QVERIFY(exact->fontMetrics().horizontalAdvance(shown) <= exact->width());
}

void InspectorPanelTest::elisionKeepsAsMuchOfBothEndsAsFits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<int>("width");
    const QString subnormal = QStringLiteral("0.") + QString(300, u'0') + QStringLiteral("4") +
                              QString(773, u'7');  // as long as a binary64 subnormal's
    // "fits" is short enough to come back unchanged at that width.
    QTest::newRow("fits") << "0x1.8p+0" << true << 197;
    QTest::newRow("exactly too long by one") << QString(33, u'9') << true << 197;
    QTest::newRow("subnormal") << subnormal << true << 197;
    QTest::newRow("subnormal, proportional") << subnormal << false << 197;
    QTest::newRow("mixed widths, proportional")
        << QStringLiteral("signalling NaN, payload 0x0000000000001 WWWW iiii") << false << 120;
    // At 8 pixels even one character may not fit. An empty head is then allowed to overrun the
    // width.
    QTest::newRow("room for the ellipsis only") << subnormal << true << 8;
}

void InspectorPanelTest::elisionKeepsAsMuchOfBothEndsAsFits() {
    QFETCH(QString, text);
    QFETCH(bool, fixedPitch);
    QFETCH(int, width);
    // Both fonts are asked for at size 12. Only their pitch differs: fixed or proportional.
    const QFontMetrics metrics(widgets::japaneseFont(
        fixedPitch ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ Ｐゴシック"), 12,
        fixedPitch ? widgets::Pitch::Fixed : widgets::Pitch::Proportional));
    const QString elided = widgets::elidedInTheMiddle(text, metrics, width);
    // Text that already fits comes back unchanged.
    if (metrics.horizontalAdvance(text) <= width) {
        QCOMPARE(elided, text);
        return;
    }
    const qsizetype dot = elided.indexOf(QChar(0x2026));
    QVERIFY(dot >= 0);
    const QString head = elided.left(dot);
    const QString tail = elided.mid(dot + 1);
    QVERIFY(text.startsWith(head));
    QVERIFY(text.endsWith(tail));
    // Characters are kept alternately, head first, so the head is as long as the tail or one
    // longer.
    QVERIFY(head.size() == tail.size() || head.size() == tail.size() + 1);
    QVERIFY(metrics.horizontalAdvance(elided) <= width || head.isEmpty());
    // One character more, on the side whose turn it is, would not fit.
    const qsizetype keep = head.size() + tail.size();
    // Worked example: with 3 kept in front and 2 behind (keep = 5), it is the tail's turn, giving
    // left(3) and right(3). With 2 and 2 (keep = 4), it is the head's turn, giving left(3) and
    // right(2).
    const QString more = text.left((keep + 2) / 2) + QChar(0x2026) + text.right((keep + 1) / 2);
    QVERIFY(metrics.horizontalAdvance(more) > width);
}

void InspectorPanelTest::aNewFormatRebuildsTheCellsAndTheHeight() {
    const auto panel = shownPanel(QStringLiteral("3F800000"), Format::Binary32);
    const int height32 = panel->sizeHint().height();
    // The panel's width is fixed whatever the format.
    QCOMPARE(panel->sizeHint().width(), InspectorPanel::panelWidth);
    panel->showPattern(QStringLiteral("3FF0000000000000"), Format::Binary64);
    QCOMPARE(panel->bitCells()->cells().size(), size_t{64});
    // 1.0 in binary64 is the sign 0, the exponent 01111111111 and 52 zero bits.
    QCOMPARE(cellDigits(*panel), "0" "01111111111" + QString(52, u'0'));
    QCOMPARE(panel->value(Value::Exponent), QStringLiteral("1023 (2^0)"));
    const int height64 = panel->sizeHint().height();
    // Sixty-four cells need more rows than 32, so the preferred height grows, and the panel takes
    // it at once.
    QVERIFY(height64 > height32);
    QCOMPARE(panel->height(), height64);
    // The new cells still come before the values in the Tab order.
    panel->bitCells()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("Exp. value"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusedName(), QStringLiteral("sign"));
    panel->showPattern(QStringLiteral("3F800000"), Format::Binary32);
    QCOMPARE(panel->bitCells()->cells().size(), size_t{32});
    // Going back to binary32 restores both the 32 cells and the original height.
    QCOMPARE(panel->sizeHint().height(), height32);
}

QTEST_MAIN(InspectorPanelTest)
#include "test_inspector_panel.moc"
