/*
 * Builds the language submenu from kLanguageItems and finds its items again by the objectNames
 * addLanguageMenu gave them. languageItem yields null for a language missing from the table or for
 * an item that is not found.
 */
#include "widgets/language_menu.h"

#include "widgets/menu.h"
#include "widgets/menu_accessible.h"

namespace widgets {

Menu *addLanguageMenu(QMenu *menu, const char *name, int groupIndex,
                      const std::function<void(settings::Language)> &chosen) {
    auto *submenu = new Menu(QString::fromUtf16(kLanguageMenuTitle), name, menu);
    submenu->menuAction()->setObjectName(submenu->objectName());
    for (const LanguageItem &entry : kLanguageItems) {
        QAction *item = addMenuItem(submenu, entry.name, QString::fromUtf16(entry.caption),
                                    [chosen, language = entry.language] { chosen(language); });
        makeRadioItem(item, groupIndex, entry.language == settings::Language::Japanese);
    }
    menu->addMenu(submenu);
    return submenu;
}

void retranslateLanguageMenu(Menu *languageMenu) {
    constexpr char kContext[] = "widgets::LanguageMenu";
    setItemDescription(
        languageMenu->menuAction(),
        QCoreApplication::translate(
            kContext, QT_TRANSLATE_NOOP("widgets::LanguageMenu", "ウィンドウの言語")));
    for (const LanguageItem &entry : kLanguageItems) {
        // The table's QT_TRANSLATE_NOOP only marks each text for extraction; the translation
        // happens here, at run time.
        setItemDescription(languageItem(languageMenu, entry.language),
                           QCoreApplication::translate(kContext, entry.description));
    }
}

QAction *languageItem(const Menu *languageMenu, settings::Language language) {
    for (const LanguageItem &entry : kLanguageItems) {
        if (entry.language == language)
            return languageMenu->findChild<QAction *>(QString::fromLatin1(entry.name));
    }
    return nullptr;
}

}  // namespace widgets
