// The F1 help on real widgets: a small main window wired to the help the way the program's form
// is, driven by real key presses, menus, message boxes and the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "help/help.h"
#include "help/help_viewer.h"

using help::HelpViewer;

namespace {

// Two lines hold the same word in different case ("needle", then "Needle"), so the find tests can
// show that a search ignores case, steps to the next match and wraps. The Japanese text is written
// to disk with toUtf8 and must come back unchanged through the viewer's decoding.
const QString kHelpText = QStringLiteral(
    "Tamsel のヘルプ\n"
    "\n"
    "10進数  小数を入力します。needle\n"
    "16進数  IEEE 754 のビット列です。\n"
    "Binary  メモリー上のバイト順です。Needle\n");

// A main window with a field in a container (so that an ignored key press travels up through
// two parents), an edit menu, and the help wired the way the program's form wires it.
class FormWithHelp : public QMainWindow {
public:
    // The field sits in a container widget, which sits in the main window. The watcher's message
    // signal hands every event it sees, with its receiver, to onApplicationMessage, which decides
    // event by event.
    explicit FormWithHelp(const QString &helpFile) : helpFile(helpFile) {
        auto *central = new QWidget(this);
        edit = new QLineEdit(central);
        edit->setObjectName("Edit1");
        auto *layout = new QVBoxLayout(central);
        layout->addWidget(edit);
        setCentralWidget(central);
        // This is the menu that f1WhileMenuIsOpenDoesNothing pops up to check that F1 is ignored
        // while a popup is open.
        editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
        editMenu->addAction(QStringLiteral("すべて選択(&A)"));

        // The watcher is parented to the window, but the destructor deletes it first. Deleting a
        // QObject child takes it off its parent's list, so the window's own teardown does not
        // delete it a second time.
        applicationEvents = new help::ApplicationEvents(this);
        connect(applicationEvents, &help::ApplicationEvents::message, this,
                &FormWithHelp::onApplicationMessage);
    }

    // The watcher goes before the window's own teardown, whose events it would otherwise pass
    // to this half-destroyed window (the program's form holds it as a member for that reason).
    ~FormWithHelp() override { delete applicationEvents; }

    // Every event the watcher reports goes through IsHelpRequest. The counter goes up before
    // ShowHelp runs, so tests can tell a recognised request from an opened viewer: with a missing
    // file, helpRequests is 1 and no window appears.
    void onApplicationMessage(QObject *receiver, QEvent *event) {
        if (help::IsHelpRequest(receiver, event)) {
            ++helpRequests;
            // The form is passed so the viewer can be placed clear of it
            // (viewerOpensWhereTheWindowDoesNotCoverIt). Even so, f1OpensOneViewerWithTheText
            // expects the viewer to have no parent.
            help::ShowHelp(helpFile, this);
        }
    }

    // The help file path is kept per form, so openForm can point one form at a missing file or at
    // a folder.
    QString helpFile;
    QLineEdit *edit = nullptr;
    QMenu *editMenu = nullptr;
    help::ApplicationEvents *applicationEvents = nullptr;
    // This counts recognised F1 requests, not viewers: one request can bring back a viewer that
    // already exists.
    int helpRequests = 0;
};

// Closed viewers are hidden before they are deleted, and minimised ones are still visible.
// Filtering on isVisible therefore leaves out a viewer that was just closed, which
// f1RightAfterClosingTheViewerOpensANewOne relies on.
QList<HelpViewer *> visibleViewers() {
    QList<HelpViewer *> viewers;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<HelpViewer *>(window); viewer && viewer->isVisible())
            viewers.append(viewer);
    return viewers;
}

// Counts the F1 presses that reach one widget itself, after the application's filter.
class F1Counter : public QObject {
public:
    // This is bumped once per F1 key press that reaches the widget the filter is installed on.
    int presses = 0;

protected:
    // The filter only counts and returns false, so the press still reaches the field.
    // everyEventPassesOn uses this to show that the application-wide watcher did not swallow F1.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1)
            ++presses;
        return false;
    }
};

}  // namespace

// init gives each test a fresh temporary folder holding a help file named QORV.txt. cleanup
// deletes the form and every other parentless top-level window, so viewers do not carry over from
// one test to the next.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpFilePathChangesTheExtension_data();
    void helpFilePathChangesTheExtension();
    void helpWindowRule_data();
    void helpWindowRule();
    void helpTextDecoding_data();
    void helpTextDecoding();

    void everyEventPassesOn();
    void f1OpensOneViewerWithTheText();
    void f1FromTheWindowSystemActsOnce();
    void secondF1BringsTheViewerBack_data();
    void secondF1BringsTheViewerBack();
    void heldF1OpensOneViewer();
    void f1WithModifierDoesNothing_data();
    void f1WithModifierDoesNothing();
    void f1WithoutHelpFileDoesNothing();
    void f1WithShellCharactersInPathOpensThatFile();
    void f1WhileMenuIsOpenDoesNothing();
    void f1WhileMessageBoxIsOpenDoesNothing();
    void titleDecidesWhichViewerIsFound();
    void anyNotepadClassWindowWithTheTitleIsFound();
    void f1RightAfterClosingTheViewerOpensANewOne();

    void viewerFindsTextWithCtrlFAndF3();
    void viewerCopiesButDoesNotChangeText();
    void viewerFontKeepsColumns();
    void viewerShowsTheLongestLineAndThirtyLines();
    void viewerOfAVeryWideTextFitsTheScreen();
    void viewerOpensWhereTheWindowDoesNotCoverIt();
    void placeOutsideTheWindow_data();
    void placeOutsideTheWindow();
    void viewerShowsTheFirstPartOfAHugeFile_data();
    void viewerShowsTheFirstPartOfAHugeFile();
    void viewerShowsAtMostItsLinesOfManyEmptyLines();
    void programEndsWhenMainWindowClosesWithViewerOpen();

private:
    QString writeHelpFile(const QString &folder, const QString &name, const QByteArray &bytes);
    void openForm(const QString &helpFile);
    void activate(QWidget *window);
    HelpViewer *pressF1AndGetTheViewer();

    // This is held by pointer so init can make a new folder for each test and cleanup can remove
    // it, with its files, at the end.
    std::unique_ptr<QTemporaryDir> tempDir;
    QString helpFile;
    // Assigning a new form in openForm destroys the previous one. f1WithoutHelpFileDoesNothing
    // relies on this when it opens two forms in a row.
    std::unique_ptr<FormWithHelp> form;
};

void TestHelp::init() {
    tempDir = std::make_unique<QTemporaryDir>();
    QVERIFY(tempDir->isValid());
    // The file is named QORV.txt because the help-window rule only recognises titles that begin
    // with QORV. A file with another name would be opened, but never found again.
    helpFile = writeHelpFile(tempDir->path(), "QORV.txt", kHelpText.toUtf8());
}

// The form goes first, so its destructor removes the watcher before any other window is torn down.
void TestHelp::cleanup() {
    form.reset();
    // The windows are collected through QPointer. If deleting one window also deletes another, the
    // second entry becomes null, and deleting a null pointer does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parent()) windows.append(window);
    qDeleteAll(windows);
    // Viewers closed with WA_DeleteOnClose are only scheduled for deletion. Flushing
    // DeferredDelete here removes them before the next test counts visible viewers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tempDir.reset();
}

// mkpath also creates any missing parent folders. If the open fails or the write is short, the
// result is an empty path, which callers check with isEmpty or pass on as a file that cannot be
// read.
QString TestHelp::writeHelpFile(const QString &folder, const QString &name,
                                const QByteArray &bytes) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// QVERIFY inside a helper only returns from the helper: the test is marked failed, but the caller
// keeps running.
void TestHelp::activate(QWidget *window) {
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Focus can arrive after the window has become active, so QTRY_COMPARE polls until the field
// really has it. Only then is a key click on the field a fair test.
void TestHelp::openForm(const QString &file) {
    form = std::make_unique<FormWithHelp>(file);
    activate(form.get());
    form->edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->edit);
}

// keyClick delivers the press synchronously, so any viewer exists when this returns. The result is
// null when no viewer or more than one viewer is visible; callers check it with QVERIFY.
HelpViewer *TestHelp::pressF1AndGetTheViewer() {
    QTest::keyClick(form->edit, Qt::Key_F1);
    const QList<HelpViewer *> viewers = visibleViewers();
    return viewers.size() == 1 ? viewers.first() : nullptr;
}

// ----- the pure rules -----

void TestHelp::helpFilePathChangesTheExtension_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("expected");
    // HelpFilePath replaces whatever follows the last dot of the file name with "txt", or appends
    // ".txt" when the name has no dot. Dots in folder names are not counted.
    QTest::newRow("no extension") << "/opt/tamsel/QORV"
                                  << "/opt/tamsel/QORV.txt";
    QTest::newRow("extension replaced") << "/opt/tamsel/QORV.exe"
                                        << "/opt/tamsel/QORV.txt";
    QTest::newRow("only the last dot") << "/opt/tamsel/qorv.bin.old"
                                       << "/opt/tamsel/qorv.bin.txt";
    QTest::newRow("dot in a folder name") << "/opt/my.tools/QORV"
                                          << "/opt/my.tools/QORV.txt";
    QTest::newRow("trailing dot") << "/opt/tamsel/QORV."
                                  << "/opt/tamsel/QORV.txt";
    // A name that is only a dot and letters counts as all extension: ".qorv" becomes ".txt".
    QTest::newRow("leading dot is an extension too") << "/opt/tamsel/.qorv"
                                                     << "/opt/tamsel/.txt";
    QTest::newRow("spaces kept") << "/home/u/my tools/QORV"
                                 << "/home/u/my tools/QORV.txt";
    // Backslashes separate folders too, so "QORV.exe" after them loses its ".exe".
    QTest::newRow("windows path") << "C:\\Tools\\QORV.exe"
                                  << "C:\\Tools\\QORV.txt";
    QTest::newRow("bare name") << "QORV"
                               << "QORV.txt";
    // An empty executable path gives an empty help path rather than a bare ".txt".
    QTest::newRow("unknown executable") << ""
                                        << "";
}

void TestHelp::helpFilePathChangesTheExtension() {
    QFETCH(QString, executable);
    QFETCH(QString, expected);
    QCOMPARE(help::HelpFilePath(executable), expected);
}

// The class name must equal "Notepad" ignoring case. The title must start, ignoring case, with
// QORV, QORV.txt, QORV.en or QORV.en.txt, followed by " - ". What comes after that separator is
// not checked.
void TestHelp::helpWindowRule_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("isHelp");
    QTest::newRow("japanese, extension shown") << "Notepad"
                                               << "QORV.txt - メモ帳" << true;
    QTest::newRow("japanese, extension hidden") << "Notepad"
                                                << "QORV - メモ帳" << true;
    QTest::newRow("english, upper case") << "Notepad"
                                         << "QORV.TXT - Notepad" << true;
    QTest::newRow("english, extension hidden") << "Notepad"
                                               << "Qorv - NOTEPAD" << true;
    QTest::newRow("more after the prefix") << "Notepad"
                                           << "qorv.txt - メモ帳 (管理者)" << true;
    QTest::newRow("class name in any case") << "NOTEPAD"
                                            << "qorv.txt - notepad" << true;
    // The name must open the title; finding it later in the title is not enough.
    QTest::newRow("prefix not at the start") << "Notepad"
                                             << "readme - qorv.txt - Notepad" << false;
    QTest::newRow("another file") << "Notepad"
                                  << "qorv.ini - Notepad" << false;
    // Extra letters straight after QORV make it another name, so QORVX does not match.
    QTest::newRow("longer name") << "Notepad"
                                 << "QORVX - Notepad" << false;
    // A mark in front of the name, as shown for unsaved files, puts the name off the start of the
    // title.
    QTest::newRow("modified mark first") << "Notepad"
                                         << "*QORV.txt - メモ帳" << false;
    // The separator needs the space before the dash.
    QTest::newRow("space missing") << "Notepad"
                                   << "QORV.txt- Notepad" << false;
    QTest::newRow("name only") << "Notepad"
                               << "QORV.txt" << false;
    QTest::newRow("empty title") << "Notepad"
                                 << "" << false;
    QTest::newRow("other class") << "Edit"
                                 << "QORV.txt - メモ帳" << false;
    QTest::newRow("class name longer") << "Notepad2"
                                       << "QORV.txt - Notepad" << false;
    QTest::newRow("no class name") << ""
                                   << "QORV.txt - Notepad" << false;
    // The English help file's viewer is the help window too: F1 finds either language's.
    QTest::newRow("english file, english title") << "Notepad"
                                                 << "QORV.en.txt - Notepad" << true;
    QTest::newRow("english file, japanese title") << "Notepad"
                                                  << "qorv.en.txt - メモ帳" << true;
    QTest::newRow("english file, extension hidden") << "Notepad"
                                                    << "QORV.en - Notepad" << true;
    // Only the English language tag is accepted; another tag such as "de" is rejected.
    QTest::newRow("another language's file") << "Notepad"
                                             << "QORV.de.txt - Notepad" << false;
}

void TestHelp::helpWindowRule() {
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, isHelp);
    // The rule is tested as a pure function of the class name and title, with no windows involved.
    QCOMPARE(help::IsHelpWindow(className, title), isHelp);
}

void TestHelp::helpTextDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // Bytes that are valid UTF-8 are decoded as UTF-8.
    QTest::newRow("utf-8") << QByteArray("10進数\n") << QStringLiteral("10進数\n");
    // A leading UTF-8 byte-order mark is dropped from the text.
    QTest::newRow("utf-8 with byte-order mark") << QByteArray(
                                                       "\xEF\xBB\xBF"
                                                       "メモ帳")
                                                << QStringLiteral("メモ帳");
    // CR LF and a lone CR both become LF. Traced: "a\r\nb\r\n\r\nc\rd" gives "a\nb\n\nc\nd", where
    // the blank line survives as two LFs.
    QTest::newRow("windows line ends")
        << QByteArray("a\r\nb\r\n\r\nc\rd") << QStringLiteral("a\nb\n\nc\nd");
    QTest::newRow("shift-jis") << QByteArray("\x83\x81\x83\x82\x92\xA0 \x87\x40")
                               << QStringLiteral("メモ帳 ①");
    // These three bytes are not a complete character, so decoding falls through to Latin-1. Each
    // byte becomes the code point of the same value, for example 0x83 becomes U+0083.
    QTest::newRow("shift-jis cut in a character")
        << QByteArray("\x83\x81\x83") << QStringLiteral("\u0083\u0081\u0083");
    // Bytes that are neither UTF-8 nor code page 932 are read as Latin-1, so 0xE9 becomes é.
    QTest::newRow("neither: latin-1")
        << QByteArray("caf\xE9 au lait") << QStringLiteral("café au lait");
    // Empty input gives a null QString, which compares equal to the expected QString().
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestHelp::helpTextDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // Only the two rows whose tags start with "shift-jis" need the code page 932 decoder, and they
    // are skipped when this Qt build cannot make one. The other rows still run.
    if (QString(QTest::currentDataTag()).startsWith("shift-jis") &&
        !QStringDecoder("CP932").isValid())
        QSKIP("This Qt has no code page 932 decoder");
    QCOMPARE(help::DecodeHelpText(bytes), expected);
}

// ----- F1 in the window -----

void TestHelp::everyEventPassesOn() {
    // This test shows that the application-wide watcher reports events without taking them: the
    // field still gets its typed characters and its own F1.
    openForm(helpFile);
    QList<QPair<QObject *, QEvent::Type>> seen;
    QObject listening;  // ends the connection before `seen` goes
    connect(form->applicationEvents, &help::ApplicationEvents::message, &listening,
            [&seen](QObject *receiver, QEvent *event) {
                seen.append({receiver, event->type()});
            });
    F1Counter fieldsOwnF1;
    form->edit->installEventFilter(&fieldsOwnF1);

    // The typed "1.5" must arrive whole, and the F1 after it must add nothing to the text.
    QTest::keyClicks(form->edit, "1.5");
    QTest::keyClick(form->edit, Qt::Key_F1);

    QCOMPARE(form->edit->text(), QString("1.5"));
    // The field's own filter saw F1 exactly once, so the watcher let the press through.
    QCOMPARE(fieldsOwnF1.presses, 1);
    // The watcher saw the field's press and its release; the pair is built with the same QObject
    // pointer type as the list entries.
    QVERIFY(seen.contains(qMakePair<QObject *>(form->edit, QEvent::KeyPress)));
    QVERIFY(seen.contains(qMakePair<QObject *>(form->edit, QEvent::KeyRelease)));
    QCOMPARE(form->helpRequests, 1);
}

void TestHelp::f1OpensOneViewerWithTheText() {
    openForm(helpFile);
    HelpViewer *viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);

    // This checks the exact text after the round trip through UTF-8 on disk and the viewer's
    // decoding.
    QCOMPARE(form->helpRequests, 1);  // once, though the press passed three widgets
    QCOMPARE(viewer->textView()->toPlainText(), kHelpText);
    // The title is the file name plus " - メモ帳", which the help-window rule matches, so a second F1
    // finds this same viewer.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("QORV.txt - メモ帳"));
    // The object name stands in for the window class name that IsHelpWindow is given.
    QCOMPARE(viewer->objectName(), QString("Notepad"));
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->parent(), nullptr);
    QVERIFY(viewer->textView()->isReadOnly());
    // The viewer deletes itself on close and is not counted when Qt decides to quit on the last
    // window closing. programEndsWhenMainWindowClosesWithViewerOpen relies on both.
    QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose));
    // Activating the viewer is asynchronous, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(QApplication::activeWindow(), viewer);
}

void TestHelp::f1FromTheWindowSystemActsOnce() {
    // Through the platform window: it reaches the filter at the window, then at the field and
    // at each of its parents.
    openForm(helpFile);
    // The press goes in through the platform window, not to a widget directly.
    QTest::keyClick(form->windowHandle(), Qt::Key_F1);
    QCOMPARE(form->helpRequests, 1);
    QCOMPARE(visibleViewers().size(), 1);

    // After the form is activated again, a second press is counted, but it brings back the same
    // viewer instead of opening another.
    activate(form.get());
    QTest::keyClick(form->windowHandle(), Qt::Key_F1);
    QCOMPARE(form->helpRequests, 2);
    QCOMPARE(visibleViewers().size(), 1);
}

void TestHelp::secondF1BringsTheViewerBack_data() {
    // This row switch decides whether the viewer is only behind the form or minimised before the
    // second F1.
    QTest::addColumn<bool>("minimised");
    QTest::newRow("behind the main window") << false;
    QTest::newRow("minimised") << true;
}

void TestHelp::secondF1BringsTheViewerBack() {
    QFETCH(bool, minimised);
    openForm(helpFile);
    // The QPointer would become null if the viewer were deleted, so comparing it later shows the
    // same object came back.
    QPointer<HelpViewer> viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);
    if (minimised) {
        viewer->showMinimized();
        QVERIFY(viewer->isMinimized());
    }
    // Activating the form and focusing the field makes the second F1 come from the main window, as
    // a user would press it.
    activate(form.get());
    form->edit->setFocus();

    QTest::keyClick(form->edit, Qt::Key_F1);

    QCOMPARE(form->helpRequests, 2);
    // Exactly one viewer is visible, and it is the first one: it was found, not replaced.
    QCOMPARE(visibleViewers(), QList<HelpViewer *>{viewer.data()});
    // A minimised viewer is restored, not just activated.
    QVERIFY(!viewer->isMinimized());
    if (!minimised) QTRY_COMPARE(QApplication::activeWindow(), viewer.data());
}

// A held key sends repeated presses marked as auto-repeat. Only the first, real press may open or
// raise the viewer.
void TestHelp::heldF1OpensOneViewer() {
    openForm(helpFile);
    QVERIFY(pressF1AndGetTheViewer());
    activate(form.get());
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The last argument marks the event as auto-repeat. sendEvent delivers it straight to the
        // field, synchronously.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form->edit, &press);
    }
    QCOMPARE(form->helpRequests, 1);
    QCOMPARE(QApplication::activeWindow(), form.get());  // not pulled to the viewer again
}

// The modifier combinations tested: Shift, Ctrl and Alt alone and in two pairs.
void TestHelp::f1WithModifierDoesNothing_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("ctrl+shift") << (Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("shift+alt") << (Qt::ShiftModifier | Qt::AltModifier);
}

void TestHelp::f1WithModifierDoesNothing() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    openForm(helpFile);
    // Each combination is sent both to the field and through the platform window, and neither path
    // counts as a help request.
    QTest::keyClick(form->edit, Qt::Key_F1, modifiers);
    QTest::keyClick(form->windowHandle(), Qt::Key_F1, modifiers);
    QCOMPARE(form->helpRequests, 0);
    QVERIFY(visibleViewers().isEmpty());
}

// Two forms are checked: one whose help path is computed as the program computes it, and one whose
// path is a folder.
void TestHelp::f1WithoutHelpFileDoesNothing() {
    // As the program does it: the file beside this test's executable, which is not there.
    const QString besideExecutable = help::HelpFilePath(QCoreApplication::applicationFilePath());
    // The test executable's own help path ends in .txt and, in the test build, does not exist.
    QVERIFY(besideExecutable.endsWith(".txt"));
    QVERIFY(!QFileInfo::exists(besideExecutable));
    const QString aFolder = tempDir->path();  // exists, but is no file
    // Each pass calls openForm, which replaces the form from the pass before.
    for (const QString &missing : {besideExecutable, aFolder}) {
        openForm(missing);
        const int windowsBefore = QApplication::topLevelWidgets().size();
        QTest::keyClick(form->edit, Qt::Key_F1);
        // The press is still recognised as a help request, but nothing opens: the number of
        // top-level widgets is unchanged, so neither a viewer nor a message box appeared, and the
        // form stays active.
        QCOMPARE(form->helpRequests, 1);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        QCOMPARE(QApplication::activeWindow(), form.get());
    }
}

void TestHelp::f1WithShellCharactersInPathOpensThatFile() {
    // The folder name contains spaces, quotes, $( ), backticks, ;, & and |. The help file must
    // still be opened by exactly this path.
    const QString folder =
        tempDir->filePath("my tools $(touch pwned) `touch pwned` 'q' \"dq\" ; & |");
    const QString file = writeHelpFile(folder, "QORV.txt", kHelpText.toUtf8());
    // The file must really exist under that name, so that a viewer showing the text proves this
    // path was read.
    QVERIFY(!file.isEmpty());
    openForm(file);

    HelpViewer *viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->textView()->toPlainText(), kHelpText);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("QORV.txt - メモ帳"));
    // None of the commands written into the folder name ran: no file named by them appears in the
    // folder, in the temporary folder or in the working directory.
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath("pwned")));
    QVERIFY(!QFileInfo::exists(tempDir->filePath("pwned")));
    QVERIFY(!QFileInfo::exists("pwned"));
}

void TestHelp::f1WhileMenuIsOpenDoesNothing() {
    openForm(helpFile);
    // The menu pops up at a point inside the form, just as a user would open it.
    form->editMenu->popup(form->mapToGlobal(QPoint(20, 20)));
    // The popup becomes active asynchronously, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(QApplication::activePopupWidget(), form->editMenu);

    // F1 goes to the menu widget, to the menu's platform window and to the field under it. None of
    // them counts while the popup is active.
    QTest::keyClick(form->editMenu, Qt::Key_F1);
    QTest::keyClick(form->editMenu->windowHandle(), Qt::Key_F1);
    QTest::keyClick(form->edit, Qt::Key_F1);
    QCOMPARE(form->helpRequests, 0);
    QVERIFY(visibleViewers().isEmpty());

    // Once the menu is closed, F1 works again.
    form->editMenu->close();
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    // The form is activated again, because closing the popup does not by itself return focus for
    // the key click.
    activate(form.get());
    QTest::keyClick(form->edit, Qt::Key_F1);
    QCOMPARE(visibleViewers().size(), 1);
}

void TestHelp::f1WhileMessageBoxIsOpenDoesNothing() {
    openForm(helpFile);
    QMessageBox box(QMessageBox::Critical, "Tamsel", "Error.", QMessageBox::Ok, form.get());
    // open shows the box as window-modal and returns at once, so the test keeps running while the
    // box is up.
    box.open();
    // The test waits until the box is the active modal widget, so the presses below happen while
    // it is modal.
    QTRY_COMPARE(QApplication::activeModalWidget(), &box);

    QTest::keyClick(&box, Qt::Key_F1);
    QTest::keyClick(box.windowHandle(), Qt::Key_F1);
    QTest::keyClick(form->edit, Qt::Key_F1);
    // No press counts while the modal box is open, whether sent to the box, to its platform window
    // or to the form's field.
    QCOMPARE(form->helpRequests, 0);
    QVERIFY(visibleViewers().isEmpty());
}

void TestHelp::titleDecidesWhichViewerIsFound() {
    // The titles looked for are fixed to QORV: a help file of another name is opened, but not
    // found again, so each F1 from the main window opens one more viewer.
    openForm(writeHelpFile(tempDir->path(), "Other.txt", "other"));
    HelpViewer *first = pressF1AndGetTheViewer();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Other.txt - メモ帳"));

    // F1 inside a viewer is that viewer's own key, as it would be in another program.
    first->textView()->setFocus();
    QTest::keyClick(first->textView(), Qt::Key_F1);
    QTest::keyClick(first->windowHandle(), Qt::Key_F1);
    // Neither press inside the viewer opened a second viewer.
    QCOMPARE(visibleViewers().size(), 1);

    activate(form.get());
    QTest::keyClick(form->edit, Qt::Key_F1);
    // The form's F1 could not find the first viewer by its title, so a second one was opened.
    QCOMPARE(visibleViewers().size(), 2);
}

void TestHelp::anyNotepadClassWindowWithTheTitleIsFound() {
    // A plain widget stands in for another program's window. Its object name is in lower case and
    // its title in upper case, and the rule ignores case for both, so F1 activates this widget
    // instead of opening a viewer.
    QWidget notepad;
    notepad.setObjectName("notepad");
    notepad.setWindowTitle("QORV.TXT - Notepad");
    notepad.show();
    openForm(helpFile);

    QTest::keyClick(form->edit, Qt::Key_F1);

    QVERIFY(visibleViewers().isEmpty());
    QTRY_COMPARE(QApplication::activeWindow(), &notepad);
}

void TestHelp::f1RightAfterClosingTheViewerOpensANewOne() {
    openForm(helpFile);
    QPointer<HelpViewer> first = pressF1AndGetTheViewer();
    QVERIFY(first);
    // close hides the viewer and, because of WA_DeleteOnClose, only schedules its deletion.
    first->close();
    activate(form.get());

    // The closed viewer is not deleted before the event loop runs again; it must not be found.
    QVERIFY(first);
    QTest::keyClick(form->edit, Qt::Key_F1);
    QCOMPARE(visibleViewers().size(), 1);
    // The new viewer is a different object from the closed one that still exists.
    QVERIFY(visibleViewers().first() != first.data());

    // Once the deferred deletions run, the closed viewer is gone and its QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

// ----- the viewer -----

void TestHelp::viewerFindsTextWithCtrlFAndF3() {
    // ShowHelp is called here without a window to avoid, because only the viewer's own behaviour
    // is tested.
    help::ShowHelp(helpFile);
    QCOMPARE(visibleViewers().size(), 1);
    HelpViewer *viewer = visibleViewers().first();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QPlainTextEdit *text = viewer->textView();
    // The lambda reads the cursor again each time it is called, so every check sees the selection
    // after the latest key.
    const auto selectionStart = [text] { return text->textCursor().selectionStart(); };
    // Offsets in kHelpText are also offsets in the viewer, because the shown text equals it
    // exactly.
    const int first = kHelpText.indexOf("needle");
    const int second = kHelpText.indexOf("Needle");

    QVERIFY(!viewer->findBar()->isVisible());
    // Ctrl+F in the text shows the find bar and moves the keyboard focus to its field.
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(viewer->findBar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), viewer->findField());

    // The search is typed in upper case, yet it finds the lower-case "needle" first, so matching
    // ignores case.
    QTest::keyClicks(viewer->findField(), "NEEDLE");
    QTest::keyClick(viewer->findField(), Qt::Key_Return);
    QCOMPARE(text->textCursor().selectedText(), QString("needle"));
    QCOMPARE(selectionStart(), first);

    QTest::keyClick(viewer->findField(), Qt::Key_F3);
    QCOMPARE(selectionStart(), second);
    QTest::keyClick(viewer->findField(), Qt::Key_F3);  // wraps to the top
    QCOMPARE(selectionStart(), first);
    QTest::keyClick(viewer->findField(), Qt::Key_F3, Qt::ShiftModifier);  // and back round
    QCOMPARE(selectionStart(), second);

    // A search with no match leaves the selection where it was.
    viewer->findField()->setText("absent");
    QTest::keyClick(viewer->findField(), Qt::Key_Return);
    QCOMPARE(selectionStart(), second);

    // Escape hides the bar and gives the focus back to the text.
    QTest::keyClick(viewer->findField(), Qt::Key_Escape);
    QVERIFY(!viewer->findBar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), text);
}

void TestHelp::viewerCopiesButDoesNotChangeText() {
    help::ShowHelp(helpFile);
    QCOMPARE(visibleViewers().size(), 1);
    HelpViewer *viewer = visibleViewers().first();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QPlainTextEdit *text = viewer->textView();
    // The clipboard is set to a known text first, so a paste into the viewer would show up in the
    // comparison.
    QApplication::clipboard()->setText("on the clipboard before");

    // Typing, pasting, Delete, and select-all followed by Backspace all leave the read-only text
    // unchanged.
    QTest::keyClicks(text, "typed");
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(text->toPlainText(), kHelpText);

    // The select-all from before is still in place, so Ctrl+C copies the whole text.
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), kHelpText);
}

void TestHelp::viewerFontKeepsColumns() {
    help::ShowHelp(helpFile);
    QCOMPARE(visibleViewers().size(), 1);
    const QFont font = visibleViewers().first()->textView()->font();
    const QFontMetricsF metrics(font);
    // Equal widths for narrow and wide letters show the font is fixed-pitch. This check runs even
    // when the Japanese font is missing.
    QCOMPARE(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW"));

    // Without that font installed, the Japanese checks below are skipped.
    if (!QFontDatabase::families().contains("IPAGothic"))
        QSKIP("IPA Gothic is not installed (scripts/install-deps adds it)");
    // The family actually resolved, not just the one asked for, must support Japanese.
    QVERIFY(
        QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Japanese));
    // Each kanji takes exactly two columns, so mixed lines stay aligned.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("帳帳")), metrics.horizontalAdvance("WWWW"));
}

// The program's own help text: its widest line whole, and thirty lines.
void TestHelp::viewerShowsTheLongestLineAndThirtyLines() {
    // The program's own help text is read from the path named by QORV_HELP_TEXT.
    QFile programHelp(QStringLiteral(QORV_HELP_TEXT));
    QVERIFY(programHelp.open(QIODevice::ReadOnly));
    // It is saved as QORV.txt, so the viewer is sized for the real help text.
    openForm(writeHelpFile(tempDir->path(), "QORV.txt", programHelp.readAll()));
    HelpViewer *viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QPlainTextEdit *text = viewer->textView();
    // A horizontal scroll bar maximum of 0 means the widest line fits without scrolling.
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY(text->verticalScrollBar()->maximum() > 0);  // it has more than thirty lines
    // The viewport must be at least thirty line spacings high. On failure, the message shows how
    // many lines fit.
    const int lineHeight = QFontMetrics(text->font()).lineSpacing();
    QVERIFY2(text->viewport()->height() >= 30 * lineHeight,
             qPrintable(QString::number(text->viewport()->height() / lineHeight)));
}

void TestHelp::viewerOfAVeryWideTextFitsTheScreen() {
    // One line of 3000 characters is far wider than any screen, so the viewer has to stop at the
    // screen's edge.
    openForm(writeHelpFile(tempDir->path(), "QORV.txt", QByteArray(3000, 'w') + "\nshort\n"));
    HelpViewer *viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QRect available = form->screen()->availableGeometry();
    // The whole frame, title bar included, stays inside the screen's available area.
    QVERIFY(available.contains(viewer->frameGeometry()));
    // The rest of the wide line is reached by horizontal scrolling.
    QVERIFY(viewer->textView()->horizontalScrollBar()->maximum() > 0);
}

void TestHelp::viewerOpensWhereTheWindowDoesNotCoverIt() {
    openForm(helpFile);
    const QRect available = form->screen()->availableGeometry();
    // Moving the form near the top-left corner leaves room beside it for the viewer.
    form->move(available.topLeft() + QPoint(10, 10));
    HelpViewer *viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(available.contains(viewer->frameGeometry()));
    // The viewer's frame and the form's frame do not overlap.
    QVERIFY(!viewer->frameGeometry().intersects(form->frameGeometry()));
}

void TestHelp::placeOutsideTheWindow_data() {
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    // On a screen of 1280 x 1024.
    QTest::newRow("room on the right") << QRect(400, 300, 300, 150) << QSize(500, 400)
                                       << QPoint(700, 300);
    // On the right, 1200 + 500 would pass 1280, so the viewer goes on the left at 900 − 500 = 400.
    QTest::newRow("no room on the right: left") << QRect(900, 300, 300, 150) << QSize(500, 400)
                                                << QPoint(400, 300);
    // On the right at y 800, the bottom would be 1200, past 1024. The viewer slides up to 1024 −
    // 400 = 624.
    QTest::newRow("slid up along the edge to stay on the screen")
        << QRect(100, 800, 300, 150) << QSize(500, 400) << QPoint(400, 624);
    // A 1000-wide viewer fits on neither side, so it goes below, at y 100 + 150 = 250. x is pulled
    // in from 400 to 1280 − 1000 = 280 to stay on the screen.
    QTest::newRow("too wide for either side: below")
        << QRect(400, 100, 300, 150) << QSize(1000, 400) << QPoint(280, 250);
    // Below, 950 + 400 would pass 1024, so it goes above, at 800 − 400 = 400.
    QTest::newRow("nor below: above") << QRect(400, 800, 300, 150) << QSize(1000, 400)
                                      << QPoint(280, 400);
    // Only x 0 to 280 and y 0 to 124 keep a 1000 × 900 viewer on the screen. At (280, 124) it
    // covers 120 × 126 of the window's 300 × 150, which is less than at any other point in that
    // range.
    QTest::newRow("no room anywhere: where it is covered least")
        << QRect(100, 100, 300, 150) << QSize(1000, 900) << QPoint(280, 124);
}

void TestHelp::placeOutsideTheWindow() {
    QFETCH(QRect, avoid);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    // The placement is computed against a fixed 1280 × 1024 screen, so the rows do not depend on
    // the real display.
    QCOMPARE(help::PlaceOutside(avoid, size, QRect(0, 0, 1280, 1024)), expected);
}

void TestHelp::viewerShowsTheFirstPartOfAHugeFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isCut");
    // The limit is twenty million bytes.
    const qsizetype huge = 20 * 1000 * 1000;
    QByteArray lines;
    // Counting the two kanji as three bytes each, each line is 8 + 8 + 200 + 1 = 217 bytes. That
    // is well under the 300-byte margin checked below.
    for (int line = 0; lines.size() < huge; ++line)
        lines += QByteArray::number(line).rightJustified(8, '0') + " 行目 " +
                 QByteArray(200, 'x') + "\n";
    QByteArray oneLine;
    while (oneLine.size() < huge) oneLine += "あいうえお";  // three bytes each: the cut splits one
    QByteArray exactly;
    while (exactly.size() < help::kMaxShownHelpBytes) exactly += QByteArray(1023, 'y') + "\n";
    exactly.truncate(help::kMaxShownHelpBytes - 1);
    exactly += "\n";
    QTest::newRow("20 MB of lines") << lines << true;
    QTest::newRow("20 MB in one line") << oneLine << true;
    QTest::newRow("4 MiB: shown whole") << exactly << false;
}

void TestHelp::viewerShowsTheFirstPartOfAHugeFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isCut);
    const QString file = writeHelpFile(tempDir->path(), "QORV.txt", bytes);
    QVERIFY(!file.isEmpty());
    // The whole decoded text is kept for comparison, and the bytes are cleared so twenty megabytes
    // are not held twice.
    const QString whole = QString::fromUtf8(bytes);
    bytes.clear();
    help::ShowHelp(file);
    QCOMPARE(visibleViewers().size(), 1);
    QString shown = visibleViewers().first()->textView()->toPlainText();

    // A cut text ends with the rest-not-shown notice on a line of its own. It is removed before
    // the checks that follow.
    const QString lastLine = help::RestNotShownLine() + "\n";
    QCOMPARE(shown.endsWith("\n" + lastLine), isCut);
    if (isCut) shown.chop(lastLine.size());
    // No shown line is longer than kLongestShownLine, so the single twenty-megabyte line must have
    // been broken.
    for (const QStringView line : QStringView(shown).split(u'\n'))
        QVERIFY(line.size() <= help::kLongestShownLine);
    // No replacement character means the cut did not split a multi-byte character.
    QVERIFY(!shown.contains(QChar::ReplacementCharacter));
    // What is shown is the file's beginning, whole lines or characters of at most its first
    // 4 MiB, with no more than a line left out before that. Long lines are shown broken, so
    // the comparison leaves out the line breaks.
    shown.remove(u'\n');
    qsizetype end = 0;  // where the shown part ends in the file's text
    // This walks the file's text, counting only characters that are not line breaks, until it has
    // matched as many as were shown. For whole "ab\ncd" and shown "abc", end stops at 4, so the
    // shown part is "ab\nc".
    for (qsizetype characters = 0; characters < shown.size(); ++end)
        if (whole[end] != u'\n') ++characters;
    // A line break right after the shown part belongs to it, so a cut at a line's end counts that
    // break.
    if (end < whole.size() && whole[end] == u'\n') ++end;
    QVERIFY(whole.first(end).remove(u'\n') == shown);
    const qsizetype shownBytes = whole.first(end).toUtf8().size();
    // The shown part is at most the byte limit and less than 300 bytes below it: at most one line
    // or a few characters were left out.
    QVERIFY(shownBytes <= help::kMaxShownHelpBytes);
    QVERIFY(shownBytes > help::kMaxShownHelpBytes - 300);
}

// Four megabytes of empty lines would keep Qt's text view busy for more than a minute.
void TestHelp::viewerShowsAtMostItsLinesOfManyEmptyLines() {
    // Each run uses only one kind of line break, LF alone or CR alone, and both must be capped the
    // same way.
    for (const QByteArray &lineBreak : {QByteArray("\n"), QByteArray("\r")}) {
        const QString file = writeHelpFile(tempDir->path(), "QORV.txt",
                                           lineBreak.repeated(help::kMaxShownHelpLines * 2));
        help::ShowHelp(file);
        QCOMPARE(visibleViewers().size(), 1);
        HelpViewer *viewer = visibleViewers().first();
        // Exactly kMaxShownHelpLines empty lines are kept, then the notice. A lone CR counts as a
        // line break, the same as LF.
        QCOMPARE(viewer->textView()->toPlainText(),
                 QString(help::kMaxShownHelpLines, u'\n') + help::RestNotShownLine() + "\n");
        // Deleting the viewer directly makes visibleViewers see only the next pass's viewer.
        delete viewer;
    }
}

void TestHelp::programEndsWhenMainWindowClosesWithViewerOpen() {
    openForm(helpFile);
    QPointer<HelpViewer> viewer = pressF1AndGetTheViewer();
    QVERIFY(viewer);
    activate(form.get());

    // The close is queued, so it runs only once exec has started the event loop.
    QTimer::singleShot(0, form.get(), &QWidget::close);
    QTimer hangGuard;  // a viewer that kept the program alive would leave exec() running
    hangGuard.setSingleShot(true);
    // If the guard fires, exec returns 1 and the comparison below fails instead of hanging.
    connect(&hangGuard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hangGuard.start(std::chrono::seconds(20));

    // exec returns 0 because closing the form closed the last window that counts for quitting,
    // even with the viewer still open.
    QCOMPARE(QCoreApplication::exec(), 0);
    // The viewer has been deleted by the time exec returns.
    QVERIFY(viewer.isNull());
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
