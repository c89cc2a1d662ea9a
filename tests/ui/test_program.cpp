// The real program, run as a process: when it is told to end (as a desktop session ends it,
// with SIGTERM) without its window being closed, it still keeps its options.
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

// Whether the process has installed its own handler for the signal (the SigCgt mask).
bool catchesSignal(qint64 pid, int signal) {
    const QByteArray status = readFile(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (signal - 1) & 1) != 0;
    }
    return false;
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void endingTheSessionKeepsTheOptions_data();
    void endingTheSessionKeepsTheOptions();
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
    const QString program = folder.filePath("QORV");
    QVERIFY(QFile::copy(QStringLiteral(QORV_PROGRAM), program));
    const QString settingsFile = settings::SettingsFilePath(program);
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[OPTION]\nOPT_02=1\nOPT_03=0\n");
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, {});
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

QTEST_GUILESS_MAIN(ProgramTest)

#include "test_program.moc"
