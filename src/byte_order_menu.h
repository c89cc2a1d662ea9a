// The byte-order submenu of the settings menu and the copy-as items that write the pattern in
// each order: their names and captions in one table each, read by the form. The captions are
// the window's own (Japanese) texts, translated in the form's context like its other captions.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/byte_order.h"
#include "conversion/format.h"

class QMenu;

namespace widgets {
class Menu;
}  // namespace widgets

namespace byte_order_menu {

// The submenu's items, one radio group, in menu order; DCBA, x86 memory order, is the default.
struct OrderItem {
    const char *name;     // the item's objectName: "orderDCBA"
    const char *caption;  // UTF-8
    conversion::ByteOrder order;
    const char *description;  // what the item does, for screen readers
};
extern const std::array<OrderItem, 4> kOrderItems;

// Appends the submenu "バイト順(&Y)" (objectName "Order1") to the settings menu; clicking an
// item calls chosen with its order (checking it is the handler's business). The items, in
// kOrderItems' order, are the submenu's actions.
widgets::Menu *AddByteOrderMenu(QMenu *settingsMenu,
                                std::function<void(conversion::ByteOrder)> chosen);

// The checked item's order; DCBA when none is checked.
conversion::ByteOrder CheckedOrder(const widgets::Menu &menu);
// Checks the item of the order.
void CheckOrder(widgets::Menu &menu, conversion::ByteOrder order);

// The copy-as items this adds after the others: the bytes in each order, and the Modbus
// registers in both word orders.
struct CopyAsOrderItem {
    const char *name;  // "copyAsABCD", "copyAsRegisters"
    const char *caption;
    std::optional<std::string> (*text)(std::string_view hex, conversion::Format format);
    const char *description;  // what the item copies, for screen readers
};
extern const std::array<CopyAsOrderItem, 6> kCopyAsOrderItems;

// Appends them to a copy-as menu; clicking one calls clicked with its objectName.
void AddCopyAsItems(QMenu *copyAsMenu, const std::function<void(const QString &)> &clicked);

// Sets the captions and the items' descriptions again in the application's language.
void Retranslate(widgets::Menu &orderMenu, std::initializer_list<QMenu *> copyAsMenus);

}  // namespace byte_order_menu
