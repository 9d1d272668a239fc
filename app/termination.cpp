#include "app/termination.h"

#include "files/write_file.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace torvanel::app {
namespace {

// The write end for the signal handler; -1 while no watch is installed.
volatile std::sig_atomic_t g_signalFd = -1;
int g_readFd = -1;

// Should the event loop not come round to the signal in this time (a window that takes
// long to draw, a blocked call), the program ends anyway, as the exit command would have
// ended it: status 0, the writer's temporary files removed.
constexpr unsigned kGraceSeconds = 5;

extern "C" void onAlarm(int) {
    files::removeTemporaries();
    ::_exit(0);
}

extern "C" void onSignal(int) {
    const int fd = g_signalFd;
    if (fd < 0) return;
    const char byte = 1;
    // Nothing to do when the socket is full: a byte is already waiting.
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    ::alarm(kGraceSeconds);
}

} // namespace

TerminationWatch::TerminationWatch(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent), m_onTerminate(std::move(onTerminate)) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
    g_readFd = fds[0];
    g_signalFd = fds[1];
    m_notifier = new QSocketNotifier(g_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(g_readFd, buffer, sizeof buffer) > 0) {
        }
        if (m_onTerminate) m_onTerminate();
    });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    struct sigaction alarm {};
    alarm.sa_handler = onAlarm;
    sigemptyset(&alarm.sa_mask);
    ::sigaction(SIGALRM, &alarm, nullptr);
}

TerminationWatch::~TerminationWatch() {
    ::signal(SIGTERM, SIG_DFL);
    ::alarm(0);
    ::signal(SIGALRM, SIG_DFL);
    const int fd = g_signalFd;
    g_signalFd = -1;
    if (fd >= 0) ::close(fd);
    if (g_readFd >= 0) ::close(g_readFd);
    g_readFd = -1;
}

} // namespace torvanel::app
