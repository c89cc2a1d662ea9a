// The byte-order submenu: the binary field and paste reversed in each order, the order kept in
// the settings file across a restart.
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "formfixture.h"
#include "widgets/menu.h"

using formtest::clickMenuItem;
using formtest::clickSubmenuItem;
using formtest::showForm;
using formtest::typeInto;

// Each slot makes its own window with showForm, so each starts from the default order of a window
// with no settings file, except orderIsKeptAcrossARestart, which supplies one.
class ByteOrderTest : public QObject {
    Q_OBJECT

private slots:
    void submenuFollowsTheFormatItems();
    void binaryFieldShowsTheChosenOrder_data();
    void binaryFieldShowsTheChosenOrder();
    void pasteReversedReadsTheChosenOrder_data();
    void pasteReversedReadsTheChosenOrder();
    void orderIsKeptAcrossARestart();

private:
    static QAction *orderItem(TFormQORV &form, const QString &name) {
        // Looked up by object name among the submenu's children; a name with no such item gives
        // null.
        return form.Order1->findChild<QAction *>(name);
    }
    static void chooseOrder(TFormQORV &form, const QString &name) {
        // Goes through the menu bar and the submenu with the mouse, so the item's own handler runs
        // as it would for a user.
        clickSubmenuItem(form, form.N1, form.Order1, orderItem(form, name));
    }
};

void ByteOrderTest::submenuFollowsTheFormatItems() {
    auto form = showForm();
    const QList<QAction *> settings = form->N1->actions();
    // After the six format items and the submenu of the small formats.
    const QAction *smallFormats = form->findChild<QAction *>("N13");
    // Index checks tie the order of the settings menu: the small-formats submenu right after
    // modequ, then the byte-order submenu right after it.
    QCOMPARE(settings.indexOf(smallFormats), settings.indexOf(form->modequ) + 1);
    QCOMPARE(settings.indexOf(form->Order1->menuAction()), settings.indexOf(smallFormats) + 1);
    QCOMPARE(form->Order1->title(), QStringLiteral("バイト順(&Y)"));
    QStringList captions, checked;
    for (QAction *item : form->Order1->actions()) {
        captions << item->objectName() + " " + item->text();
        if (item->isChecked()) checked << item->objectName();
    }
    QCOMPARE(captions, QStringList({QStringLiteral("orderDCBA リトル エンディアン DCBA (x86)(&L)"),
                                    QStringLiteral("orderABCD ビッグ エンディアン ABCD(&B)"),
                                    QStringLiteral("orderBADC バイト入れ替え BADC(&S)"),
                                    QStringLiteral("orderCDAB ワード入れ替え CDAB(&W)")}));
    // With no settings file, little-endian DCBA is the one checked item.
    QCOMPARE(checked, QStringList({"orderDCBA"}));
    chooseOrder(*form, "orderBADC");
    // Choosing the checked item again must not uncheck it, so exactly one item is checked
    // afterwards.
    chooseOrder(*form, "orderBADC");  // a radio item stays checked
    checked.clear();
    for (QAction *item : form->Order1->actions())
        if (item->isChecked()) checked << item->objectName();
    QCOMPARE(checked, QStringList({"orderBADC"}));
    // Label3 reads "Binary" with BADC chosen as it does with the default order.
    QCOMPARE(form->Label3->text(), "Binary");
}

void ByteOrderTest::binaryFieldShowsTheChosenOrder_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QStringList>("bytes");  // DCBA, ABCD, BADC, CDAB
    // With A to D naming the pattern's bytes from the most significant, A1B2C3D4 has A=A1 and
    // D=D4: DCBA gives D4C3B2A1, BADC swaps inside each 16-bit word (B2A1 D4C3), and CDAB swaps
    // the two words (C3D4 A1B2).
    QTest::newRow("32-bit") << "modefl"
                            << "A1B2C3D4"
                            << QStringList{"D4C3B2A1", "A1B2C3D4", "B2A1D4C3", "C3D4A1B2"};
    // For eight bytes BADC swaps the bytes inside each 16-bit word (0201 0403 ...), and CDAB
    // reverses the order of the words while keeping each word's bytes (0708 0506 0304 0102).
    QTest::newRow("64-bit") << "modedo"
                            << "0102030405060708"
                            << QStringList{"0807060504030201", "0102030405060708",
                                           "0201040306050807", "0708050603040102"};
    // One 16-bit word has no words to swap, so BADC lays the bytes out like DCBA and CDAB like
    // ABCD.
    QTest::newRow("16-bit: one word") << "modeha"
                                      << "A1B2" << QStringList{"B2A1", "A1B2", "B2A1", "A1B2"};
    // Ten bytes make five words; CDAB reverses all five, giving 090A 0708 0506 0304 0102.
    QTest::newRow("80-bit: five words")
        << "modeex"
        << "0102030405060708090A"
        << QStringList{"0A090807060504030201", "0102030405060708090A", "02010403060508070A09",
                       "090A0708050603040102"};
}

void ByteOrderTest::binaryFieldShowsTheChosenOrder() {
    QFETCH(QString, format);
    QFETCH(QString, hex);
    QFETCH(QStringList, bytes);
    const QStringList orders{"orderDCBA", "orderABCD", "orderBADC", "orderCDAB"};
    for (int i = 0; i < orders.size(); ++i) {
        // A new window for each order, so the format and order chosen for one pass do not carry
        // into the next.
        auto form = showForm();
        clickMenuItem(*form, form->N1, form->findChild<QAction *>(format));
        chooseOrder(*form, orders[i]);
        typeInto(form->Edit2, hex);
        QCOMPARE(form->Edit3->text(), bytes[i]);
        // Another order lays the shown bytes out again at once, spaced as the option says.
        clickMenuItem(*form, form->N1, form->space1);
        // Wraps round, so after the last order (i = 3) the next is the first.
        const int next = (i + 1) % int(orders.size());
        chooseOrder(*form, orders[next]);
        QString spaced;
        // Builds the expected spaced text two digits at a time: "D4C3B2A1" becomes "D4 C3 B2 A1".
        for (int c = 0; c < bytes[next].size(); c += 2)
            spaced += (c > 0 ? " " : "") + bytes[next].mid(c, 2);
        QCOMPARE(form->Edit3->text(), spaced);
        // Changing the order only lays out the binary field again; the hexadecimal pattern stays
        // as typed.
        QCOMPARE(form->Edit2->text(), hex);
    }
}

void ByteOrderTest::pasteReversedReadsTheChosenOrder_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    // Each row holds the bytes of 3F800000, which is 1.0 as a 32-bit float, laid out in that row's
    // order, so every row reads back the same pattern.
    QTest::newRow("DCBA") << "orderDCBA"
                          << "00 00 80 3F"
                          << "3F800000"
                          << "1.000000";
    QTest::newRow("ABCD") << "orderABCD"
                          << "3F 80 00 00"
                          << "3F800000"
                          << "1.000000";
    QTest::newRow("BADC") << "orderBADC"
                          << "80 3F 00 00"
                          << "3F800000"
                          << "1.000000";
    QTest::newRow("CDAB") << "orderCDAB"
                          << "00 00 3F 80"
                          << "3F800000"
                          << "1.000000";
    // The registers row writes the two words as 0x numbers; the binary check below removes the
    // prefixes and spaces to get 00003F80.
    QTest::newRow("CDAB registers") << "orderCDAB"
                                    << "0x0000 0x3F80"
                                    << "3F800000"
                                    << "1.000000";
    // Under ABCD the DCBA bytes are read as pattern 0000803F, a value too small to show in the six
    // decimals printed.
    QTest::newRow("ABCD reads DCBA's bytes the other way round") << "orderABCD"
                                                                 << "00 00 80 3F"
                                                                 << "0000803F"
                                                                 << "0.000000";
}

void ByteOrderTest::pasteReversedReadsTheChosenOrder() {
    QFETCH(QString, order);
    QFETCH(QString, clipboard);
    auto form = showForm();
    chooseOrder(*form, order);
    // The click puts the focus in the hexadecimal field, which paste reversed writes to.
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    formtest::setClipboardText(clipboard);
    clickMenuItem(*form, form->N7, form->PasteSpecial1);
    QTEST(form->Edit2->text(), "hex");
    QTEST(form->Edit1->text(), "decimal");
    // The binary field shows the bytes as they were pasted.
    QCOMPARE(form->Edit3->text(), QString(clipboard).remove(' ').remove("0x").toUpper());
}

void ByteOrderTest::orderIsKeptAcrossARestart() {
    // A settings text that chooses ABCD, written before the window starts so the window reads it.
    const QByteArray saved = "[OPTION]\nOPT_03=1\nByteOrder=ABCD\n";
    auto form = showForm(&saved);
    QVERIFY(orderItem(*form, "orderABCD")->isChecked());
    QVERIFY(!orderItem(*form, "orderDCBA")->isChecked());
    typeInto(form->Edit1, "1");
    // Under ABCD the binary field shows the pattern of 1.0 unchanged, the same as the hexadecimal
    // field.
    QCOMPARE(form->Edit3->text(), "3F800000");
    chooseOrder(*form, "orderCDAB");
    // Closing while the window still exists writes the settings file; the file is read before the
    // window is deleted, because the deleter removes it.
    form->close();
    QFile file(formtest::settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // Either line ending passes; the written text is the failure message.
    QVERIFY2(written.contains("ByteOrder=CDAB\n") || written.contains("ByteOrder=CDAB\r\n"),
             written.constData());
    // Deleting the window removes the file, so the text read above is handed to the next window as
    // its settings.
    form.reset();

    auto again = showForm(&written);
    QVERIFY(orderItem(*again, "orderCDAB")->isChecked());
    typeInto(again->Edit1, "1");
    // Under CDAB the words 3F80 and 0000 of 1.0 change places, giving 00003F80.
    QCOMPARE(again->Edit3->text(), "00003F80");
}

QTEST_MAIN(ByteOrderTest)
#include "test_byte_orders.moc"
