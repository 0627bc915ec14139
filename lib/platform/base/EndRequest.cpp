/*
 * Turns SIGTERM and SIGINT into a callback on the event loop through a pipe: onSignal writes a
 * byte, and the notifier drains the pipe and calls s_callback.
 */
#include "EndRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int s_pipe[2] = {-1, -1};
std::function<void()> s_callback;

void onSignal(int)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool onEndRequest(std::function<void()> p_callback)
{
    s_callback = std::move(p_callback);
    if (s_pipe[0] >= 0)
        return true;
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the draining loop ends
    // once the pipe is empty.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        while (::read(s_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (s_callback)
            s_callback();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace platform
