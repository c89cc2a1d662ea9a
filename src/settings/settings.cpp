#include "settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>
#include <cerrno>
#include <vector>

#include "settings/options_text.h"
#include "settings/profile.h"

namespace settings {
namespace {

constexpr QByteArrayView kVersionSection = "QORV";
constexpr QByteArrayView kVersionKey = "Version";
constexpr QByteArrayView kVersion = "1.3";
constexpr QByteArrayView kOptionSection = "OPTION";

// The format seen through "OPT_03": checked means binary32, unchecked binary64.
template <typename FormatOption>  // Format or const Format
struct Bits32Flag {
    FormatOption &format;
};

template <typename FormatOption>
Bits32Flag<FormatOption> bits32Flag(FormatOption &format) {
    return {format};
}

// Every option's key and the member that holds it, in the order they are written. An option
// more is one line here (and its member in Options).
template <typename OptionsType, typename Visit>
void forEachOption(OptionsType &options, Visit &&visit) {
    visit(kOptionSection, "OPT_01", options.onTop);
    visit(kOptionSection, "OPT_02", options.spaced);
    visit(kOptionSection, "OPT_03", bits32Flag(options.format));
    visit(kOptionSection, "OPT_04", options.detail);
    visit(kOptionSection, "Format", options.format);  // after "OPT_03": it wins when valid
    visit(kOptionSection, "Language", options.language);
}

void readOption(bool &option, const std::optional<QByteArray> &value) {
    option = ProfileBool(value, option);
}

QByteArrayView optionText(bool checked) { return checked ? "1" : "0"; }

void readOption(Bits32Flag<conversion::Format> flag, const std::optional<QByteArray> &value) {
    const bool bits32 = ProfileBool(value, flag.format == conversion::Format::Binary32);
    flag.format = bits32 ? conversion::Format::Binary32 : conversion::Format::Binary64;
}

QByteArrayView optionText(Bits32Flag<const conversion::Format> flag) {
    return optionText(flag.format == conversion::Format::Binary32);
}

// Only the formats' own names count (in any letter case); any other word leaves the format as it
// was.
void readOption(conversion::Format &format, const std::optional<QByteArray> &value) {
    if (!value) return;
    for (const conversion::FormatFacts &facts : conversion::kFormats) {
        const QByteArrayView name(facts.name.data(), qsizetype(facts.name.size()));
        if (QByteArrayView(*value).compare(name, Qt::CaseInsensitive) == 0) {
            format = facts.format;
            return;
        }
    }
}

QByteArrayView optionText(conversion::Format format) {
    const std::string_view name = conversion::Facts(format).name;
    return QByteArrayView(name.data(), qsizetype(name.size()));
}

// The language codes the file stores, in Language's order.
constexpr std::array<QByteArrayView, 2> kLanguageCodes{"ja", "en"};

void readOption(Language &language, const std::optional<QByteArray> &value) {
    if (!value) return;
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (QByteArrayView(*value).compare(kLanguageCodes[i], Qt::CaseInsensitive) == 0) {
            language = static_cast<Language>(i);
            return;
        }
    }
}

QByteArrayView optionText(Language language) {
    return kLanguageCodes[static_cast<size_t>(language)];
}

QString cannotWriteMessage(const QString &filePath) {
    return QCoreApplication::translate("settings", "%1 に書き込めません")
        .arg(QFileInfo(filePath).absoluteFilePath());
}

enum class FileKind { Missing, Regular, Other };

// What lies at path once symbolic links are followed. Anything but a missing file counts as
// "other" when it cannot be looked at.
FileKind kindOf(const QString &path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

bool isWritable(const QString &path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// A folder that takes no new file gets its settings file written in place (see replaceFile).
bool takesNewFiles(const QString &filePath) {
    return isWritable(QFileInfo(filePath).absolutePath());
}

// The bytes of a regular file (after following symbolic links), for as long as this lives.
// The file is opened without waiting (a FIFO with no writer would hold the open for ever) and
// checked on the open descriptor, so nothing can swap it between the check and the read.
// A file in a folder that takes new files is mapped, not copied: ten megabytes then cost no
// memory of their own, and this program only replaces such a file by renaming another over it,
// which leaves the mapped one whole. Elsewhere it may write the file in place, which would pull
// the bytes away from under a mapping, so they are copied.
class FileBytes {
public:
    bool open(const QString &path) {
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) return false;
        struct stat status {};
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
            !file_.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            return false;
        }
        // A file that says it is empty may still hold bytes (those in /proc do): it is read.
        if (status.st_size > 0 && takesNewFiles(path)) {
            if (const uchar *mapped = file_.map(0, status.st_size)) {
                bytes_ = QByteArrayView(reinterpret_cast<const char *>(mapped), status.st_size);
                return true;
            }
        }
        copy_ = file_.readAll();
        bytes_ = copy_;
        return file_.error() == QFileDevice::NoError;
    }

    QByteArrayView bytes() const { return bytes_; }
    bool isMapped() const { return copy_.isNull() && !bytes_.isNull(); }

private:
    QFile file_;  // unmaps the bytes when it goes
    QByteArray copy_;
    QByteArrayView bytes_;
};

ProfileRewrite rewriteWithOptions(QByteArrayView text, const Options &options) {
    std::vector<ProfileEntry> entries{{kVersionSection, kVersionKey, kVersion}};
    forEachOption(options,
                  [&entries](QByteArrayView section, QByteArrayView key, const auto &option) {
                      entries.push_back({section, key, optionText(option)});
                  });
    return ProfileRewrite(text, entries);
}

// Writes a temporary file beside the old one and renames it over it, so the old file stays
// whole whatever happens before the rename. QSaveFile keeps the old file's permissions and
// writes through a symbolic link to its target. In a folder that refuses the temporary file, a
// writable file is written in place when inPlaceAllowed, as the old program always did.
bool replaceFile(const QString &filePath, const std::vector<QByteArrayView> &pieces,
                 bool inPlaceAllowed) {
    QSaveFile file(filePath);
    file.setDirectWriteFallback(inPlaceAllowed);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool written = true;
    for (const QByteArrayView piece : pieces)
        written = written && file.write(piece.data(), piece.size()) == piece.size();
    // commit() renames even when buffered bytes never reached the disk (a full disk), which
    // would put a cut-off file in place of the old one: check the flush first.
    if (!written || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

Options OptionsFromText(QByteArrayView text) {
    Options options;
    std::vector<ProfileKey> keys;
    forEachOption(options, [&keys](QByteArrayView section, QByteArrayView key, const auto &) {
        keys.push_back({section, key});
    });
    const std::vector<std::optional<QByteArray>> values = ReadProfileStrings(text, keys);
    auto value = values.begin();
    forEachOption(options, [&value](QByteArrayView, QByteArrayView, auto &&option) {
        readOption(option, *value++);
    });
    return options;
}

QByteArray TextWithOptions(QByteArrayView text, const Options &options) {
    return rewriteWithOptions(text, options).text();
}

QString SettingsFilePath(const QString &executablePath) {
    const qsizetype nameStart = executablePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    // Only a dot inside the file name starts an extension; a leading one marks a hidden file.
    const bool hasExtension = dot > nameStart;
    return (hasExtension ? executablePath.left(dot) : executablePath) + QStringLiteral(".ini");
}

Options LoadSettings(const QString &filePath) {
    FileBytes file;
    return file.open(filePath) ? OptionsFromText(file.bytes()) : Options{};
}

std::optional<QString> SaveSettings(const QString &filePath, const Options &options) {
    // Anything but a regular file (a FIFO, a device, a folder) is never replaced.
    const FileKind kind = kindOf(filePath);
    if (kind == FileKind::Other) return cannotWriteMessage(filePath);
    FileBytes existing;
    if (kind == FileKind::Regular && !existing.open(filePath)) return cannotWriteMessage(filePath);
    const ProfileRewrite rewrite = rewriteWithOptions(existing.bytes(), options);
    if (kind == FileKind::Regular && !rewrite.changesText()) return std::nullopt;
    // In place only over bytes that were copied, never over a mapping of themselves.
    if (!replaceFile(filePath, rewrite.pieces(), !existing.isMapped()))
        return cannotWriteMessage(filePath);
    return std::nullopt;
}

SettingsPlaces SettingsPlacesFor(const QString &executablePath) {
    SettingsPlaces places;
    places.beside = SettingsFilePath(executablePath);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!folder.isEmpty()) places.user = folder + u'/' + QFileInfo(places.beside).fileName();
    return places;
}

bool CanKeepSettingsAt(const QString &path) {
    const QFileInfo file(path);
    if (isWritable(file.absolutePath())) return true;
    return kindOf(path) == FileKind::Regular && isWritable(path);
}

Options LoadSettings(const SettingsPlaces &places, const KeepCheck &canKeep) {
    const bool readUserCopy = !places.user.isEmpty() && !canKeep(places.beside) &&
                              kindOf(places.user) != FileKind::Missing;
    return LoadSettings(readUserCopy ? places.user : places.beside);
}

std::optional<QString> SaveSettings(const SettingsPlaces &places, const Options &options,
                                    const KeepCheck &canKeep) {
    if (canKeep(places.beside) || places.user.isEmpty())
        return SaveSettings(places.beside, options);
    QDir().mkpath(QFileInfo(places.user).absolutePath());
    return SaveSettings(places.user, options);
}

}  // namespace settings
