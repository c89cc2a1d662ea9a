// The real program, run as a process: when it is told to end (as a desktop session ends it,
// with SIGTERM) without its window being closed, it still keeps its options; a signal ignored
// when it starts (nohup) stays ignored.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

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

void startOffscreen(QProcess &process, const QString &program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, {});
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void endingTheSessionKeepsTheOptions_data();
    void endingTheSessionKeepsTheOptions();
    void hangUpIgnoredAtStartKeepsTheProgramRunning();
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
    QVERIFY(!options.mode32);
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

QTEST_GUILESS_MAIN(ProgramTest)

#include "test_program.moc"
