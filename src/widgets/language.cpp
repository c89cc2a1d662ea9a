/*
 * Keeps the current language in a function-local static that starts as Japanese. Switching
 * installs or removes one static English translator, which is loaded from the resources only the
 * first time it is needed.
 */
#include "widgets/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

namespace widgets {

namespace {

constexpr char kEnglishTranslation[] = ":/i18n/tamsel_en.qm";

QTranslator &englishTranslator() {
    static QTranslator translator;
    return translator;
}

settings::Language &language() {
    static settings::Language current = settings::Language::Japanese;
    return current;
}

}  // namespace

bool setLanguage(settings::Language wanted) {
    // Asking for the current language again does nothing, so the translator is never installed
    // twice.
    if (wanted == language()) return true;
    QTranslator &translator = englishTranslator();
    if (wanted == settings::Language::English) {
        // isEmpty() stays true only until a load succeeds, so a translator that is already loaded
        // is reused.
        if (translator.isEmpty() && !translator.load(QString::fromLatin1(kEnglishTranslation)))
            return false;
        QCoreApplication::installTranslator(&translator);
    } else {
        QCoreApplication::removeTranslator(&translator);
    }
    language() = wanted;
    // Qt posts the change to each window; deliver it now, so that the switch is whole at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

settings::Language currentLanguage() { return language(); }

QString languageSuffix(settings::Language language) {
    return language == settings::Language::English ? QStringLiteral("en") : QString();
}

}  // namespace widgets
