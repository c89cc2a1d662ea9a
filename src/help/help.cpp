#include "help/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>

#include "help/help_viewer.h"

namespace help {

namespace {

// Notepad's title in Japanese and English Windows, with and without the extension shown, for
// the help file and for its English translation: F1 finds a viewer of either language.
const std::array<QString, 8> kHelpTitlePrefixes = {
    QStringLiteral("qorv.txt - メモ帳"),     QStringLiteral("qorv - メモ帳"),
    QStringLiteral("qorv.txt - notepad"),    QStringLiteral("qorv - notepad"),
    QStringLiteral("qorv.en.txt - メモ帳"),  QStringLiteral("qorv.en - メモ帳"),
    QStringLiteral("qorv.en.txt - notepad"), QStringLiteral("qorv.en - notepad"),
};

bool hasViewerClassName(const QString &className) {
    return className.compare(QLatin1String(kViewerClassName), Qt::CaseInsensitive) == 0;
}

// One key press reaches the application's event filter once at every stop of its way: the
// platform window (when it comes from the window system), the focus widget, and each parent
// up to the top-level widget while nobody accepts it. The route remembers the last stop so
// that the same press moving on is told apart from a new one.
struct KeyPressRoute {
    quintptr event = 0;             // compared, never dereferenced: the event may be gone
    bool atPlatformWindow = false;  // a platform window hands the press on to a widget
    QPointer<QWidget> nextStop;     // a widget that ignores the press hands it to its parent
};

KeyPressRoute &lastKeyPress() {
    static KeyPressRoute route;
    return route;
}

bool continuesLastKeyPress(QObject *receiver, QEvent *event) {
    const KeyPressRoute &route = lastKeyPress();
    if (route.event != reinterpret_cast<quintptr>(event)) return false;
    if (!receiver->isWidgetType()) return false;  // the platform window is always the first stop
    return route.atPlatformWindow || (route.nextStop && route.nextStop == receiver);
}

void noteKeyPressStop(QObject *receiver, QEvent *event) {
    KeyPressRoute &route = lastKeyPress();
    route.event = reinterpret_cast<quintptr>(event);
    auto *widget = qobject_cast<QWidget *>(receiver);
    route.atPlatformWindow = widget == nullptr;
    route.nextStop = widget && !widget->isWindow() ? widget->parentWidget() : nullptr;
}

bool isNewKeyPress(QObject *receiver, QEvent *event) {
    const bool samePress = continuesLastKeyPress(receiver, event);
    noteKeyPressStop(receiver, event);
    return !samePress;
}

bool isPlainF1(const QKeyEvent &key) {
    constexpr Qt::KeyboardModifiers kHeld =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // A held key repeats its press; the first one has already brought the help up.
    return key.key() == Qt::Key_F1 && !key.isAutoRepeat() && !(key.modifiers() & kHeld);
}

// Active: one of the application's windows has the keyboard. The application state alone is
// not enough on every platform (the offscreen one keeps it active with no window left).
bool applicationIsActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive &&
           QApplication::activeWindow() != nullptr;
}

// A menu or a message box runs a loop of its own, whose keys are not the program's to act on.
bool menuOrModalBoxIsOpen() {
    return QApplication::activePopupWidget() != nullptr ||
           QApplication::activeModalWidget() != nullptr;
}

QWidget *topLevelWidgetOf(QObject *receiver) {
    if (auto *widget = qobject_cast<QWidget *>(receiver)) return widget->window();
    if (auto *window = qobject_cast<QWindow *>(receiver)) {
        for (QWidget *topLevel : QApplication::topLevelWidgets())
            if (topLevel->windowHandle() == window) return topLevel;
    }
    return nullptr;
}

// The help viewer stands for another program's window: its keys are its own.
bool isForHelpViewer(QObject *receiver) {
    const QWidget *topLevel = topLevelWidgetOf(receiver);
    return topLevel && hasViewerClassName(topLevel->objectName());
}

QWidget *bringBackHelpWindow() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!FindHelpWindow(window)) return window;
    return nullptr;
}

bool isExistingFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Sizes the viewer for the screen of `window` and places it where that window (which may stay
// on top) does not cover it. The viewer's frame is not known before the window system has shown
// it; the frame of `window` stands in for it.
void placeBeside(HelpViewer *viewer, const QWidget *window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect available = window->screen()->availableGeometry();
    viewer->fitInto(available.size().shrunkBy(margins));
    viewer->move(PlaceOutside(frame, viewer->size().grownBy(margins), available));
}

void openViewer(const QString &helpFilePath, const QWidget *beside) {
    const std::optional<QString> text = ReadHelpText(helpFilePath);
    if (!text) return;  // silent, like a failing start of the editor
    auto *viewer = new HelpViewer(QFileInfo(helpFilePath).fileName(), *text);
    if (beside) placeBeside(viewer, beside);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace

QString HelpFilePath(const QString &executablePath) {
    if (executablePath.isEmpty()) return {};  // no executable path known: no help file either
    // Only the file name's last dot starts the extension; a dot in a folder name does not.
    const qsizetype nameStart = executablePath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = executablePath.lastIndexOf(QLatin1Char('.'));
    const qsizetype stemEnd = dot >= nameStart ? dot : executablePath.size();
    return executablePath.left(stemEnd) + QStringLiteral(".txt");
}

QString TranslatedHelpFile(const QString &helpFilePath, const QString &suffix) {
    if (suffix.isEmpty()) return helpFilePath;
    const qsizetype nameStart = helpFilePath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = helpFilePath.lastIndexOf(QLatin1Char('.'));
    const qsizetype stemEnd = dot >= nameStart ? dot : helpFilePath.size();
    const QString translated =
        helpFilePath.left(stemEnd) + u'.' + suffix + helpFilePath.mid(stemEnd);
    return isExistingFile(translated) ? translated : helpFilePath;
}

ApplicationEvents::ApplicationEvents(QObject *parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ApplicationEvents::eventFilter(QObject *watched, QEvent *event) {
    emit message(watched, event);
    return false;
}

bool IsHelpRequest(QObject *receiver, QEvent *event) {
    if (!receiver || !event || event->type() != QEvent::KeyPress) return false;
    if (!isNewKeyPress(receiver, event)) return false;
    return isPlainF1(*static_cast<QKeyEvent *>(event)) && applicationIsActive() &&
           !menuOrModalBoxIsOpen() && !isForHelpViewer(receiver);
}

void ShowHelp(const QString &helpFilePath, const QWidget *beside) {
    if (bringBackHelpWindow()) return;
    if (!isExistingFile(helpFilePath)) return;
    openViewer(helpFilePath, beside);
}

bool IsHelpWindow(const QString &className, const QString &title) {
    if (!hasViewerClassName(className) || title.isEmpty()) return false;
    const QString lowered = title.toLower();
    for (const QString &prefix : kHelpTitlePrefixes)
        if (lowered.startsWith(prefix)) return true;
    return false;
}

bool FindHelpWindow(QWidget *window) {
    if (!window || !window->isVisible()) return true;
    if (!IsHelpWindow(window->objectName(), window->windowTitle())) return true;
    if (window->isMinimized()) {
        // Back to the state it had before it was minimised, as the system's restore command.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    } else {
        window->raise();
        window->activateWindow();
    }
    return false;
}

}  // namespace help
