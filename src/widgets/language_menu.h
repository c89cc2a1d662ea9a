// The settings menu's language submenu 「言語 / Language(&G)」: one radio item per language,
// each captioned in its own language, so that a reader of either finds it. Its captions are
// never translated; what screen readers hear of each item's purpose is.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "settings/settings.h"

class QAction;
class QMenu;

namespace widgets {

class Menu;

struct LanguageItem {
    const char *name;  // the item's objectName
    const char16_t *caption;
    settings::Language language;
    const char *description;  // what the item does, translated, for screen readers
};

inline constexpr LanguageItem kLanguageItems[] = {
    {"langJa", u"日本語", settings::Language::Japanese,
     QT_TRANSLATE_NOOP("widgets::LanguageMenu", "ウィンドウを日本語で表示します")},
    {"langEn", u"English", settings::Language::English,
     QT_TRANSLATE_NOOP("widgets::LanguageMenu", "ウィンドウを英語で表示します")},
};

inline constexpr char16_t kLanguageMenuTitle[] = u"言語 / Language(&G)";

// Appends the submenu, named `name`, to `menu`; a click on an item hands its language to
// `chosen` (which checks the item). The items form radio group `groupIndex`, Japanese checked.
Menu *addLanguageMenu(QMenu *menu, const char *name, int groupIndex,
                      const std::function<void(settings::Language)> &chosen);

// The items' descriptions (and the submenu's) in the application's language.
void retranslateLanguageMenu(Menu *languageMenu);

// The submenu's item for the language.
QAction *languageItem(const Menu *languageMenu, settings::Language language);

}  // namespace widgets
