#include "widgets/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace widgets {

namespace {

// A signal handler may do almost nothing; it writes one byte into a socket pair, and the
// event loop reads it on the other end (the self-pipe pattern).
int signalSockets[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

constexpr std::array caughtSignals{SIGTERM, SIGHUP, SIGINT};

}  // namespace

void catchTerminationSignals() {
    if (signalSockets[0] != -1) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : caughtSignals) {
        // A signal ignored at start stays ignored: nohup sets SIGHUP so, and a shell's
        // background job gets SIGINT so; the program must outlive them as it was asked to.
        struct sigaction inherited = {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

void quitOnTerminationSignals() {
    if (signalSockets[1] == -1) return;
    auto *notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
        QCoreApplication::quit();
    });
}

}  // namespace widgets
