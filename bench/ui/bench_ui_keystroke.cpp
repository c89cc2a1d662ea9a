// One keystroke in the decimal field through to all three fields updated: the main window
// side by side with a bare Qt window of the same shape (barewindow.h), in one run.
//
// One iteration is two keystrokes into the focused decimal field, which starts empty:
//   '1'        -> decimal "1", hex "3F800000", bytes "0000803F"
//   Backspace  -> all three empty again
// Both windows show exactly these texts, so each keystroke costs both the same unavoidable
// widget work (three texts changed), and the state after an iteration is the state before it.
// A keystroke costs half an iteration.
//
// keystroke: the key events and the fields' text changes, no painting.
// keystrokeWithRepaint: the same, with the posted events (the repaint of the changed fields)
//   processed after each keystroke, as the event loop would.
// Both also run with the inspector panel shown ("Tamsel, panel on"), which follows every
// keystroke with its cells and values.
//
// subnormalKeystroke: the hexadecimal field in 64-bit mode, holding "000FFFFFFFFFFFF"; one
//   iteration types the last "F" (the largest binary64 subnormal, whose exact value has 767
//   significant digits) and takes it back with Backspace, repainting after each key. With the
//   panel off and on.
//
// keystrokeInALongText: the same iteration, with repaint, at the end of a decimal text of
//   32,000 characters (within QLineEdit's default limit of 32,767, which the field kept before)
//   or 1,048,575 (the field's capacity less one, so the '1' makes 1,048,576): "1." and zeros,
//   so the value stays 1 and the derived fields keep "3F800000" and "0000803F". The bare
//   window's line edit is given the same room.
// refusingATenMegabytePaste: Ctrl+V of a 10 MB clipboard text into the decimal field, which
//   refuses it whole (Tamsel only: a bare line edit would cut it).
//
// Run (offscreen unless QT_QPA_PLATFORM says otherwise):
//   build-bench/bench/ui/bench_ui_keystroke -median 9
// or `cmake --build build-bench --target run_bench_ui_keystroke`.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "Unit1.h"
#include "barewindow.h"
#include "inspector/inspector_panel.h"
#include "settings/settings.h"
#include "widgets/application.h"
#include "widgets/textfield.h"

namespace {

// The window under measurement and its three fields, whichever kind it is.
struct Window {
    std::unique_ptr<QMainWindow> window;
    QLineEdit *decimal = nullptr;
    QLineEdit *hex = nullptr;
    QLineEdit *bytes = nullptr;
};

QString tamselSettingsFile() {
    return settings::SettingsFilePath(QCoreApplication::applicationFilePath());
}

// With no settings file the form starts in its defaults (32-bit, bytes not spaced, no panel).
// Deleting the form without closing it saves nothing, so no file is left behind either.
Window makeTamsel(bool detail = false) {
    QFile::remove(tamselSettingsFile());
    auto *form = new TFormQORV;
    if (detail) form->detail1->trigger();
    return {std::unique_ptr<QMainWindow>(form), form->Edit1, form->Edit2, form->Edit3};
}

Window makeBare() {
    auto *bare = new bench::BareWindow;
    return {std::unique_ptr<QMainWindow>(bare), bare->decimal, bare->hex, bare->bytes};
}

// Shows the window and waits until it is active, its decimal field with the focus.
bool showActive(const Window &w) {
    w.window->show();
    w.window->activateWindow();
    return QTest::qWaitForWindowActive(w.window.get()) && QApplication::focusWidget() == w.decimal;
}

// Counts the events of one type an object receives.
class EventCounter : public QObject {
public:
    EventCounter(QObject *watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == type_) ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

}  // namespace

class KeystrokeBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keystroke_data();
    void keystroke();
    void keystrokeWithRepaint_data();
    void keystrokeWithRepaint();
    void subnormalKeystroke_data();
    void subnormalKeystroke();
    void keystrokeInALongText_data();
    void keystrokeInALongText();
    void refusingATenMegabytePaste();

private:
    void addWindowRows();
    void measureKeystrokes(bool repaint);
};

void KeystrokeBench::initTestCase() {
    // As the program does; it sets the application's name, icon and resources only.
    widgets::initialiseApplication(QStringLiteral("Tamsel"));
}

void KeystrokeBench::addWindowRows() {
    QTest::addColumn<bool>("tamsel");
    QTest::addColumn<bool>("detail");
    QTest::newRow("bare window") << false << false;
    QTest::newRow("Tamsel") << true << false;
    QTest::newRow("Tamsel, panel on") << true << true;
}

void KeystrokeBench::keystroke_data() { addWindowRows(); }

void KeystrokeBench::keystroke() { measureKeystrokes(false); }

void KeystrokeBench::keystrokeWithRepaint_data() { addWindowRows(); }

void KeystrokeBench::keystrokeWithRepaint() { measureKeystrokes(true); }

void KeystrokeBench::measureKeystrokes(bool repaint) {
    QFETCH(bool, tamsel);
    QFETCH(bool, detail);
    const Window w = tamsel ? makeTamsel(detail) : makeBare();
    // The form's handlers act only while the decimal field has the keyboard focus: without it
    // this would time key events that change nothing else.
    QVERIFY(showActive(w));
    QVERIFY(w.decimal->text().isEmpty());

    int hexChanges = 0;
    int bytesChanges = 0;
    connect(w.hex, &QLineEdit::textChanged, this, [&hexChanges] { ++hexChanges; });
    connect(w.bytes, &QLineEdit::textChanged, this, [&bytesChanges] { ++bytesChanges; });
    const EventCounter bytesPaints(w.bytes, QEvent::Paint);
    QWidget *const focused = QApplication::focusWidget();
    int iterations = 0;

    QBENCHMARK {
        QTest::keyClick(focused, Qt::Key_1);
        if (repaint) QCoreApplication::processEvents();
        QTest::keyClick(focused, Qt::Key_Backspace);
        if (repaint) QCoreApplication::processEvents();
        ++iterations;
    }

    // Every keystroke changed both derived fields (and, with the repaint, painted them).
    QVERIFY(iterations > 0);
    QCOMPARE(hexChanges, 2 * iterations);
    QCOMPARE(bytesChanges, 2 * iterations);
    if (repaint) QVERIFY(bytesPaints.count() >= 2 * iterations);
    QVERIFY(w.decimal->text().isEmpty());
    QTest::keyClick(focused, Qt::Key_1);
    QCOMPARE(w.decimal->text(), QStringLiteral("1"));
    QCOMPARE(w.hex->text(), QString::fromLatin1(bench::bareHexText));
    QCOMPARE(w.bytes->text(), QString::fromLatin1(bench::bareBytesText));
}

void KeystrokeBench::subnormalKeystroke_data() {
    QTest::addColumn<bool>("detail");
    QTest::newRow("Tamsel") << false;
    QTest::newRow("Tamsel, panel on") << true;
}

void KeystrokeBench::subnormalKeystroke() {
    QFETCH(bool, detail);
    QFile::remove(tamselSettingsFile());
    const std::unique_ptr<TFormQORV> form(new TFormQORV);
    if (detail) form->detail1->trigger();
    form->modedo->trigger();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Edit2->setFocus();
    QTest::keyClicks(form->Edit2, QStringLiteral("000FFFFFFFFFFFF"));
    QCoreApplication::processEvents();
    QVERIFY(form->Edit1->text().isEmpty());
    int iterations = 0;

    QBENCHMARK {
        QTest::keyClick(form->Edit2, Qt::Key_F);
        QCoreApplication::processEvents();
        QTest::keyClick(form->Edit2, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        ++iterations;
    }

    QVERIFY(iterations > 0);
    QTest::keyClick(form->Edit2, Qt::Key_F);
    QCOMPARE(form->Edit1->text(), QStringLiteral("0.000000"));
    if (detail) {
        // 1,076 characters: "0." and 1,074 decimals, the last 767 of them significant.
        QCOMPARE(form->Inspector1->value(inspector::InspectorPanel::Value::Exact).size(), 1076);
    }
}

void KeystrokeBench::keystrokeInALongText_data() {
    QTest::addColumn<bool>("tamsel");
    QTest::addColumn<int>("length");
    for (const int length : {32000, (1 << 20) - 1}) {
        QTest::addRow("bare window, %d", length) << false << length;
        QTest::addRow("Tamsel, %d", length) << true << length;
    }
}

void KeystrokeBench::keystrokeInALongText() {
    QFETCH(bool, tamsel);
    QFETCH(int, length);
    const Window w = tamsel ? makeTamsel() : makeBare();
    QVERIFY(showActive(w));
    const QString text = "1." + QString(length - 2, u'0');
    if (!tamsel) w.decimal->setMaxLength(1 << 20);
    // Pasted as a user would: the window's own paste (Ctrl+V) for Tamsel.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w.decimal, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(w.decimal->text().size(), length);
    QCOMPARE(w.decimal->cursorPosition(), length);
    QCOMPARE(w.hex->text(), QString::fromLatin1(bench::bareHexText));

    QBENCHMARK {
        QTest::keyClick(w.decimal, Qt::Key_1);
        QCoreApplication::processEvents();
        QTest::keyClick(w.decimal, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }

    QCOMPARE(w.decimal->text().size(), length);
    QCOMPARE(w.hex->text(), QString::fromLatin1(bench::bareHexText));
    QCOMPARE(w.bytes->text(), QString::fromLatin1(bench::bareBytesText));
}

void KeystrokeBench::refusingATenMegabytePaste() {
    const Window w = makeTamsel();
    QVERIFY(showActive(w));
    QTest::keyClick(w.decimal, Qt::Key_1);
    QGuiApplication::clipboard()->setText("2" + QString(10 * 1024 * 1024, u'0'));
    QBENCHMARK {
        QTest::keyClick(w.decimal, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QCOMPARE(w.decimal->text(), QStringLiteral("1"));
}

int main(int argc, char *argv[]) {
    // Measured offscreen by default, where no display server takes part in the timing.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    KeystrokeBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_ui_keystroke.moc"
