// The options of the settings menu, kept in an INI file beside the executable, or, for a copy
// in a folder its user cannot write (an installed one), under the same name in the user's
// configuration folder. No widgets here: the form reads Options at start-up and hands them
// back on close. The file is read once at start and written once at close.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "conversion/format.h"

namespace settings {

// The window's language: Japanese, its own texts, or English, their translation.
enum class Language { Japanese, English };

// Each option with its default. A new option is a member here and one line in the list of keys
// in settings.cpp.
struct Options {
    bool onTop = true;    // "OPT_01": the window stays on top
    bool spaced = false;  // "OPT_02": the binary field's bytes are separated by spaces
    // "Format" ("binary16", "bfloat16", "binary32", "binary64", "x87", "binary128") and
    // "OPT_03" (1: binary32, 0: binary64), the word of copies that know only those two. A valid
    // "Format" wins; without one "OPT_03" decides. Both are written, "OPT_03=1" only for
    // binary32.
    conversion::Format format = conversion::Format::Binary32;
    bool detail = false;  // "OPT_04": the inspector panel is shown below the fields
    // "Language": "ja" or "en" in any letter case; any other word leaves Japanese.
    Language language = Language::Japanese;
};

// The executable's path with its extension replaced by ".ini" (appended when it has none).
//   "/opt/tamsel/QORV" -> "/opt/tamsel/QORV.ini"
QString SettingsFilePath(const QString &executablePath);

// Only a regular file (after following symbolic links) is read: missing, empty, unreadable or
// binary files, folders, FIFOs and devices give the defaults at once; nothing is reported.
Options LoadSettings(const QString &filePath);

// Writes the options, keeping every other line of an existing file. Returns nullopt on
// success, or the message to show ("<path> に書き込めません") when the file cannot be written,
// which includes a path that is something other than a regular file (a FIFO, a device, a
// folder): that is never replaced. In a folder that takes no new file, a writable file is
// written in place.
std::optional<QString> SaveSettings(const QString &filePath, const Options &options);

// The two places an executable's settings file may lie.
struct SettingsPlaces {
    QString beside;  // SettingsFilePath of the executable
    QString user;    // the same name in the user's configuration folder; empty when none is known
};

// The places for an executable, the user's from QStandardPaths::AppConfigLocation
// ($XDG_CONFIG_HOME, else ~/.config, then the application's name).
//   "/usr/bin/QORV" -> {"/usr/bin/QORV.ini", "/home/me/.config/Tamsel/QORV.ini"}
SettingsPlaces SettingsPlacesFor(const QString &executablePath);

// Whether a settings file can be kept at path: its folder takes new files, or the file is
// there and can be written in place. Decided as the system decides for this process (root may
// write almost anywhere).
bool CanKeepSettingsAt(const QString &path);

// Decides whether the file beside the executable can be kept; CanKeepSettingsAt unless a test
// stands in its own answer.
using KeepCheck = std::function<bool(const QString &path)>;

// A copy whose settings can be kept beside it reads and writes them there, whatever the user's
// folder holds. Otherwise the user's copy is read when it exists, else the file beside the
// executable (which an administrator may have put there), and the options are written to the
// user's copy, its folder made when missing.
Options LoadSettings(const SettingsPlaces &places, const KeepCheck &canKeep = CanKeepSettingsAt);
std::optional<QString> SaveSettings(const SettingsPlaces &places, const Options &options,
                                    const KeepCheck &canKeep = CanKeepSettingsAt);

}  // namespace settings
