/*
 * Routes SIGTERM, SIGHUP and SIGINT to a function run on the event loop. The handler writes each
 * signal number as one byte into a non-blocking pipe. A socket notifier on the read end wakes the
 * loop, and the reader drains the pipe and passes every byte to the stored function. The pipe and
 * the notifier are made only on the first call that succeeds.
 */
#include "platform/CloseSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int signalPipe[2] = {-1, -1};
std::function<void(int)> handlerFn;

extern "C" void writeSignalNumber(int signal)
{
    // Only async-signal-safe calls in here; errno is the interrupted code's.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

void readSignalNumbers()
{
    unsigned char number = 0;
    // The read end is non-blocking, so this loop stops once the pipe is empty and never holds up
    // the event loop.
    while (::read(signalPipe[0], &number, 1) == 1) {
        if (handlerFn)
            handlerFn(number);
    }
}

} // namespace

void closeOnSignals(std::function<void(int)> onSignal)
{
    handlerFn = std::move(onSignal);
    if (signalPipe[0] >= 0)
        return;
    // If the pipe cannot be made, both ends go back to -1, so a later call tries again.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { readSignalNumbers(); });

    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction old { };
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action { };
        action.sa_handler = writeSignalNumber;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace platform
