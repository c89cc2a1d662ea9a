// The real program, run as a process: when it is told to end (as a desktop session ends it,
// with SIGTERM) without its window being closed, it still keeps its options: beside itself, in
// the user's configuration folder when it is installed in a folder its user cannot write, and in
// its own folder when that folder's name is not valid UTF-8. A signal ignored when it starts
// (nohup) stays ignored.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>

#include "settings/settings.h"

namespace {

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the signal is in one of the process's signal masks: "SigCgt" (it has installed its
// own handler) or "SigIgn" (it ignores the signal).
bool inSignalMask(qint64 pid, const QByteArray &mask, int signal) {
    const QByteArray status = readFile(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith(mask + ':')) continue;
        bool ok = false;
        const qulonglong bits = line.mid(mask.size() + 1).trimmed().toULongLong(&ok, 16);
        return ok && (bits >> (signal - 1) & 1) != 0;
    }
    return false;
}

bool catchesSignal(qint64 pid, int signal) { return inSignalMask(pid, "SigCgt", signal); }

// A copy of the program in its own folder, so that its settings file is its own.
QString copyProgramInto(const QTemporaryDir &folder) {
    const QString program = folder.filePath("QORV");
    return QFile::copy(QStringLiteral(QORV_PROGRAM), program) ? program : QString();
}

QProcessEnvironment offscreen() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

void startOffscreen(QProcess &process, const QString &program) {
    process.setProcessEnvironment(offscreen());
    process.start(program, {});
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes a file under a path given as the system's bytes, which Qt cannot name when they are
// no UTF-8.
bool writeFileAt(const QByteArray &path, const QByteArray &bytes, mode_t mode) {
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (descriptor < 0) return false;
    const bool written =
        ::write(descriptor, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(descriptor) == 0 && written;
}

QByteArray readFileAt(const QByteArray &path) {
    QFile file;
    const int descriptor = ::open(path.constData(), O_RDONLY);
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFile::AutoCloseHandle))
        return {};
    return file.readAll();
}

// Starts the program, waits until it listens for the signal, sends it, and waits for its end.
// asUser, when given, runs in the child before the program starts.
bool runUntilSignalled(const QString &program, int signal, const QProcessEnvironment &environment,
                       const std::function<void()> &asUser = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (asUser) process.setChildProcessModifier(asUser);
    process.start(program, {});
    if (!process.waitForStarted()) return false;
    if (!QTest::qWaitFor([&] { return catchesSignal(process.processId(), signal); }, 20000))
        return false;
    ::kill(static_cast<pid_t>(process.processId()), signal);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Root may write into a folder whatever its mode: as root, the program runs as "nobody".
std::function<void()> asOrdinaryUser() {
    if (::geteuid() != 0) return {};
    return [] {
        const passwd *nobody = ::getpwnam("nobody");
        if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            ::_exit(127);
    };
}

constexpr QFile::Permissions kEveryoneEnters = QFile::ReadOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kEveryoneWrites =
    kEveryoneEnters | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void endingTheSessionKeepsTheOptions_data();
    void endingTheSessionKeepsTheOptions();
    void hangUpIgnoredAtStartKeepsTheProgramRunning();
    void anInstalledCopyKeepsItsOptionsInTheUsersFolder();
    void aFolderNameThatIsNoUtf8KeepsItsOptionsThere();
};

void ProgramTest::endingTheSessionKeepsTheOptions_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void ProgramTest::endingTheSessionKeepsTheOptions() {
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = copyProgramInto(folder);
    QVERIFY(!program.isEmpty());
    const QString settingsFile = settings::SettingsFilePath(program);
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[OPTION]\nOPT_02=1\nOPT_03=0\n");
    }

    QProcess process;
    startOffscreen(process, program);
    QVERIFY(process.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return catchesSignal(process.processId(), signal); }, 20000));
    ::kill(static_cast<pid_t>(process.processId()), signal);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    const QByteArray written = readFile(settingsFile);
    QVERIFY2(written.contains("Version=1.3"), written.constData());
    const settings::Options options = settings::LoadSettings(settingsFile);
    QVERIFY(options.onTop);
    QVERIFY(options.spaced);
    QVERIFY(options.format == conversion::Format::Binary64);
}

void ProgramTest::hangUpIgnoredAtStartKeepsTheProgramRunning() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = copyProgramInto(folder);
    QVERIFY(!program.isEmpty());
    QProcess process;
    // As `nohup QORV &` starts it.
    process.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
    startOffscreen(process, program);
    QVERIFY(process.waitForStarted());
    // Its handlers are in place once SIGTERM is caught; SIGHUP was left ignored.
    QVERIFY(QTest::qWaitFor([&] { return catchesSignal(process.processId(), SIGTERM); }, 20000));
    QVERIFY(inSignalMask(process.processId(), "SigIgn", SIGHUP));
    QVERIFY(!catchesSignal(process.processId(), SIGHUP));

    ::kill(static_cast<pid_t>(process.processId()), SIGHUP);
    QVERIFY(!process.waitForFinished(500));
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
}

// Installed: the program's folder takes no new file. The options of the first run go to the
// user's configuration folder; the next run reads them from there, not from beside itself.
void ProgramTest::anInstalledCopyKeepsItsOptionsInTheUsersFolder() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::setPermissions(folder.path(), kEveryoneWrites));
    const QString bin = folder.filePath("bin");
    const QString config = folder.filePath("config");
    QVERIFY(QDir().mkdir(bin) && QDir().mkdir(config));
    QVERIFY(QFile::setPermissions(config, kEveryoneWrites));
    const QString program = bin + "/QORV";
    QVERIFY(QFile::copy(QStringLiteral(QORV_PROGRAM), program));
    const QByteArray beside = "[OPTION]\nOPT_02=1\n";
    QVERIFY(writeFile(bin + "/QORV.ini", beside));
    QVERIFY(QFile::setPermissions(bin, kEveryoneEnters));
    QProcessEnvironment environment = offscreen();
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("HOME", folder.path());
    const QString usersCopy = config + "/Tamsel/QORV.ini";

    QVERIFY(runUntilSignalled(program, SIGTERM, environment, asOrdinaryUser()));
    const settings::Options first = settings::LoadSettings(usersCopy);
    QVERIFY2(first.spaced && first.format == conversion::Format::Binary32,
             readFile(usersCopy).constData());

    QVERIFY(writeFile(usersCopy, "[OPTION]\nOPT_03=0\n"));
    QVERIFY(runUntilSignalled(program, SIGTERM, environment, asOrdinaryUser()));
    const settings::Options second = settings::LoadSettings(usersCopy);
    QVERIFY2(!second.spaced && second.format == conversion::Format::Binary64,
             readFile(usersCopy).constData());

    QCOMPARE(readFile(bin + "/QORV.ini"), beside);
    QVERIFY(QFile::setPermissions(bin, kEveryoneWrites));
}

// Qt names files with Unicode text: a folder whose name is Latin-1 comes back mangled from it.
// The program still finds and writes its own settings file there, and makes no other folder.
void ProgramTest::aFolderNameThatIsNoUtf8KeepsItsOptionsThere() {
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray root = QFile::encodeName(temporary.path());
    const QByteArray folder = root + "/T\xE4msel";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QFile built(QStringLiteral(QORV_PROGRAM));
    QVERIFY(built.open(QIODevice::ReadOnly));
    QVERIFY(writeFileAt(folder + "/QORV", built.readAll(), 0755));
    QVERIFY(writeFileAt(folder + "/QORV.ini", "[OPTION]\nOPT_02=1\nOPT_03=0\n", 0644));
    // Started through a link with a plain name; the program finds its real path itself.
    QVERIFY(::symlink((folder + "/QORV").constData(), (root + "/run").constData()) == 0);

    QVERIFY(runUntilSignalled(temporary.filePath("run"), SIGTERM, offscreen()));
    const QByteArray written = readFileAt(folder + "/QORV.ini");
    QVERIFY2(written.contains("Version=1.3") && written.contains("OPT_02=1") &&
                 written.contains("OPT_03=0"),
             written.constData());
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"run"});  // Qt lists no name that is no UTF-8: nothing mangled was made

    ::unlink((folder + "/QORV.ini").constData());
    ::unlink((folder + "/QORV").constData());
    ::rmdir(folder.constData());
}

QTEST_GUILESS_MAIN(ProgramTest)

#include "test_program.moc"
