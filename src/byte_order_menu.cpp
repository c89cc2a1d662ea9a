/*
 * Builds the settings menu's byte-order submenu and the copy-as items for each byte order from two
 * tables. Their captions are marked for translation in the form's context and looked up again by
 * Retranslate. The submenu's actions are matched to kOrderItems by position, so CheckedOrder,
 * CheckOrder and Retranslate rely on AddByteOrderMenu having added them in table order. The
 * copy-as items sit after other items in each copy-as menu, so they are matched by objectName
 * instead. Each copy-as row carries a writer for its own order, fixed at compile time.
 */
#include "byte_order_menu.h"

#include <QAction>
#include <QCoreApplication>

#include "conversion/conversion.h"
#include "conversion/integers.h"
#include "widgets/menu.h"
#include "widgets/menu_accessible.h"

namespace byte_order_menu {

using conversion::ByteOrder;
using conversion::Format;

// The index of each row is the index of its action in the submenu, since the functions below walk
// both by position.
const std::array<OrderItem, 4> kOrderItems{{
    {"orderDCBA", QT_TRANSLATE_NOOP("TFormQORV", "リトル エンディアン DCBA (x86)(&L)"),
     ByteOrder::DCBA,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを下位バイトから並べます（x86 のメモリ順）")},
    {"orderABCD", QT_TRANSLATE_NOOP("TFormQORV", "ビッグ エンディアン ABCD(&B)"), ByteOrder::ABCD,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを上位バイトから並べます")},
    {"orderBADC", QT_TRANSLATE_NOOP("TFormQORV", "バイト入れ替え BADC(&S)"), ByteOrder::BADC,
     QT_TRANSLATE_NOOP("TFormQORV",
                       "上位ワードから並べ、16ビットのワードごとにバイトを入れ替えます")},
    {"orderCDAB", QT_TRANSLATE_NOOP("TFormQORV", "ワード入れ替え CDAB(&W)"), ByteOrder::CDAB,
     QT_TRANSLATE_NOOP("TFormQORV",
                       "16ビットのワードを下位ワードから並べ、ワードの中は上位バイトからにします")},
}};

namespace {

// QT_TRANSLATE_NOOP only marks these texts for the translation tools; translated() looks them up
// at run time, each time it is called.
constexpr const char *kMenuCaption = QT_TRANSLATE_NOOP("TFormQORV", "バイト順(&Y)");
constexpr const char *kMenuDescription = QT_TRANSLATE_NOOP(
    "TFormQORV", "バイナリの欄のバイトの並べ方と、反転して貼り付けが読むバイトの順");

// Uses the same "TFormQORV" context the macros marked the texts in. With no translation for a
// text, Qt hands back the Japanese source text itself.
QString translated(const char *caption) {
    return QCoreApplication::translate("TFormQORV", caption);
}

// The spaced bytes of a whole pattern in one order; nullopt for any other text.
template <ByteOrder order>
std::optional<std::string> BytesText(std::string_view hex, Format format) {
    // The text is kept only when BinaryFromHex writes something and UnsignedText accepts the hex
    // as a pattern of the format. Otherwise the item has nothing to copy.
    std::string text = conversion::BinaryFromHex(hex, format, order, true);
    if (text.empty() || !conversion::UnsignedText(hex, format)) return std::nullopt;
    return text;
}

// The ABCD instance writes the registers high word first and the CDAB one low word first, as the
// two Modbus rows below use them.
template <ByteOrder order>
std::optional<std::string> Registers(std::string_view hex, Format format) {
    return conversion::RegistersText(hex, format, order);
}

}  // namespace

// Plain function pointers to template instances let each row carry its order without a capture.
// Rows are appended to a copy-as menu in this order.
const std::array<CopyAsOrderItem, 6> kCopyAsOrderItems{{
    {"copyAsDCBA", QT_TRANSLATE_NOOP("TFormQORV", "バイト DCBA(&1)"), BytesText<ByteOrder::DCBA>,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを DCBA の順（下位バイトから）でコピーします")},
    {"copyAsABCD", QT_TRANSLATE_NOOP("TFormQORV", "バイト ABCD(&2)"), BytesText<ByteOrder::ABCD>,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを ABCD の順（上位バイトから）でコピーします")},
    {"copyAsBADC", QT_TRANSLATE_NOOP("TFormQORV", "バイト BADC(&3)"), BytesText<ByteOrder::BADC>,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを BADC の順（ワードごとに入れ替え）でコピーします")},
    {"copyAsCDAB", QT_TRANSLATE_NOOP("TFormQORV", "バイト CDAB(&4)"), BytesText<ByteOrder::CDAB>,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを CDAB の順（ワードを入れ替え）でコピーします")},
    {"copyAsRegisters", QT_TRANSLATE_NOOP("TFormQORV", "Modbus レジスタ(&R)"),
     Registers<ByteOrder::ABCD>,
     QT_TRANSLATE_NOOP(
         "TFormQORV", "パターンを Modbus の16ビット レジスタの値として上位ワードからコピーします")},
    {"copyAsRegistersSwapped", QT_TRANSLATE_NOOP("TFormQORV", "Modbus レジスタ ワード入れ替え(&G)"),
     Registers<ByteOrder::CDAB>,
     QT_TRANSLATE_NOOP(
         "TFormQORV", "パターンを Modbus の16ビット レジスタの値として下位ワードからコピーします")},
}};

// Passed to makeRadioItem for every order item.
constexpr int kOrderGroup = 3;

// Each lambda copies chosen and its own order, so a click reports the order without checking the
// item. Only DCBA starts checked.
widgets::Menu *AddByteOrderMenu(QMenu *settingsMenu, std::function<void(ByteOrder)> chosen) {
    auto *menu = new widgets::Menu(translated(kMenuCaption), "Order1", settingsMenu);
    for (const OrderItem &entry : kOrderItems) {
        QAction *item = widgets::addMenuItem(menu, entry.name, translated(entry.caption),
                                             [chosen, order = entry.order] { chosen(order); });
        // A group of its own: the format items are group 1 and the languages group 2, and a
        // group reaches into every submenu of the settings menu.
        widgets::makeRadioItem(item, kOrderGroup, entry.order == ByteOrder::DCBA);
    }
    // The submenu's action takes the name "Order1" too, so the item in the settings menu answers
    // to the same objectName as the menu.
    menu->menuAction()->setObjectName(menu->objectName());
    settingsMenu->addMenu(menu);
    return menu;
}

// Walks up to the shorter of the table and the action list. With nothing checked it falls back to
// DCBA, the default.
ByteOrder CheckedOrder(const widgets::Menu &menu) {
    const QList<QAction *> items = menu.actions();
    for (size_t i = 0; i < kOrderItems.size() && i < size_t(items.size()); ++i)
        if (items[qsizetype(i)]->isChecked()) return kOrderItems[i].order;
    return ByteOrder::DCBA;
}

// Checks only the action at the order's table index; an order not in the table leaves every check
// as it was.
void CheckOrder(widgets::Menu &menu, ByteOrder order) {
    const QList<QAction *> items = menu.actions();
    for (size_t i = 0; i < kOrderItems.size() && i < size_t(items.size()); ++i)
        if (kOrderItems[i].order == order) widgets::checkRadioItem(items[qsizetype(i)]);
}

// Each lambda holds the row's name as a QString made once, so every click passes the objectName
// the form's copy-as handler goes by.
void AddCopyAsItems(QMenu *copyAsMenu, const std::function<void(const QString &)> &clicked) {
    for (const CopyAsOrderItem &entry : kCopyAsOrderItems) {
        widgets::addMenuItem(copyAsMenu, entry.name, translated(entry.caption),
                             [clicked, name = QString::fromLatin1(entry.name)] { clicked(name); });
    }
}

// Order items are retitled by position. In the copy-as menus, each action is matched to a row by
// objectName, and actions with no matching row are left alone.
void Retranslate(widgets::Menu &orderMenu, std::initializer_list<QMenu *> copyAsMenus) {
    orderMenu.setTitle(translated(kMenuCaption));
    widgets::setItemDescription(orderMenu.menuAction(), translated(kMenuDescription));
    const QList<QAction *> items = orderMenu.actions();
    for (size_t i = 0; i < kOrderItems.size() && i < size_t(items.size()); ++i) {
        items[qsizetype(i)]->setText(translated(kOrderItems[i].caption));
        widgets::setItemDescription(items[qsizetype(i)], translated(kOrderItems[i].description));
    }
    for (QMenu *menu : copyAsMenus) {
        for (QAction *item : menu->actions()) {
            for (const CopyAsOrderItem &entry : kCopyAsOrderItems) {
                if (item->objectName() != QLatin1String(entry.name)) continue;
                item->setText(translated(entry.caption));
                widgets::setItemDescription(item, translated(entry.description));
            }
        }
    }
}

}  // namespace byte_order_menu
