#include "app/shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT};

// The end the handler writes to; -1 while no object is installed. A signal handler may only touch
// a lock-free atomic or a volatile sig_atomic_t, and write(2) is async-signal-safe.
volatile sig_atomic_t g_writeFd = -1;
struct sigaction g_previous[kSignals.size()];

extern "C" void OnSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = char(signal);
    // A full socket already holds a wake-up; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signals)> onSignal) : m_onSignal(std::move(onSignal))
{
    if (g_writeFd != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0) {
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    g_writeFd = m_fds[0];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    m_notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
}

TerminationSignals::~TerminationSignals()
{
    if (m_notifier) {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_writeFd = -1;
        // Off the event loop before its socket closes.
        delete m_notifier;
    }
    for (const int fd : m_fds) {
        if (fd != -1)
            ::close(fd);
    }
}

void TerminationSignals::Drain()
{
    // One byte per signal: two that came before the event loop looked are still two.
    char bytes[16];
    int signals = 0;
    ssize_t got = 0;
    while ((got = ::read(m_fds[1], bytes, sizeof bytes)) > 0)
        signals += int(got);
    if (signals > 0)
        m_onSignal(signals);
}
