// The options in the settings file's text, with no file access: what LoadSettings and
// SaveSettings do between reading the bytes and writing them. Each is one pass over the text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "settings/settings.h"

namespace settings {

// The options held in the settings file's text; each missing or unreadable key takes its
// default (on, off, 32-bit, no panel, Japanese); a "Format" that names no format leaves the one
// "OPT_03" gives.
Options OptionsFromText(QByteArrayView text);

// text with "Version" in "QORV" and the options in "OPTION" written into it, every
// other line kept. From empty text this gives the nine lines
// "[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=1\nOPT_02=0\nOPT_03=1\nOPT_04=0\nFormat=binary32\n"
// "Language=ja\n" for the defaults.
QByteArray TextWithOptions(QByteArrayView text, const Options &options);

}  // namespace settings
