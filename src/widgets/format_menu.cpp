/*
 * Builds and retranslates the small-formats submenu from one constant table, in which each row
 * gives an item's objectName, its fixed caption and the format it chooses. addSmallFormatsMenu
 * creates the submenu under kSubmenuName and one radio item per row. retranslateSmallFormatsMenu
 * later finds that submenu and its items again by those same names. The names therefore tie the
 * two calls together and must stay unique within the menu.
 */
#include "widgets/format_menu.h"

#include <QCoreApplication>
#include <array>

#include "widgets/menu.h"
#include "widgets/menu_accessible.h"

namespace widgets {
namespace {

struct SmallFormatItem {
    const char *name;
    const char16_t
        *caption;  // the format's usual name and "(&K)", an access key unique in the submenu
    conversion::Format format;
};

constexpr char kContext[] = "widgets::FormatMenu";
constexpr const char *submenuCaption =
    QT_TRANSLATE_NOOP("widgets::FormatMenu", "8ビット以下の形式(&L)");
// The submenu's objectName, the key retranslateSmallFormatsMenu finds it by; its menu action is
// given the same name.
constexpr char kSubmenuName[] = "N13";

constexpr const char *submenuDescription =
    QT_TRANSLATE_NOOP("widgets::FormatMenu", "機械学習で使う8ビット以下の浮動小数点形式");
// Each item's description names its format: "FP8 E4M3 で変換します".
constexpr const char *itemDescription = QT_TRANSLATE_NOOP("widgets::FormatMenu", "%1 で変換します");

QString submenuTitle() { return QCoreApplication::translate(kContext, submenuCaption); }

constexpr std::array<SmallFormatItem, 8> smallFormatItems{{
    {"modeE4M3", u"FP8 E4M3(&4)", conversion::Format::E4M3},
    {"modeE5M2", u"FP8 E5M2(&5)", conversion::Format::E5M2},
    {"modeE4M3FNUZ", u"FP8 E4M3FNUZ(&U)", conversion::Format::E4M3FNUZ},
    {"modeE5M2FNUZ", u"FP8 E5M2FNUZ(&Z)", conversion::Format::E5M2FNUZ},
    {"modeE3M2", u"FP6 E3M2(&3)", conversion::Format::E3M2},
    {"modeE2M3", u"FP6 E2M3(&2)", conversion::Format::E2M3},
    {"modeE2M1", u"FP4 E2M1(&1)", conversion::Format::E2M1},
    {"modeE8M0", u"E8M0(&8)", conversion::Format::E8M0},
}};

}  // namespace

std::vector<FormatChoice> addSmallFormatsMenu(QMenu *menu, int group,
                                              std::function<void(conversion::Format)> choose) {
    auto *submenu = new Menu(submenuTitle(), kSubmenuName, menu);
    submenu->menuAction()->setObjectName(submenu->objectName());
    menu->addMenu(submenu);
    std::vector<FormatChoice> items;
    for (const SmallFormatItem &entry : smallFormatItems) {
        QAction *item = addMenuItem(submenu, entry.name, QString::fromUtf16(entry.caption),
                                    [choose, format = entry.format] { choose(format); });
        makeRadioItem(item, group, false);
        items.emplace_back(item, entry.format);
    }
    return items;
}

void retranslateSmallFormatsMenu(QMenu *menu) {
    auto *submenu = menu->findChild<QMenu *>(QString::fromLatin1(kSubmenuName));
    // Nothing to do when the submenu was never added to this menu.
    if (submenu == nullptr) return;
    submenu->setTitle(submenuTitle());
    setItemDescription(submenu->menuAction(),
                       QCoreApplication::translate(kContext, submenuDescription));
    for (const SmallFormatItem &entry : smallFormatItems) {
        // Every caption ends in a four-character suffix such as "(&4)", so "FP8 E4M3(&4)" becomes
        // "FP8 E4M3", which fills the description's %1.
        const QString name = QString::fromUtf16(entry.caption).chopped(4);  // without "(&K)"
        if (auto *item = submenu->findChild<QAction *>(QString::fromLatin1(entry.name)))
            setItemDescription(item,
                               QCoreApplication::translate(kContext, itemDescription).arg(name));
    }
}

}  // namespace widgets
