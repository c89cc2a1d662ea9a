// The settings file: its name, the options in its text, and reading and writing it on disk.
#include "settings/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <random>

#include "settings/options_text.h"
#include "settings_files.h"

namespace settings {
namespace {

using namespace testing_files;

// Percent-encodes the bytes so that a failed comparison prints CR, LF, NUL and non-ASCII bytes as
// readable escapes rather than raw control characters.
std::string printable(const QByteArray &bytes) { return bytes.toPercentEncoding().toStdString(); }

// Every combination of the options.
std::vector<Options> allOptions() {
    // Holds 16 entries per format: one for each pattern of the four yes/no fields.
    std::vector<Options> all;
    for (const conversion::FormatFacts &facts : conversion::kFormats) {
        // Bit 0 sets onTop, bit 1 spaced, bit 2 detail and bit 3 English; bits = 5, for example,
        // gives onTop and detail on, spaced off, Japanese.
        for (int bits = 0; bits < 16; ++bits)
            all.push_back({bool(bits & 1), bool(bits & 2), facts.format, bool(bits & 4),
                           bits & 8 ? Language::English : Language::Japanese});
    }
    return all;
}

// Another format than the one given.
Format otherFormat(Format format) {
    // Takes the table entry after index size_t(format), wrapping to index 0 after the last entry;
    // the result differs from the argument when each enumerator's value is its position in
    // kFormats.
    return conversion::kFormats[(size_t(format) + 1) % conversion::kFormats.size()].format;
}

QStringList entriesOf(const QString &folder) {
    // Hidden and system entries are listed too, so any leftover file left beside the settings file
    // shows up; "." and ".." are left out so an untouched folder gives only the names put there.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// ---- The file's name ------------------------------------------------------------------------

TEST(SettingsFilePath, ReplacesOrAddsTheExtension) {
    struct Case {
        const char *executable;
        const char *settings;
    };
    // Only the last dot of the last path component starts an extension; "qorv-1.3_amd64" therefore
    // loses ".3_amd64" and becomes "qorv-1.ini".
    const Case cases[] = {
        {"/opt/tamsel/QORV", "/opt/tamsel/QORV.ini"},
        {"/opt/tamsel/QORV.exe", "/opt/tamsel/QORV.ini"},
        {"/opt/a b/conv.exe", "/opt/a b/conv.ini"},
        {"/opt/v1.3/QORV", "/opt/v1.3/QORV.ini"},  // a dot in a folder's name is no extension
        {"/opt/v1.3/QORV.bin", "/opt/v1.3/QORV.ini"},
        {"/opt/tamsel/QORV.tar.gz", "/opt/tamsel/QORV.tar.ini"},  // only the last dot counts
        {"/opt/tamsel/QORV.", "/opt/tamsel/QORV.ini"},
        {"/opt/tamsel/.QORV", "/opt/tamsel/.QORV.ini"},  // a hidden name has no extension
        {"/usr/bin/qorv-1.3_amd64", "/usr/bin/qorv-1.ini"},
        {"QORV", "QORV.ini"},
        {"D:\\a b\\conv.exe", "D:\\a b\\conv.ini"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.executable);
        // Comparing std::string values lets gtest print both paths when they differ.
        EXPECT_EQ(SettingsFilePath(QString::fromUtf8(row.executable)).toStdString(), row.settings);
    }
}

// ---- The options in the file's text ---------------------------------------------------------

TEST(OptionsFromText, ReadsEachKeyWithItsDefault) {
    struct Case {
        const char *name;
        QByteArray text;
        Options expected;
    };
    // Options braces fill onTop, spaced, format, detail and language in that order; fields left
    // out keep the struct's own initial values.
    const Case cases[] = {
        {"no text", "", kDefaults},
        {"written from scratch",
         "[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=1\nOPT_02=0\nOPT_03=1\nOPT_04=0\nFormat=binary32\n",
         kDefaults},
        {"written by an older copy, without OPT_04 and Format",
         "[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=1\nOPT_02=0\nOPT_03=1\n", kDefaults},
        {"the panel shown", "[OPTION]\nOPT_04=1\n", {true, false, Format::Binary32, true}},
        {"OPT_04=yes is no integer: default off", "[OPTION]\nOPT_04=yes\n", kDefaults},
        {"all changed", "[OPTION]\nOPT_01=0\nOPT_02=1\nOPT_03=0\n",
         {false, true, Format::Binary64}},
        {"64-bit mode alone", "[OPTION]\nOPT_03=0\n", {true, false, Format::Binary64}},
        {"OPT_01=0x0 is off", "[OPTION]\nOPT_01=0x0\n", {false, false, Format::Binary32}},
        {"OPT_02=yes is no integer: default off", "[OPTION]\nOPT_02=yes\n", kDefaults},
        {"OPT_01=2 is on", "[OPTION]\nOPT_01=2\nOPT_02=2\n", {true, true, Format::Binary32}},
        {"OPT_01=-1 is on", "[OPTION]\nOPT_01=-1\nOPT_02=-1\n", {true, true, Format::Binary32}},
        {"OPT_01=$0 is off", "[OPTION]\nOPT_01=$0\n", {false, false, Format::Binary32}},
        {"out of range gives the default", "[OPTION]\nOPT_01=99999999999\nOPT_02=99999999999\n",
         kDefaults},
        {"keys in the wrong section", "[QORV]\nOPT_01=0\nOPT_02=1\nOPT_03=0\n", kDefaults},
        {"odd case and blanks, CRLF",
         "[QORV]\r\nversion = 1.3\r\n[Option]\r\n  opt_01 =  0 \r\n\t"
         "Opt_02\t=\t1\t\r\nOPT_03 = 0\r\n",
         {false, true, Format::Binary64}},
        {"empty values give the defaults", "[OPTION]\nOPT_01=\nOPT_02=\nOPT_03=\n", kDefaults},
        {"CR-only line ends", "[QORV]\rVersion=1.3\r[OPTION]\rOPT_01=0\rOPT_02=1\rOPT_03=0\r",
         {false, true, Format::Binary64}},
        // "Format" wins when it names a format; otherwise "OPT_03" decides.
        {"Format=binary16 over OPT_03=1", "[OPTION]\nOPT_03=1\nFormat=binary16\n",
         {true, false, Format::Binary16}},
        {"Format=bfloat16 before OPT_03=0", "[OPTION]\nFormat=bfloat16\nOPT_03=0\n",
         {true, false, Format::BFloat16}},
        {"Format=binary32 over OPT_03=0", "[OPTION]\nOPT_03=0\nFormat=binary32\n", kDefaults},
        {"Format=binary64 over OPT_03=1", "[OPTION]\nOPT_03=1\nFormat=binary64\n",
         {true, false, Format::Binary64}},
        {"Format=x87 alone", "[OPTION]\nFormat=x87\n", {true, false, Format::X87Extended}},
        {"Format=binary128 with blanks and quotes", "[option]\nformat = \"binary128\" \n",
         {true, false, Format::Binary128}},
        {"Format in other letter case", "[OPTION]\nFormat=X87\n",
         {true, false, Format::X87Extended}},
        {"unknown Format: OPT_03=0 decides", "[OPTION]\nOPT_03=0\nFormat=binary80\n",
         {true, false, Format::Binary64}},
        {"unknown Format: OPT_03 missing, 32-bit", "[OPTION]\nFormat=quad\n", kDefaults},
        {"the command line's short word is not the file's", "[OPTION]\nOPT_03=0\nFormat=f16\n",
         {true, false, Format::Binary64}},
        {"empty Format: OPT_03=0 decides", "[OPTION]\nOPT_03=0\nFormat=\n",
         {true, false, Format::Binary64}},
        {"Format in another section", "[QORV]\nFormat=x87\n[OPTION]\nOPT_03=0\n",
         {true, false, Format::Binary64}},
        // "Language": "ja" or "en" in any letter case; anything else is Japanese.
        {"Language=en", "[OPTION]\nLanguage=en\n",
         {true, false, Format::Binary32, false, Language::English}},
        {"Language=EN with blanks and quotes", "[option]\nlanguage = 'EN' \n",
         {true, false, Format::Binary32, false, Language::English}},
        {"Language=ja", "[OPTION]\nLanguage=ja\n", kDefaults},
        {"Language=english is no code: Japanese", "[OPTION]\nLanguage=english\n", kDefaults},
        {"Language=en-US is no code: Japanese", "[OPTION]\nLanguage=en-US\n", kDefaults},
        {"Language in another section", "[QORV]\nLanguage=en\n", kDefaults},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // SCOPED_TRACE above tags each failure with the case's name, so one bad row does not hide
        // the others.
        EXPECT_EQ(OptionsFromText(row.text), row.expected);
    }
}

TEST(TextWithOptions, FromScratchWritesTheNineLines) {
    // On empty text, both sections are written from scratch: [QORV] with Version first, then
    // [OPTION] with its seven keys in a fixed order, each line ending in LF.
    EXPECT_EQ(printable(TextWithOptions("", kDefaults)),
              printable("[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=1\nOPT_02=0\nOPT_03=1\n"
                        "OPT_04=0\nFormat=binary32\nLanguage=ja\n"));
    EXPECT_EQ(printable(TextWithOptions(
                  "", {false, true, Format::Binary64, false, Language::English})),
              printable("[QORV]\nVersion=1.3\n[OPTION]\nOPT_01=0\nOPT_02=1\nOPT_03=0\n"
                        "OPT_04=0\nFormat=binary64\nLanguage=en\n"));
}

// Both words for the format, each replaced where it stands: "OPT_03" says 32-bit only for
// binary32, as a copy that knows only 32-bit and 64-bit needs it; "Format" names the format.
TEST(TextWithOptions, WritesTheFormatInBothWords) {
    struct Case {
        Format format;
        const char *name;
        const char *bits32;
    };
    const Case cases[] = {
        {Format::Binary16, "binary16", "0"}, {Format::BFloat16, "bfloat16", "0"},
        {Format::Binary32, "binary32", "1"}, {Format::Binary64, "binary64", "0"},
        {Format::X87Extended, "x87", "0"},   {Format::Binary128, "binary128", "0"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The keys already present, Format and OPT_03, are rewritten where they stand. The missing
        // ones follow the section's last line in the order OPT_01, OPT_02, OPT_04, Language. The
        // absent [QORV] section goes at the end.
        const QByteArray expected = QByteArray("[OPTION]\nFormat=") + row.name + "\nOPT_03=" +
                                    row.bits32 +
                                    "\nOPT_01=1\nOPT_02=0\nOPT_04=0\nLanguage=ja\n[QORV]\nVersion=1.3\n";
        // The starting text is the same on every row, so only the two format lines can differ
        // between rows.
        EXPECT_EQ(printable(TextWithOptions("[OPTION]\nFormat=binary64\nOPT_03=0\n",
                                            {true, false, row.format})),
                  printable(expected));
    }
}

// A file written by hand: comments, other sections, blank lines, CRLF. Only "Version" and the
// options change; the missing options follow the section's last line.
TEST(TextWithOptions, KeepsEveryOtherLineOfAHandWrittenFile) {
    // Holds an OPT_01 under [Window], which must stay untouched, and a lower-case [option] section
    // whose last line is a comment followed by blank lines.
    const QByteArray before =
        "; Tamsel settings, edited by hand\r\n"
        "\r\n"
        "[QORV]\r\n"
        "Version=1.2\r\n"
        "\r\n"
        "[Window]\r\n"
        "Left = 120\r\n"
        "OPT_01=1\r\n"
        "\r\n"
        "[option]\r\n"
        "  opt_02 = 1   \r\n"
        "; OPT_03 picks the width: 0 is 64-bit\r\n"
        "\r\n"
        "\r\n"
        "[Recent]\r\n"
        "File1=C:\\data\\dump.bin\r\n";
    // opt_02 keeps its indent, spelling and blanks before the value but loses its trailing blanks.
    // The new keys go after the comment, ahead of the blank lines, with the file's CRLF endings.
    const QByteArray after =
        "; Tamsel settings, edited by hand\r\n"
        "\r\n"
        "[QORV]\r\n"
        "Version=1.3\r\n"
        "\r\n"
        "[Window]\r\n"
        "Left = 120\r\n"
        "OPT_01=1\r\n"
        "\r\n"
        "[option]\r\n"
        "  opt_02 = 0\r\n"
        "; OPT_03 picks the width: 0 is 64-bit\r\n"
        "OPT_01=0\r\n"
        "OPT_03=0\r\n"
        "OPT_04=0\r\n"
        "Format=binary64\r\n"
        "Language=ja\r\n"
        "\r\n"
        "\r\n"
        "[Recent]\r\n"
        "File1=C:\\data\\dump.bin\r\n";
    EXPECT_EQ(printable(TextWithOptions(before, {false, false, Format::Binary64})),
              printable(after));
}

TEST(TextWithOptions, AddsTheMissingSectionToAFileWithoutOne) {
    // Opens with a UTF-8 byte order mark and Japanese text, and its last line has no line break.
    const QByteArray before =
        "\xEF\xBB\xBF# 設定\n"
        "[QORV]\n"
        "Version=1.0\n"
        "Note=日本語";
    // A line break is added after the last line before the new section; the inserted lines end in
    // LF, as the file's other lines do, and the non-ASCII bytes pass through unchanged.
    const QByteArray after =
        "\xEF\xBB\xBF# 設定\n"
        "[QORV]\n"
        "Version=1.3\n"
        "Note=日本語\n"
        "[OPTION]\n"
        "OPT_01=1\n"
        "OPT_02=1\n"
        "OPT_03=1\n"
        "OPT_04=1\n"
        "Format=binary32\n"
        "Language=ja\n";
    EXPECT_EQ(printable(TextWithOptions(before, {true, true, Format::Binary32, true})),
              printable(after));
}

// Whatever a file held, what was written is what is read, and writing the same options again
// changes no byte.
TEST(TextWithOptions, ReadsBackWhatItWrote) {
    // Includes a duplicated section, a key given twice, a comment with no line break and CR-only
    // line ends, so the round trip is checked against irregular layouts.
    const QByteArray starts[] = {
        "",
        "[QORV]\r\nVersion=1.3\r\n[OPTION]\r\nOPT_01=1\r\nOPT_02=0\r\nOPT_03=1\r\n",
        "[option]\nopt_03 = yes\nOPT_03=1\n[OPTION]\nOPT_01=0\n",
        "; only a comment, no line break",
        "[QORV]\n[OPTION]\n[OPTION]\n\n",
        "[OPTION]\rOPT_02=1\r; kept\r",
    };
    for (const QByteArray &start : starts) {
        for (const Options &options : allOptions()) {
            SCOPED_TRACE(::testing::Message()
                         << printable(start) << " with " << ::testing::PrintToString(options));
            const QByteArray written = TextWithOptions(start, options);
            EXPECT_EQ(OptionsFromText(written), options);
            // A second write of the same options must reproduce the text byte for byte.
            EXPECT_EQ(printable(TextWithOptions(written, options)), printable(written));
            // Differs from options in every field, so each written line has to change and then
            // change back.
            const Options flipped{
                !options.onTop, !options.spaced, otherFormat(options.format), !options.detail,
                options.language == Language::English ? Language::Japanese : Language::English};
            // Writing flipped and then options again must restore the original bytes, so repeated
            // saves cannot slowly change the file's layout.
            EXPECT_EQ(printable(TextWithOptions(TextWithOptions(written, flipped), options)),
                      printable(written));
        }
    }
}

// ---- Reading the file -----------------------------------------------------------------------

TEST(LoadSettings, FilesThatGiveTheDefaults) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString empty = folder.filePath("empty.ini");
    writeFile(empty, "");
    const QString directory = folder.filePath("directory.ini");
    ASSERT_TRUE(QDir().mkdir(directory));
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    std::mt19937 random(20240615);
    // Only the low eight bits of each 32-bit draw are kept, one byte per position.
    for (char &byte : noise) byte = char(random() & 0xFF);
    const QString binary = folder.filePath("binary.ini");
    writeFile(binary, noise);

    // A missing file, an empty one, a folder and random binary bytes must all give kDefaults and
    // must not report an error.
    for (const QString &path : {folder.filePath("missing.ini"), empty, directory, binary}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(LoadSettings(path), kDefaults);
    }
}

TEST(LoadSettings, ReadsTheOptions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("QORV.ini");
    // OPT_01=0 turns onTop off, OPT_02=1 turns spaced on and OPT_03=0 selects Binary64.
    writeFile(path, "[QORV]\r\nVersion=1.3\r\n[OPTION]\r\nOPT_01=0\r\nOPT_02=1\r\nOPT_03=0\r\n");
    EXPECT_EQ(LoadSettings(path), (Options{false, true, Format::Binary64}));
}

// ---- Writing the file -----------------------------------------------------------------------

TEST(SaveSettings, WritesANewFileAndReadsItBack) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("QORV.ini");
    for (const Options &options : allOptions()) {
        SCOPED_TRACE(::testing::PrintToString(options));
        // The file is removed before each round so that every save creates the file rather than
        // rewriting the previous round's output.
        QFile::remove(path);
        // std::nullopt means success; a failed save returns a message instead.
        EXPECT_EQ(SaveSettings(path, options), std::nullopt);
        // A newly created file must hold exactly the text TextWithOptions builds from empty input.
        EXPECT_EQ(printable(readFile(path)), printable(TextWithOptions("", options)));
        EXPECT_EQ(LoadSettings(path), options);
        EXPECT_EQ(entriesOf(folder.path()), QStringList{"QORV.ini"});  // no temporary file left
    }
}

TEST(SaveSettings, KeepsTheOtherLinesOfTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("QORV.ini");
    const QByteArray before = "; mine\r\n[Other]\r\nA = 1\r\n\r\n[OPTION]\r\nOPT_02=1\r\n\r\n";
    writeFile(path, before);
    EXPECT_EQ(SaveSettings(path, {true, false, Format::Binary64}), std::nullopt);
    // OPT_02 is rewritten in place, the missing keys follow it inside [OPTION] ahead of the blank
    // line, and [QORV] is appended at the end, all with CRLF.
    EXPECT_EQ(printable(readFile(path)),
              printable("; mine\r\n[Other]\r\nA = 1\r\n\r\n[OPTION]\r\nOPT_02=0\r\nOPT_01=1\r\n"
                        "OPT_03=0\r\nOPT_04=0\r\nFormat=binary64\r\nLanguage=ja\r\n\r\n[QORV]\r\n"
                        "Version=1.3\r\n"));
}

TEST(SaveSettings, KeepsTheFilesPermissions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("QORV.ini");
    writeFile(path, "[OPTION]\nOPT_01=1\n");
    const QFile::Permissions chosen = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ReadGroup;
    // The mode gives no write permission to group or others, so it differs from a typical default
    // and must survive the save unchanged.
    ASSERT_TRUE(QFile::setPermissions(path, chosen));
    EXPECT_EQ(SaveSettings(path, {false, false, Format::Binary32}), std::nullopt);
    EXPECT_EQ(QFile::permissions(path), chosen);
    EXPECT_EQ(LoadSettings(path), (Options{false, false, Format::Binary32}));
}

TEST(SaveSettings, WritesThroughASymbolicLink) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("dotfiles"));
    const QString target = folder.filePath("dotfiles/QORV.ini");
    const QString link = folder.filePath("QORV.ini");
    writeFile(target, "; kept in my dotfiles\n");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(SaveSettings(link, {true, true, Format::Binary64}), std::nullopt);
    // The link itself must remain a link after the save, and the new text must reach its target
    // through it.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The comment already in the target shows that the save rewrote the target's contents rather
    // than replacing it with a new file.
    EXPECT_TRUE(readFile(target).startsWith("; kept in my dotfiles\n"));
    EXPECT_EQ(LoadSettings(link), (Options{true, true, Format::Binary64}));
}

// Places that cannot be written even by root, who may write into any folder whatever its mode.
TEST(SaveSettings, ReportsAPlaceThatCannotBeWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString regularFile = folder.filePath("QORV");
    writeFile(regularFile, "not a folder");
    const QString directory = folder.filePath("QORV.ini");
    ASSERT_TRUE(QDir().mkdir(directory));

    // The three cases are a path through a regular file used as a folder, a path inside /proc, and
    // a folder standing where the file should be.
    for (const QString &path :
         {regularFile + "/QORV.ini", QStringLiteral("/proc/QORV.ini"), directory}) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<QString> message = SaveSettings(path, kDefaults);
        ASSERT_TRUE(message.has_value());
        // The message must match cannotWrite for the exact path that was passed.
        EXPECT_EQ(message->toStdString(), cannotWrite(path).toStdString());
    }
    // Neither obstacle may be changed, and no other entry may be left in the folder.
    EXPECT_EQ(readFile(regularFile), "not a folder");
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{"QORV", "QORV.ini"}));
}

TEST(SaveSettings, ReportsTheFullPathOfARelativeName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    writeFile(folder.filePath("file"), "");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // A relative name, resolved against the folder set as current just above; "file" is a regular
    // file, so nothing can be written below it.
    const std::optional<QString> message = SaveSettings("file/QORV.ini", kDefaults);
    // The previous folder is restored before any ASSERT can return early, so a failure here cannot
    // leave later tests running in the temporary folder.
    QDir::setCurrent(previous);
    ASSERT_TRUE(message.has_value());
    // The message names the absolute path, not the relative one that was passed.
    EXPECT_EQ(message->toStdString(), cannotWrite(folder.filePath("file/QORV.ini")).toStdString());
}

// Lowers the largest file this process may write, as a full disk would; the signal that
// comes with a write past the limit is ignored so the write simply fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Saves the current limits so that the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Without SIG_IGN, a write past the limit raises SIGXFSZ, whose default action ends the
        // whole test process.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered; the hard limit is kept so that the destructor is allowed
        // to raise it again.
        lowered.rlim_cur = bytes;
        // Is false when setrlimit refuses the new limit; the test then stops rather than run with
        // no limit in place.
        applied_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        // Undoes the constructor in reverse order: first the limit, then the signal handler.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }
    bool applied() const { return applied_; }

private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool applied_ = false;
};

TEST(SaveSettings, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("QORV.ini");
    // The comment line alone is over 200 bytes and stays in the rewritten text, so the new text
    // cannot fit under the 64-byte limit.
    const QByteArray before = "; " + QByteArray(200, '-') + "\n[OPTION]\nOPT_01=1\n";
    writeFile(path, before);

    std::optional<QString> message;
    {
        // Lives in its own block so that the limit is lifted before the file is read back and
        // checked.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.applied());
        message = SaveSettings(path, {false, true, Format::Binary64});
    }
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->toStdString(), cannotWrite(path).toStdString());
    // The file must hold its old bytes exactly, and no partial temporary file may be left beside
    // it.
    EXPECT_EQ(printable(readFile(path)), printable(before));
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"QORV.ini"});
}

// ---- Files that are not regular files -------------------------------------------------------

// A FIFO with no writer holds whoever opens it for reading. Runs work on a thread of its own;
// when it has not ended after a long while, opens the FIFO's writing end, which lets a held
// reader go, and reports that it was held.
template <typename Result>
std::optional<Result> unlessHeldBy(const QString &fifo, std::function<Result()> work) {
    // std::launch::async starts a separate thread, so a reader held in open() cannot stop the test
    // thread.
    std::future<Result> result = std::async(std::launch::async, std::move(work));
    // Twenty seconds is the time a run may take before it counts as held.
    if (result.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return result.get();
    // O_NONBLOCK makes this open fail at once when no reader holds the FIFO; when a reader does,
    // opening the writing end lets that reader's open return.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    // Waits for the released work to finish, so that the lambda and the path it captured still
    // exist while it runs.
    result.get();
    return std::nullopt;
}

// What stands where the settings file should be: a FIFO, or a symbolic link to a device or to a
// FIFO.
struct SpecialFiles {
    // Declared first, so that the folder exists before the three paths below are built from it.
    QTemporaryDir folder;
    QString fifo = folder.filePath("fifo.ini");
    QString toZero = folder.filePath("zero.ini");
    QString toFifo = folder.filePath("link-to-fifo.ini");

    bool make() {
        // Each step runs only if the one before it succeeded; zero.ini points at /dev/zero and
        // link-to-fifo.ini points at the FIFO.
        return folder.isValid() && ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 &&
               QFile::link("/dev/zero", toZero) && QFile::link(fifo, toFifo);
    }
    QStringList all() const { return {fifo, toZero, toFifo}; }
};

TEST(LoadSettings, OnlyARegularFileIsRead) {
    SpecialFiles files;
    ASSERT_TRUE(files.make());
    for (const QString &path : files.all()) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<Options> options =
            unlessHeldBy<Options>(files.fifo, [path] { return LoadSettings(path); });
        ASSERT_TRUE(options.has_value()) << "held by the FIFO";
        EXPECT_EQ(*options, kDefaults);
    }
    // A link to a regular file is followed.
    const QString target = files.folder.filePath("target.ini");
    const QString link = files.folder.filePath("link.ini");
    writeFile(target, "[OPTION]\nOPT_02=1\n");
    ASSERT_TRUE(QFile::link(target, link));
    // target.ini sets only OPT_02, so spaced is on and the other fields keep their default values.
    EXPECT_EQ(LoadSettings(link), (Options{true, true, Format::Binary32}));
}

TEST(SaveSettings, ReportsAndKeepsWhatIsNoRegularFile) {
    SpecialFiles files;
    ASSERT_TRUE(files.make());
    for (const QString &path : files.all()) {
        SCOPED_TRACE(path.toStdString());
        // The outer optional is empty when the FIFO held the run; the inner one holds the save's
        // error message.
        const std::optional<std::optional<QString>> message = unlessHeldBy<std::optional<QString>>(
            files.fifo, [path] { return SaveSettings(path, kDefaults); });
        ASSERT_TRUE(message.has_value()) << "held by the FIFO";
        ASSERT_TRUE(message->has_value());
        EXPECT_EQ(message->value().toStdString(), cannotWrite(path).toStdString());
    }
    struct stat status {};
    // lstat examines the entry itself without following links, so it proves that the FIFO was not
    // replaced by a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(files.fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // Both links must still point to their original targets after the failed saves.
    EXPECT_EQ(QFileInfo(files.toZero).symLinkTarget(), "/dev/zero");
    EXPECT_EQ(QFileInfo(files.toFifo).symLinkTarget(), files.fifo);
}

// ---- A folder that takes no new file --------------------------------------------------------

// A folder whose mode lets nobody write into it (the program's own, once installed), holding a
// settings file of the given mode.
struct ReadOnlyFolder {
    QTemporaryDir temporary;
    QString folder = temporary.filePath("bin");
    // Built from folder, which is declared just above it and is therefore set first.
    QString file = folder + "/QORV.ini";

    void make(const QByteArray &contents, QFile::Permissions fileMode) {
        ASSERT_TRUE(temporary.isValid());
        openToOthers(temporary.path());
        ASSERT_TRUE(QDir().mkdir(folder));
        writeFile(file, contents);
        ASSERT_TRUE(QFile::setPermissions(file, fileMode));
        // The folder's write permission is removed last, after the file has been written and given
        // its mode.
        ASSERT_TRUE(QFile::setPermissions(folder, kReadOnly));
    }
    // Gives the owner write permission back on the folder before the QTemporaryDir member is
    // destroyed, so the folder can still be removed.
    ~ReadOnlyFolder() { QFile::setPermissions(folder, kReadOnly | QFile::WriteOwner); }

    // Read and search permission for owner, group and others, with no write permission for anyone.
    static constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup |
                                                    QFile::ReadOther | QFile::ExeOther;
};

constexpr QFile::Permissions kEveryoneReads =
    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kEveryoneWrites =
    kEveryoneReads | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

TEST(SaveSettings, AReadOnlyFolderLeavesAReadOnlyFileWhole) {
    const QByteArray before = "[OPTION]\nOPT_01=1\n";
    ReadOnlyFolder installed;
    installed.make(before, kEveryoneReads);
    // Returns std::nullopt when the test cannot run as an ordinary user; the test is then skipped.
    const std::optional<bool> reported = asOrdinaryUser([&installed] {
        const std::optional<QString> message =
            SaveSettings(installed.file, {false, false, Format::Binary64});
        // True only when the save failed with the cannotWrite message for this file.
        return message == cannotWrite(installed.file);
    });
    if (!reported) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_TRUE(*reported);
    EXPECT_EQ(readFile(installed.file), before);
}

// The folder takes no temporary file, but the file itself may be written: it is, in place, as
// the old program always wrote it.
TEST(SaveSettings, AReadOnlyFolderWithAWritableFileIsWrittenInPlace) {
    ReadOnlyFolder installed;
    installed.make("; mine\n[OPTION]\nOPT_01=1\n", kEveryoneWrites);
    const std::optional<bool> saved = asOrdinaryUser(
        [&installed] {
            // True when the save returned no message, that is, when it succeeded.
            return !SaveSettings(installed.file, {false, true, Format::Binary64}).has_value();
        });
    if (!saved) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_TRUE(*saved);
    // OPT_01 is rewritten where it stands, the missing keys follow it, and [QORV] is appended at
    // the end.
    EXPECT_EQ(printable(readFile(installed.file)),
              printable("; mine\n[OPTION]\nOPT_01=0\nOPT_02=1\nOPT_03=0\nOPT_04=0\nFormat=binary64\n"
                        "Language=ja\n[QORV]\nVersion=1.3\n"));
    // The folder must hold only the settings file, so nothing else was created beside it.
    EXPECT_EQ(entriesOf(installed.folder), QStringList{"QORV.ini"});
    // Masks out the current user's bits and keeps the owner, group and other bits, which are then
    // compared with the mode the file had before.
    const QFile::Permissions ownerGroupOther = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QFile::permissions(installed.file) & ownerGroupOther, kEveryoneWrites);
}

}  // namespace
}  // namespace settings
