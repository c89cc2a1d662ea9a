// Where an installed copy keeps its files. A copy in the build folder (or any folder of its
// own) finds its help text and settings file beside the executable, named after it. A copy that
// `cmake --install` or the package put under a prefix has its executable in "<prefix>/bin"
// under a lower-case name, its help texts in "<prefix>/share/tamsel" and, under a system
// prefix, its settings in the user's configuration folder: the files keep the names "QORV.txt"
// and "QORV.ini" whatever the executable is called. Pure functions of the path: no I/O.
#pragma once

#include <QString>
#include <QStringView>

namespace settings {

// The base name of the files an installed copy keeps: "QORV.txt", "QORV.ini".
inline constexpr QStringView kInstalledFileStem = u"QORV";

// Whether the executable lies under "/usr" (which holds "/usr/local" too): a folder that the
// package manager or the administrator owns, where a copy run as root must not leave a settings
// file that no package owns.
//   "/usr/bin/qorv" -> true   "/usr/local/bin/qorv" -> true   "/home/me/tamsel/build/QORV" -> false
bool IsUnderSystemPrefix(const QString &executablePath);

// "<prefix>/share/tamsel" for an executable in "<prefix>/bin" ("/usr/share/tamsel" for "/bin");
// empty for one in any other folder.
//   "/usr/bin/qorv" -> "/usr/share/tamsel"   "/home/me/tamsel/build/QORV" -> ""
QString InstalledDataFolder(const QString &executablePath);

}  // namespace settings
