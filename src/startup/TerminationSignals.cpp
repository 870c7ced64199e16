#include "startup/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Handled{SIGTERM, SIGHUP, SIGINT};

// Written before the handlers are installed, only read inside them.
volatile int writeEnd = -1;

extern "C" void onTerminationSignal(int signalNumber)
{
    // Only async-signal-safe calls here; errno belongs to the interrupted code.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals()
{
    if (installed_) {
        for (const int signalNumber : Handled)
            std::signal(signalNumber, SIG_DFL);
        writeEnd = -1;
    }
    delete notifier_;
    for (const int socket : sockets_)
        if (socket >= 0)
            ::close(socket);
}

bool TerminationSignals::install()
{
    if (installed_)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets_) != 0)
        return false;
    // A burst of signals must never block the handler: the ones the pair
    // cannot take are dropped, the first is enough.
    ::fcntl(sockets_[0], F_SETFL, ::fcntl(sockets_[0], F_GETFL) | O_NONBLOCK);
    writeEnd = sockets_[0];
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readArrived);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = true;
    bool all = true;
    for (const int signalNumber : Handled)
        all = ::sigaction(signalNumber, &action, nullptr) == 0 && all;
    return all;
}

void TerminationSignals::readArrived()
{
    unsigned char number = 0;
    if (::read(sockets_[1], &number, 1) == 1)
        emit arrived(number);
}
