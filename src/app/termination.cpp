/*
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly close of every window followed by quitting the
 * event loop. The signal handler only writes a byte to one end of a socket pair. A socket notifier
 * on the other end then runs the closing code in the event loop.
 */
#include "app/termination.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace varnel::app {

namespace {

// The handler only writes one byte; the window code runs in the event loop.
int gSignalSockets[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    // write can safely be called from a signal handler. Its result is ignored.
    [[maybe_unused]] const ssize_t n = ::write(gSignalSockets[1], &byte, 1);
}

}  // namespace

bool CloseWindowsOnTermination(QObject* owner) {
    // The socket pair is created only once; a later call reuses it. If creation fails, both ends
    // are reset to -1 and false is returned.
    if (gSignalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSockets) != 0) {
        gSignalSockets[0] = gSignalSockets[1] = -1;
        return false;
    }
    auto* notifier = new QSocketNotifier(gSignalSockets[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        // Reading up to 16 bytes drains several signals that arrived before the loop ran.
        [[maybe_unused]] const ssize_t n = ::read(gSignalSockets[0], bytes, sizeof bytes);
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupted instead of failing them.
    action.sa_flags = SA_RESTART;
    bool ok = true;
    // sigaction is called first in this expression, so every signal gets the handler even after
    // one fails; ok ends up false if any install failed.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

}  // namespace varnel::app
