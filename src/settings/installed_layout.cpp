#include "settings/installed_layout.h"

#include <QDir>

namespace settings {

bool IsUnderSystemPrefix(const QString &executablePath) {
    // Only an absolute path names a place; "/usr/../home/me/QORV" is not under "/usr".
    if (!executablePath.startsWith(u'/')) return false;
    return QDir::cleanPath(executablePath).startsWith(QStringLiteral("/usr/"));
}

QString InstalledDataFolder(const QString &executablePath) {
    if (!executablePath.startsWith(u'/')) return {};
    const QString path = QDir::cleanPath(executablePath);
    const qsizetype nameStart = path.lastIndexOf(u'/');
    const QString folder = path.left(nameStart);
    const qsizetype folderNameStart = folder.lastIndexOf(u'/');
    if (folder.sliced(folderNameStart + 1) != QStringLiteral("bin")) return {};
    const QString prefix = folder.left(folderNameStart);
    // "/bin" belongs to the root prefix, whose shared files lie in "/usr/share".
    return (prefix.isEmpty() ? QStringLiteral("/usr") : prefix) + QStringLiteral("/share/tamsel");
}

}  // namespace settings
