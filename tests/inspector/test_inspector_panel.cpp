// The inspector panel on its own, fed patterns as the window feeds it: what it shows for each
// class of value, the bit cells under the mouse and the keyboard, and copying its values.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "inspector/bit_cell.h"
#include "inspector/inspector_panel.h"
#include "inspector/value_text.h"

using conversion::Format;
using inspector::BitCell;
using inspector::InspectorPanel;
using inspector::ValueText;
using Value = InspectorPanel::Value;

Q_DECLARE_METATYPE(conversion::Format)

namespace {

// The panel alone in a window of its own, shown and active.
std::unique_ptr<InspectorPanel> shownPanel(const QString &hex, Format format) {
    auto panel = std::make_unique<InspectorPanel>();
    panel->showPattern(hex, format);
    panel->show();
    panel->activateWindow();
    if (!QTest::qWaitForWindowActive(panel.get())) qFatal("the panel did not become active");
    return panel;
}

// The cells' digits as the panel shows them, "." for a blank cell.
QString cellDigits(const InspectorPanel &panel) {
    QString digits;
    for (const BitCell *cell : panel.cells()) {
        digits += cell->value() < 0 ? u'.' : QChar(u'0' + cell->value());
    }
    return digits;
}

ValueText *valueField(const InspectorPanel &panel, const QString &accessibleName) {
    for (ValueText *field : panel.findChildren<ValueText *>()) {
        if (field->accessibleName() == accessibleName) return field;
    }
    qFatal("no value field named %s", qPrintable(accessibleName));
}

BitCell *cellNamed(const InspectorPanel &panel, const QString &accessibleName) {
    for (BitCell *cell : panel.cells()) {
        if (cell->accessibleName() == accessibleName) return cell;
    }
    qFatal("no cell named %s", qPrintable(accessibleName));
}

// 2^-149, the smallest binary32 subnormal, to its last digit.
const QString smallestSubnormal32 =
    QStringLiteral("0.00000000000000000000000000000000000000000000140129846432481707092372958"
                   "328991613128026194187651577175706828388979108268586060148663818836212158"
                   "203125");

}  // namespace

class InspectorPanelTest : public QObject {
    Q_OBJECT

private slots:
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
    void aNewFormatRebuildsTheCellsAndTheHeight();
};

// ---- What the panel shows ----

void InspectorPanelTest::showsEachClassOfValue_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("valueClass");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("shortest");
    QTest::addColumn<QString>("hexFloat");
    QTest::newRow("normal") << "3FC00000" << Format::Binary32 << "normal" << "127 (2^0)"
                            << "1.5" << "1.5" << "0x1.8p+0";
    QTest::newRow("a tenth") << "3DCCCCCD" << Format::Binary32 << "normal" << "123 (2^-4)"
                             << "0.100000001490116119384765625" << "0.1" << "0x1.99999ap-4";
    QTest::newRow("negative zero") << "80000000" << Format::Binary32 << "zero" << "0 (2^-126)"
                                   << "-0" << "-0" << "-0x0p+0";
    QTest::newRow("smallest subnormal")
        << "00000001" << Format::Binary32 << "subnormal" << "0 (2^-126)" << smallestSubnormal32
        << "1E-45" << "0x0.000002p-126";
    QTest::newRow("infinity") << "FF800000" << Format::Binary32 << "infinity" << "255"
                              << "-INF" << "-INF" << "-INF";
    QTest::newRow("signalling NaN")
        << "7F800001" << Format::Binary32 << "signalling NaN, payload 0x000001" << "255"
        << "+NAN" << "+NAN" << "+NAN";
    QTest::newRow("quiet NaN, 64-bit")
        << "7FF8000000000ABC" << Format::Binary64 << "quiet NaN, payload 0x0000000000ABC"
        << "2047" << "+NAN" << "+NAN" << "+NAN";
    QTest::newRow("lower-case digits") << "3ff0000000000000" << Format::Binary64 << "normal"
                                       << "1023 (2^0)" << "1" << "1" << "0x1p+0";
    QTest::newRow("binary16") << "3C00" << Format::Binary16 << "normal" << "15 (2^0)" << "1"
                              << "1" << "0x1p+0";
    QTest::newRow("x87 unnormal") << "3FFF0000000000000000" << Format::X87Extended
                                  << "unnormal" << "16383 (2^0)" << "+NAN" << "+NAN" << "+NAN";
}

void InspectorPanelTest::showsEachClassOfValue() {
    QFETCH(QString, hex);
    QFETCH(Format, format);
    const auto panel = shownPanel(hex, format);
    QCOMPARE(panel->pattern(), hex.toUpper());
    QTEST(panel->value(Value::Class), "valueClass");
    QTEST(panel->value(Value::Exponent), "exponent");
    QTEST(panel->value(Value::Exact), "exact");
    QTEST(panel->value(Value::Shortest), "shortest");
    QTEST(panel->value(Value::HexFloat), "hexFloat");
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
    QString groups;
    for (const BitCell *cell : panel->cells()) {
        groups += QStringLiteral("SEIF").at(static_cast<int>(cell->group()));
    }
    QTEST(groups, "groups");
    // Each cell flips its own bit: the most significant first.
    const int total = conversion::TotalBits(format);
    for (int i = 0; i < total; ++i) QCOMPARE(panel->cells()[i]->bit(), total - 1 - i);
    // No two cells overlap and all lie inside the panel.
    for (size_t i = 0; i < panel->cells().size(); ++i) {
        const QRect cell = panel->cells()[i]->geometry();
        QVERIFY(panel->rect().contains(cell));
        for (size_t j = i + 1; j < panel->cells().size(); ++j) {
            QVERIFY2(!cell.intersects(panel->cells()[j]->geometry()),
                     qPrintable(QStringLiteral("cells %1 and %2").arg(i).arg(j)));
        }
    }
}

void InspectorPanelTest::typedDecimalShowsExactOrTheDifference_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("difference");
    QTest::newRow("a tenth") << "0.1" << "." << "3DCCCCCD" << "+1.4901161E-9";
    QTest::newRow("a half is exact") << "0.5" << "." << "3F000000" << "exact";
    QTest::newRow("comma separator") << "0,1" << "," << "3DCCCCCD" << "+1.4901161E-9";
    QTest::newRow("beyond 2^24") << "16777217" << "." << "4B800000" << "-1";
    QTest::newRow("underflow to zero") << "1E-50" << "." << "00000000" << "-1E-50";
}

void InspectorPanelTest::typedDecimalShowsExactOrTheDifference() {
    QFETCH(QString, typed);
    QFETCH(QString, separator);
    QFETCH(QString, hex);
    const auto panel = shownPanel(QString(), Format::Binary32);
    panel->showPattern(hex, Format::Binary32, typed, separator);
    QTEST(panel->value(Value::Difference), "difference");
    // The same pattern from the hex field has no typed text to compare with.
    panel->showPattern(hex, Format::Binary32);
    QCOMPARE(panel->value(Value::Difference), QString());
}

void InspectorPanelTest::notAPatternLeavesEverythingBlank() {
    const auto panel = shownPanel(QStringLiteral("3FC00000"), Format::Binary32);
    for (const QString &hex : {QString(), QStringLiteral("3FC0000"), QStringLiteral("3FC0000G"),
                               QStringLiteral("3FC000000")}) {
        panel->showPattern(hex, Format::Binary32, QStringLiteral("1.5"));
        QCOMPARE(panel->pattern(), QString());
        QCOMPARE(cellDigits(*panel), QString(32, u'.'));
        for (Value which : {Value::Class, Value::Exponent, Value::Exact, Value::Shortest,
                            Value::HexFloat, Value::Difference}) {
            QCOMPARE(panel->value(which), QString());
        }
        panel->showPattern(QStringLiteral("3FC00000"), Format::Binary32);
        QCOMPARE(panel->value(Value::Exact), QStringLiteral("1.5"));
    }
}

// ---- Bit cells ----

void InspectorPanelTest::clickAndSpaceAskForTheFlippedPattern() {
    const auto panel = shownPanel(QStringLiteral("3F800000"), Format::Binary32);
    QSignalSpy wanted(panel.get(), &InspectorPanel::patternWanted);
    BitCell *sign = cellNamed(*panel, QStringLiteral("sign"));
    QTest::mouseClick(sign, Qt::LeftButton);
    BitCell *lowest = cellNamed(*panel, QStringLiteral("fraction bit 0"));
    QTest::mouseClick(lowest, Qt::LeftButton);
    lowest->setFocus();
    QTest::keyClick(lowest, Qt::Key_Space);
    QCOMPARE(wanted.count(), 3);
    QCOMPARE(wanted.at(0).at(0).toString(), QStringLiteral("BF800000"));
    QCOMPARE(wanted.at(1).at(0).toString(), QStringLiteral("3F800001"));
    QCOMPARE(wanted.at(2).at(0).toString(), QStringLiteral("3F800001"));
    // The panel itself still shows what it was given: the window decides.
    QCOMPARE(panel->pattern(), QStringLiteral("3F800000"));
    // A press that leaves the cell before the release is no click.
    QTest::mousePress(sign, Qt::LeftButton);
    QTest::mouseRelease(sign, Qt::LeftButton, {}, QPoint(-5, -5));
    // Blank cells flip nothing.
    panel->showPattern(QString(), Format::Binary32);
    QTest::mouseClick(sign, Qt::LeftButton);
    sign->setFocus();
    QTest::keyClick(sign, Qt::Key_Space);
    QCOMPARE(wanted.count(), 3);
}

void InspectorPanelTest::arrowKeysMoveBetweenCellsAndTabStopsOnce() {
    const auto panel = shownPanel(QStringLiteral("3F800000"), Format::Binary32);
    BitCell *sign = cellNamed(*panel, QStringLiteral("sign"));
    sign->setFocus(Qt::TabFocusReason);
    auto focusedName = [] { return QApplication::focusWidget()->accessibleName(); };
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
    for (const auto &[key, name] : moves) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(focusedName(), QString::fromLatin1(name));
    }
    // Tab leaves the cells in one step, for the values; Shift+Tab comes back to the same cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("exponent"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("class"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusedName(), QStringLiteral("exponent bit 7"));
    // The keys move the focus only: nothing was flipped.
    QCOMPARE(cellDigits(*panel), QStringLiteral("00111111100000000000000000000000"));
}

void InspectorPanelTest::cellsAreCheckBoxesToScreenReaders() {
    const auto panel = shownPanel(QStringLiteral("BF800000"), Format::Binary32);
    QSignalSpy wanted(panel.get(), &InspectorPanel::patternWanted);
    const struct {
        const char *name;
        bool checked;
    } expected[] = {{"sign", true}, {"exponent bit 7", false}, {"exponent bit 0", true},
                    {"fraction bit 22", false}};
    for (const auto &[name, checked] : expected) {
        QAccessibleInterface *cell =
            QAccessible::queryAccessibleInterface(cellNamed(*panel, QString::fromLatin1(name)));
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->role(), QAccessible::CheckBox);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromLatin1(name));
        QVERIFY(cell->state().checkable);
        QCOMPARE(bool(cell->state().checked), checked);
    }
    QAccessibleActionInterface *action =
        QAccessible::queryAccessibleInterface(cellNamed(*panel, QStringLiteral("sign")))
            ->actionInterface();
    QVERIFY(action != nullptr);
    action->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(wanted.count(), 1);
    QCOMPARE(wanted.at(0).at(0).toString(), QStringLiteral("3F800000"));
}

// ---- Copying ----

void InspectorPanelTest::valuesAreCopiedWhole() {
    const auto panel = shownPanel(QStringLiteral("00000001"), Format::Binary32);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Tab into a value selects all of it; Ctrl+C copies every digit, not what fits.
    ValueText *exact = valueField(*panel, QStringLiteral("exact value"));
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
    ValueText *shortest = valueField(*panel, QStringLiteral("shortest text"));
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
    BitCell *exponentCell = cellNamed(*panel, QStringLiteral("exponent bit 3"));
    exponentCell->setFocus();
    QTest::keyClick(exponentCell, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("01111111"));
    // The context menu's copy, with the mouse.
    clipboard->clear();
    QTimer::singleShot(0, [] {
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(menu != nullptr);
        QTest::keyClick(menu, Qt::Key_C);  // the access key of "コピー(&C)"
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              shortest->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(shortest, &request);
    QCOMPARE(clipboard->text(), QStringLiteral("1.5"));
}

void InspectorPanelTest::longValueIsElidedWithTheWholeTextInItsTooltip() {
    const auto panel = shownPanel(QStringLiteral("000FFFFFFFFFFFFF"), Format::Binary64);
    ValueText *exact = valueField(*panel, QStringLiteral("exact value"));
    QCOMPARE(exact->value().size(), 1076);  // "0." and 1,074 decimals
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), exact->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(exact, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QString tooltip = QToolTip::text();
    QVERIFY(tooltip.count(u'\n') >= 10);
    QCOMPARE(tooltip.remove(u'\n'), exact->value());
    // What fits needs no tooltip.
    QToolTip::hideText();
    ValueText *hexFloat = valueField(*panel, QStringLiteral("hex-float text"));
    QHelpEvent shortHelp(QEvent::ToolTip, QPoint(5, 5), hexFloat->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(hexFloat, &shortHelp);
    QVERIFY(!QToolTip::isVisible() || QToolTip::text() != hexFloat->value());
}

void InspectorPanelTest::aNewFormatRebuildsTheCellsAndTheHeight() {
    const auto panel = shownPanel(QStringLiteral("3F800000"), Format::Binary32);
    const int height32 = panel->sizeHint().height();
    QCOMPARE(panel->sizeHint().width(), InspectorPanel::panelWidth);
    panel->showPattern(QStringLiteral("3FF0000000000000"), Format::Binary64);
    QCOMPARE(panel->cells().size(), size_t{64});
    QCOMPARE(panel->value(Value::Exponent), QStringLiteral("1023 (2^0)"));
    const int height64 = panel->sizeHint().height();
    QVERIFY(height64 > height32);
    QCOMPARE(panel->height(), height64);
    // The cells still come before the values in the Tab order.
    panel->cells().back()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("exponent"));
    panel->showPattern(QStringLiteral("3F800000"), Format::Binary32);
    QCOMPARE(panel->cells().size(), size_t{32});
    QCOMPARE(panel->sizeHint().height(), height32);
}

QTEST_MAIN(InspectorPanelTest)
#include "test_inspector_panel.moc"
