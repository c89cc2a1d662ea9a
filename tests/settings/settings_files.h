// Helpers shared by the settings file tests: files in, files out, comparing options, and
// running a piece of a test as an ordinary user.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <ostream>

#include "settings/settings.h"

namespace settings {

using conversion::Format;

inline bool operator==(const Options &a, const Options &b) {
    return a.onTop == b.onTop && a.spaced == b.spaced && a.format == b.format &&
           a.detail == b.detail && a.language == b.language;
}

inline void PrintTo(const Options &options, std::ostream *out) {
    *out << "{onTop " << options.onTop << ", spaced " << options.spaced << ", format "
         << conversion::Facts(options.format).name << ", detail " << options.detail
         << ", language " << (options.language == Language::English ? "en" : "ja") << "}";
}

namespace testing_files {

inline constexpr Options kDefaults{true, false, Format::Binary32, false};

inline QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QString cannotWrite(const QString &path) {
    return path + QStringLiteral(" に書き込めません");
}

// Runs work as an ordinary user and gives its answer. Root may write into a folder whatever its
// mode, so as root work runs in a child process that has become the user "nobody"; as anyone
// else it runs here. nullopt when no ordinary user can be taken on: the caller skips.
// Folders the child uses must let others in (see openToOthers).
std::optional<bool> asOrdinaryUser(const std::function<bool()> &work);

// Lets every user into the folder and write into it (QTemporaryDir makes it the owner's only).
void openToOthers(const QString &folder);

}  // namespace testing_files
}  // namespace settings
