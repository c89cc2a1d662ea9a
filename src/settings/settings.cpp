#include "settings/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "settings/options_text.h"
#include "settings/profile.h"

namespace settings {
namespace {

constexpr QByteArrayView kVersionSection = "QORV";
constexpr QByteArrayView kVersionKey = "Version";
constexpr QByteArrayView kVersion = "1.3";
constexpr QByteArrayView kOptionSection = "OPTION";
constexpr QByteArrayView kOnTopKey = "OPT_01";
constexpr QByteArrayView kSpacedKey = "OPT_02";
constexpr QByteArrayView kMode32Key = "OPT_03";

QByteArrayView flagText(bool checked) { return checked ? "1" : "0"; }

QString cannotWriteMessage(const QString &filePath) {
    return QStringLiteral("%1 に書き込めません").arg(QFileInfo(filePath).absoluteFilePath());
}

// The current bytes of the file: empty when there is none yet, nullopt when it exists but
// cannot be read (writing over it would lose what it holds).
std::optional<QByteArray> readExistingFile(const QString &filePath) {
    QFile file(filePath);
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// Writes a temporary file beside the old one and renames it over it, so the old file stays
// whole whatever happens before the rename. QSaveFile keeps the old file's permissions and
// writes through a symbolic link to its target.
bool replaceFile(const QString &filePath, const QByteArray &bytes) {
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // commit() renames even when buffered bytes never reached the disk (a full disk), which
    // would put a cut-off file in place of the old one: check the flush first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

Options OptionsFromText(QByteArrayView text) {
    Options options;
    options.onTop = ReadProfileBool(text, kOptionSection, kOnTopKey, options.onTop);
    options.spaced = ReadProfileBool(text, kOptionSection, kSpacedKey, options.spaced);
    options.mode32 = ReadProfileBool(text, kOptionSection, kMode32Key, options.mode32);
    return options;
}

QByteArray TextWithOptions(QByteArray text, const Options &options) {
    text = WriteProfileString(std::move(text), kVersionSection, kVersionKey, kVersion);
    text = WriteProfileString(std::move(text), kOptionSection, kOnTopKey, flagText(options.onTop));
    text =
        WriteProfileString(std::move(text), kOptionSection, kSpacedKey, flagText(options.spaced));
    text =
        WriteProfileString(std::move(text), kOptionSection, kMode32Key, flagText(options.mode32));
    return text;
}

QString SettingsFilePath(const QString &executablePath) {
    const qsizetype nameStart = executablePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    // Only a dot inside the file name starts an extension; a leading one marks a hidden file.
    const bool hasExtension = dot > nameStart;
    return (hasExtension ? executablePath.left(dot) : executablePath) + QStringLiteral(".ini");
}

Options LoadSettings(const QString &filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return Options{};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return Options{};
    return OptionsFromText(bytes);
}

std::optional<QString> SaveSettings(const QString &filePath, const Options &options) {
    const std::optional<QByteArray> existing = readExistingFile(filePath);
    if (!existing || !replaceFile(filePath, TextWithOptions(*existing, options))) {
        return cannotWriteMessage(filePath);
    }
    return std::nullopt;
}

}  // namespace settings
