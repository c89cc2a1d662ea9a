// The window's language. Its own texts are Japanese; English is their translation, compiled
// from resources/translations/ into the program's resources. Switching installs or removes the
// translator, and every widget is told at once through QEvent::LanguageChange.
#pragma once

#include <QString>

#include "settings/settings.h"

namespace widgets {

// Makes `language` the application's language: every window has re-texted itself (its
// changeEvent has seen QEvent::LanguageChange) when this returns. False when the English
// translation could not be loaded; the window then stays Japanese.
bool setLanguage(settings::Language language);

settings::Language currentLanguage();

// The language's code in file names: "" for Japanese (the window's own texts), "en".
QString languageSuffix(settings::Language language);

}  // namespace widgets
