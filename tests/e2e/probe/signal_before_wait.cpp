// SPDX-License-Identifier: MIT
// Preloaded into a program under test, this puts a signal at the one moment a wait
// cannot see it coming: after the program last looked at its signal flags and before
// it blocks. Before the blocking poll() number SIGNAL_BEFORE_WAIT_AT (counted from 1;
// polls that do not block are not counted) it raises SIGNAL_BEFORE_WAIT, whose handler
// then runs to its end before the poll() starts. A wait that learns of signals only
// from an interrupted poll() sleeps on; one that watches a pipe the handler writes to
// wakes at once. The time of the signal (CLOCK_REALTIME, in nanoseconds, as `date
// +%s%N` prints it) goes to the file SIGNAL_BEFORE_WAIT_LOG.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using PollFunction = int (*)(pollfd*, nfds_t, int);

int setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : 0;
}

void log_the_time() {
    const char* path = std::getenv("SIGNAL_BEFORE_WAIT_LOG");
    if (path == nullptr) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld%09ld\n", static_cast<long long>(now.tv_sec),
                                     now.tv_nsec);
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, text, static_cast<std::size_t>(length));
    (void)ignored;
    ::close(fd);
}

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    static const auto real_poll = reinterpret_cast<PollFunction>(dlsym(RTLD_NEXT, "poll"));
    static const int signal_number = setting("SIGNAL_BEFORE_WAIT");
    static const int at = setting("SIGNAL_BEFORE_WAIT_AT");
    static int blocking_polls = 0;
    if (timeout != 0 && signal_number > 0 && ++blocking_polls == at) {
        log_the_time();
        std::raise(signal_number);
    }
    return real_poll(fds, count, timeout);
}
