// The three options of the settings menu, kept in an INI file beside the executable.
// No widgets here: the form reads Options at start-up and hands them back on close.
#pragma once

#include <QString>
#include <optional>

namespace settings {

struct Options {
    bool onTop = true;    // "OPT_01": the window stays on top
    bool spaced = false;  // "OPT_02": the binary field's bytes are separated by spaces
    bool mode32 = true;   // "OPT_03": 32-bit mode; false means 64-bit
};

// The executable's path with its extension replaced by ".ini" (appended when it has none).
//   "/opt/tamsel/QORV" -> "/opt/tamsel/QORV.ini"
QString SettingsFilePath(const QString &executablePath);

// Missing, empty, unreadable or binary files give the defaults; nothing is reported.
Options LoadSettings(const QString &filePath);

// Writes the options, keeping every other line of an existing file. Returns nullopt on
// success, or the message to show ("<path> に書き込めません") when the file cannot be written.
std::optional<QString> SaveSettings(const QString &filePath, const Options &options);

}  // namespace settings
