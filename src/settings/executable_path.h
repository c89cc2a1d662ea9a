// The running executable's path, as the files named after it (the settings file, the help
// text) can be reached. Qt holds file names as Unicode text and a folder name that is not valid
// UTF-8 comes back from it mangled: files built from that name would not be found, and writing
// one would make a new file at a wrong path.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace settings {

// A path, given as the system's bytes, in a form Qt's file classes reach the same file by:
//   "/opt/tamsel/QORV"     -> "/opt/tamsel/QORV" (valid UTF-8: as it is)
//   "/opt/t\xE4msel/QORV"  -> "/proc/self/fd/<n>/QORV", where <n> holds the folder open for
//                             the rest of the run
// nullopt when the file's own name is not valid UTF-8 or its folder cannot be opened: no name
// built from it can be reached.
std::optional<QString> ReachablePath(const QByteArray &path);

// The executable's path, read as bytes from /proc/self/exe (QCoreApplication's path where that
// cannot be read), made reachable as ReachablePath does; found once per run.
std::optional<QString> ExecutablePath();

// What to tell the user at start when ExecutablePath() has none: the settings and the help
// text cannot be used.
QString UnusableExecutablePathMessage();

}  // namespace settings
