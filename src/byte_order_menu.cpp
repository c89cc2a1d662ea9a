#include "byte_order_menu.h"

#include <QAction>

#include "conversion/conversion.h"
#include "conversion/integers.h"
#include "widgets/menu.h"

namespace byte_order_menu {

using conversion::ByteOrder;
using conversion::Format;

const std::array<OrderItem, 4> kOrderItems{{
    {"orderDCBA", u"リトル エンディアン DCBA (x86)(&L)", ByteOrder::DCBA},
    {"orderABCD", u"ビッグ エンディアン ABCD(&B)", ByteOrder::ABCD},
    {"orderBADC", u"バイト入れ替え BADC(&S)", ByteOrder::BADC},
    {"orderCDAB", u"ワード入れ替え CDAB(&W)", ByteOrder::CDAB},
}};

namespace {

// The spaced bytes of a whole pattern in one order; nullopt for any other text.
template <ByteOrder order>
std::optional<std::string> BytesText(std::string_view hex, Format format) {
    std::string text = conversion::BinaryFromHex(hex, format, order, true);
    if (text.empty() || !conversion::UnsignedText(hex, format)) return std::nullopt;
    return text;
}

template <ByteOrder order>
std::optional<std::string> Registers(std::string_view hex, Format format) {
    return conversion::RegistersText(hex, format, order);
}

}  // namespace

const std::array<CopyAsOrderItem, 6> kCopyAsOrderItems{{
    {"copyAsDCBA", u"バイト DCBA(&1)", BytesText<ByteOrder::DCBA>},
    {"copyAsABCD", u"バイト ABCD(&2)", BytesText<ByteOrder::ABCD>},
    {"copyAsBADC", u"バイト BADC(&3)", BytesText<ByteOrder::BADC>},
    {"copyAsCDAB", u"バイト CDAB(&4)", BytesText<ByteOrder::CDAB>},
    {"copyAsRegisters", u"Modbus レジスタ(&R)", Registers<ByteOrder::ABCD>},
    {"copyAsRegistersSwapped", u"Modbus レジスタ ワード入れ替え(&G)", Registers<ByteOrder::CDAB>},
}};

widgets::Menu *AddByteOrderMenu(QMenu *settingsMenu, std::function<void(ByteOrder)> chosen) {
    auto *menu = new widgets::Menu(QStringLiteral("バイト順(&Y)"), "N12", settingsMenu);
    for (const OrderItem &entry : kOrderItems) {
        QAction *item = widgets::addMenuItem(menu, entry.name, QString::fromUtf16(entry.caption),
                                             [chosen, order = entry.order] { chosen(order); });
        widgets::makeRadioItem(item, 1, entry.order == ByteOrder::DCBA);
    }
    menu->menuAction()->setObjectName(menu->objectName());
    settingsMenu->addMenu(menu);
    return menu;
}

ByteOrder CheckedOrder(const widgets::Menu &menu) {
    const QList<QAction *> items = menu.actions();
    for (size_t i = 0; i < kOrderItems.size() && i < size_t(items.size()); ++i)
        if (items[qsizetype(i)]->isChecked()) return kOrderItems[i].order;
    return ByteOrder::DCBA;
}

void CheckOrder(widgets::Menu &menu, ByteOrder order) {
    const QList<QAction *> items = menu.actions();
    for (size_t i = 0; i < kOrderItems.size() && i < size_t(items.size()); ++i)
        if (kOrderItems[i].order == order) widgets::checkRadioItem(items[qsizetype(i)]);
}

}  // namespace byte_order_menu
