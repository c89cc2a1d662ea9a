/*
 * Turns the executable's path bytes into a QString that Qt's file classes reach the same file by.
 * linkTarget reads /proc/self/exe whole. ReachablePath keeps a path that survives decoding and
 * re-encoding; otherwise it names the file through an open descriptor of its folder.
 * ExecutablePath does this once per run.
 */
#include "settings/executable_path.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

namespace settings {
namespace {

// A path is usable as text when decoding it and encoding it back gives the same bytes.
bool isReachableAsText(const QByteArray &path) {
    return QFile::encodeName(QFile::decodeName(path)) == path;
}

// readlink() of the link, whole however long.
std::optional<QByteArray> linkTarget(const char *link) {
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(link, target.data(), size_t(target.size()));
        if (length < 0) return std::nullopt;
        // A length equal to the buffer may be truncated, so the buffer doubles and readlink runs
        // again.
        if (length < target.size()) return target.first(length);
        target.resize(target.size() * 2);
    }
}

}  // namespace

std::optional<QString> ReachablePath(const QByteArray &path) {
    if (isReachableAsText(path)) return QFile::decodeName(path);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.sliced(slash + 1);
    if (slash < 0 || !isReachableAsText(name)) return std::nullopt;
    // For "/QORV", slash is 0 and the folder is the root.
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.first(slash);
    // The kernel resolves /proc/self/fd/<n> to the open folder itself, so every file beneath it
    // is reached by a name that is plain text.
    const int descriptor = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The descriptor stays open, because the returned path relies on it.
    if (descriptor < 0) return std::nullopt;
    return QStringLiteral("/proc/self/fd/%1/").arg(descriptor) + QFile::decodeName(name);
}

std::optional<QString> ExecutablePath() {
    static const std::optional<QString> path = []() -> std::optional<QString> {
        if (const std::optional<QByteArray> bytes = linkTarget("/proc/self/exe"))
            return ReachablePath(*bytes);
        return QCoreApplication::applicationFilePath();
    }();
    return path;
}

QString UnusableExecutablePathMessage() {
    return QCoreApplication::translate(
               "settings",
               "%1 の名前は UTF-8 ではないため使えません。設定は保存されず、ヘルプも表示されません")
        .arg(QCoreApplication::applicationFilePath());
}

}  // namespace settings
