// Where the settings file lies: beside the executable, or, for a copy in a folder its user
// cannot write, in the user's configuration folder; and the executable's path made reachable
// when its folder's name is not valid UTF-8.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/executable_path.h"
#include "settings/installed_layout.h"
#include "settings/settings.h"
#include "settings_files.h"

namespace settings {
namespace {

using namespace testing_files;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray previous_;
};

TEST(SettingsPlacesFor, TheUsersCopyFollowsXdgConfigHome) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication::setApplicationName("Tamsel");
    const SettingsPlaces places = SettingsPlacesFor("/opt/tamsel/bin/QORV");
    EXPECT_EQ(places.beside.toStdString(), "/opt/tamsel/bin/QORV.ini");
    EXPECT_EQ(places.user.toStdString(), (config.path() + "/Tamsel/QORV.ini").toStdString());
}

TEST(InstalledLayout, SystemPrefixAndDataFolderOfAnExecutable) {
    struct Case {
        const char *executable;
        bool underSystemPrefix;
        const char *dataFolder;
    };
    const Case cases[] = {
        {"/usr/bin/qorv", true, "/usr/share/tamsel"},
        {"/usr/local/bin/qorv", true, "/usr/local/share/tamsel"},
        {"/usr/bin/QORV", true, "/usr/share/tamsel"},
        {"/usr/lib/tamsel/QORV", true, ""},
        {"/usr//bin/./qorv", true, "/usr/share/tamsel"},
        {"/bin/qorv", false, "/usr/share/tamsel"},
        {"/opt/tamsel/bin/qorv", false, "/opt/tamsel/share/tamsel"},
        {"/home/me/.local/bin/qorv", false, "/home/me/.local/share/tamsel"},
        {"/home/me/tamsel/build/QORV", false, ""},
        {"/home/me/bin.old/QORV", false, ""},
        {"/home/me/usr/bin/QORV", false, "/home/me/usr/share/tamsel"},
        {"/usrlocal/bin/QORV", false, "/usrlocal/share/tamsel"},
        {"/usr/../home/me/bin/QORV", false, "/home/me/share/tamsel"},
        {"/proc/self/fd/7/QORV", false, ""},
        {"usr/bin/qorv", false, ""},
        {"", false, ""},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.executable);
        EXPECT_EQ(IsUnderSystemPrefix(row.executable), row.underSystemPrefix);
        EXPECT_EQ(InstalledDataFolder(row.executable).toStdString(), row.dataFolder);
    }
}

TEST(SettingsPlacesFor, ACopyUnderASystemPrefixKeepsQorvIniInTheUsersFolderOnly) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const ScopedEnvironment xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication::setApplicationName("Tamsel");
    const QString user = config.path() + "/Tamsel/QORV.ini";
    for (const char *executable : {"/usr/bin/qorv", "/usr/local/bin/QORV", "/usr/bin/tamsel-gui"}) {
        SCOPED_TRACE(executable);
        const SettingsPlaces places = SettingsPlacesFor(executable);
        EXPECT_EQ(places.beside, QString());
        EXPECT_EQ(places.user, user);
    }
    // Elsewhere the file keeps the executable's name, beside it or in the user's folder.
    const SettingsPlaces places = SettingsPlacesFor("/opt/tamsel/bin/qorv");
    EXPECT_EQ(places.beside.toStdString(), "/opt/tamsel/bin/qorv.ini");
    EXPECT_EQ(places.user, config.path() + "/Tamsel/qorv.ini");
}

// As root the folder beside an installed copy could be written; with no place beside it, the
// user's copy is read and written whatever the check would say, and nothing else is asked.
TEST(SettingsPlaces, NoPlaceBesideReadsAndWritesTheUsersCopy) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const SettingsPlaces places{QString(), temporary.filePath("config/Tamsel/QORV.ini")};
    const KeepCheck rootWritesEverywhere = [](const QString &path) {
        ADD_FAILURE() << "asked about " << path.toStdString();
        return true;
    };
    EXPECT_EQ(LoadSettings(places, rootWritesEverywhere), kDefaults);
    const Options written{false, true, Format::Binary64};
    EXPECT_EQ(SaveSettings(places, written, rootWritesEverywhere), std::nullopt);
    EXPECT_EQ(LoadSettings(places.user), written);
    EXPECT_EQ(LoadSettings(places, rootWritesEverywhere), written);
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"config"});
    // Neither place known: nothing is read or written.
    EXPECT_EQ(LoadSettings(SettingsPlaces{}, rootWritesEverywhere), kDefaults);
    EXPECT_EQ(SaveSettings(SettingsPlaces{}, written, rootWritesEverywhere), std::nullopt);
}

// A program folder and a configuration folder in a temporary folder.
struct Places {
    QTemporaryDir temporary;
    SettingsPlaces places{temporary.filePath("bin/QORV.ini"),
                          temporary.filePath("config/Tamsel/QORV.ini")};

    void make() {
        ASSERT_TRUE(temporary.isValid());
        ASSERT_TRUE(QDir().mkpath(temporary.filePath("bin")));
        ASSERT_TRUE(QDir().mkpath(temporary.filePath("config")));
    }
};

const QByteArray kBesideText = "; beside\n[OPTION]\nOPT_02=1\n";
const QByteArray kUserText = "; user's\n[OPTION]\nOPT_03=0\n";
const Options kBesideOptions{true, true, Format::Binary32};
const Options kUserOptions{true, false, Format::Binary64};

// The choice between the two places, with the answer to "can the file beside be kept" given,
// so that it runs as root as well.
TEST(SettingsPlaces, ReadAndWrittenWhereTheFileBesideCanOrCannotBeKept) {
    struct Case {
        const char *name;
        bool besideKept;
        bool besideExists;
        bool userExists;
        Options read;
        bool writtenBeside;  // else to the user's copy
    };
    const Case cases[] = {
        {"writable folder: beside, the user's copy left alone", true, true, true, kBesideOptions,
         true},
        {"writable folder, no file yet: beside", true, false, true, kDefaults, true},
        {"installed: the user's copy", false, true, true, kUserOptions, false},
        {"installed, no user's copy yet: the file beside is read", false, true, false,
         kBesideOptions, false},
        {"installed, neither: defaults, written to the user's copy", false, false, false,
         kDefaults, false},
    };
    const Options written{false, true, Format::Binary64};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Places folders;
        folders.make();
        const SettingsPlaces &places = folders.places;
        if (row.besideExists) writeFile(places.beside, kBesideText);
        if (row.userExists) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(places.user).path()));
            writeFile(places.user, kUserText);
        }
        const KeepCheck canKeep = [&](const QString &path) {
            EXPECT_EQ(path, places.beside);
            return row.besideKept;
        };
        const QByteArray besideBefore = readFile(places.beside);
        const QByteArray userBefore = readFile(places.user);

        EXPECT_EQ(LoadSettings(places, canKeep), row.read);
        EXPECT_EQ(SaveSettings(places, written, canKeep), std::nullopt);
        EXPECT_EQ(LoadSettings(places, canKeep), written);
        // The other place keeps what it held.
        if (row.writtenBeside)
            EXPECT_EQ(readFile(places.user), userBefore);
        else
            EXPECT_EQ(readFile(places.beside), besideBefore);
        EXPECT_EQ(LoadSettings(row.writtenBeside ? places.beside : places.user), written);
    }
}

TEST(CanKeepSettingsAt, AWritableFolderOrAWritableFile) {
    Places folders;
    folders.make();
    const QString beside = folders.places.beside;
    EXPECT_TRUE(CanKeepSettingsAt(beside));  // the folder takes new files
    writeFile(beside, kBesideText);
    const std::optional<bool> answers = asOrdinaryUser([&] {
        // As an ordinary user: a folder of someone else's, read-only to others.
        return !CanKeepSettingsAt(beside) && !CanKeepSettingsAt(folders.places.user);
    });
    if (!answers) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_TRUE(*answers);
}

// An installed copy for real: a folder its user cannot write, run as an ordinary user.
TEST(SettingsPlaces, AReadOnlyFolderKeepsTheSettingsInTheUsersFolder) {
    Places folders;
    folders.make();
    const SettingsPlaces &places = folders.places;
    openToOthers(folders.temporary.path());
    openToOthers(folders.temporary.filePath("config"));
    writeFile(places.beside, kBesideText);
    ASSERT_TRUE(QFile::setPermissions(folders.temporary.filePath("bin"),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther));
    const Options written{false, true, Format::Binary64};
    const std::optional<bool> worked = asOrdinaryUser([&] {
        return LoadSettings(places) == kBesideOptions && !SaveSettings(places, written) &&
               LoadSettings(places) == written;
    });
    QFile::setPermissions(folders.temporary.filePath("bin"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!worked) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_TRUE(*worked);
    EXPECT_EQ(readFile(places.beside), kBesideText);
    EXPECT_EQ(LoadSettings(places.user), written);
}

TEST(SettingsPlaces, NeitherPlaceWritableIsReportedWithTheUsersCopy) {
    Places folders;
    folders.make();
    const SettingsPlaces &places = folders.places;
    const auto neither = [](const QString &) { return false; };
    // Where the user's configuration folder should be, a file stands: nobody can make it.
    ASSERT_TRUE(QDir(folders.temporary.filePath("config")).removeRecursively());
    writeFile(folders.temporary.filePath("config"), "not a folder");
    EXPECT_EQ(SaveSettings(places, kDefaults, neither), cannotWrite(places.user));
    EXPECT_FALSE(QFileInfo::exists(places.beside));
}

// ---- The executable's path ------------------------------------------------------------------

// The names in a folder as the system's bytes (QDir leaves out names that are no UTF-8).
QByteArrayList entryNames(const QByteArray &folder) {
    QByteArrayList names;
    DIR *directory = ::opendir(folder.constData());
    if (directory == nullptr) return names;
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.append(name);
    }
    ::closedir(directory);
    return names;
}

TEST(ReachablePath, ValidUtf8IsKeptAsItIs) {
    EXPECT_EQ(ReachablePath("/opt/tamsel/QORV"), QStringLiteral("/opt/tamsel/QORV"));
    EXPECT_EQ(ReachablePath("/opt/タムセル/QORV"), QStringLiteral("/opt/タムセル/QORV"));
}

TEST(ReachablePath, AFolderNameThatIsNoUtf8IsReachedThroughTheOpenFolder) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray folder = QFile::encodeName(temporary.path()) + "/T\xE4msel";  // Latin-1
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);

    const std::optional<QString> executable = ReachablePath(folder + "/QORV");
    ASSERT_TRUE(executable.has_value());
    EXPECT_TRUE(executable->startsWith("/proc/self/fd/")) << executable->toStdString();
    // The settings file built from it lands in that folder, and nowhere else.
    EXPECT_EQ(SaveSettings(SettingsFilePath(*executable), {false, true, Format::Binary64}),
              std::nullopt);
    EXPECT_EQ(LoadSettings(SettingsFilePath(*executable)),
              (Options{false, true, Format::Binary64}));
    EXPECT_EQ(entryNames(QFile::encodeName(temporary.path())), QByteArrayList{"T\xE4msel"});
    EXPECT_EQ(entryNames(folder), QByteArrayList{"QORV.ini"});
    // Qt cannot remove what it cannot name.
    ::unlink((folder + "/QORV.ini").constData());
    ::rmdir(folder.constData());
}

TEST(ReachablePath, AFileNameThatIsNoUtf8CannotBeUsed) {
    EXPECT_EQ(ReachablePath("/opt/tamsel/Q\xFFORV"), std::nullopt);
    EXPECT_EQ(ReachablePath("/opt/t\xE4msel/Q\xFFORV"), std::nullopt);
}

}  // namespace
}  // namespace settings
