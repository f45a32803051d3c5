// SPDX-License-Identifier: MIT
#include "terminal/pty_process.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace morvelis::bench {

namespace {

constexpr unsigned short pty_rows = 25;
constexpr unsigned short pty_columns = 80;

[[noreturn]] void fail_system(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Rounds up, so 0.3 ms left gives 1, not 0, and poll does not report the deadline before it has
// come. A passed deadline gives 0, because poll takes a negative timeout as no limit.
int milliseconds_until(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

std::int64_t monotonic_ns() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

PtyProcess::PtyProcess(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, bool note_exec_time, const std::string& term) {
    int times[2] = {-1, -1};
    // Opened before the fork so that both processes hold it, and close-on-exec so that the started
    // program inherits neither end.
    if (note_exec_time && ::pipe2(times, O_CLOEXEC) != 0) fail_system("pipe");

    winsize size{};
    size.ws_row = pty_rows;
    size.ws_col = pty_columns;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail_system("forkpty");
    if (pid_ == 0) {
        ::setenv("TERM", term.c_str(), 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        // A relative program path is resolved from `directory`, since the chdir comes before the
        // exec. Failures leave through _exit, which runs none of the exit handlers and flushes
        // none of the stdio buffers copied from the parent.
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (note_exec_time) {
            // Taken once the environment and the argument list are ready, so their cost stays out
            // of the measured start.
            const std::int64_t now = monotonic_ns();
            if (::write(times[1], &now, sizeof now) != sizeof now) ::_exit(126);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // The parent's write end must be closed before the read: a child that dies without writing
    // then gives end of file and the exception, where an open end would block the read for good.
    if (note_exec_time) {
        ::close(times[1]);
        if (::read(times[0], &exec_time_ns_, sizeof exec_time_ns_) != sizeof exec_time_ns_) {
            ::close(times[0]);
            throw std::runtime_error("no start time from " + program);
        }
        ::close(times[0]);
    }
}

PtyProcess::~PtyProcess() {
    // After wait_for_end the pid is reaped and the kernel may give it to another process, so it
    // must not be signalled again.
    if (!ended_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

std::optional<std::string> PtyProcess::read(Clock::time_point deadline) {
    pollfd master{master_, POLLIN, 0};
    // A retry after EINTR computes the time left anew, so interruptions do not extend the wait.
    for (;;) {
        const int ready = ::poll(&master, 1, milliseconds_until(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) fail_system("poll");
        if (ready == 0) return std::string();
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;  // EIO: every copy of the slave side is closed
    }
}

void PtyProcess::type(const std::string& keys) {
    // The terminal may take part of the keys at once; the loop sends the rest from where the last
    // write stopped.
    std::size_t written = 0;
    while (written < keys.size()) {
        const ssize_t n = ::write(master_, keys.data() + written, keys.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail_system("typing on the pseudo-terminal");
        written += static_cast<std::size_t>(n);
    }
}

void PtyProcess::signal(int signal_number) { ::kill(pid_, signal_number); }

// Looks at the state every 20 microseconds or so. False also when the deadline passes with the
// program still running.
bool PtyProcess::wait_until_asleep(Clock::time_point deadline) const {
    const std::string path = "/proc/" + std::to_string(pid_) + "/stat";
    while (Clock::now() < deadline) {
        std::FILE* file = std::fopen(path.c_str(), "r");
        if (file == nullptr) return false;
        // Zero-filled and read one byte short, so the text ends in a null for strrchr.
        char text[512] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        // pid (comm) state ...: the command may hold blanks and parentheses.
        const char* close = std::strrchr(text, ')');
        if (n == 0 || close == nullptr || close[1] == '\0') return false;
        // From "12 (a) b) S 1" the last parenthesis is followed by a blank and then the state, S.
        const char state = close[2];
        if (state == 'S' || state == 'D') return true;
        // A zombie keeps its /proc entry until it is reaped, so without this the loop would run to
        // the deadline.
        if (state == 'Z' || state == 'X') return false;
        const timespec pause{0, 20'000};
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

rusage PtyProcess::wait_for_end(int& status, Clock::time_point deadline) {
    // Reading on keeps the program from blocking on a full terminal buffer while it is trying to
    // end.
    while (Clock::now() < deadline) {
        if (!read(deadline)) break;
    }
    rusage usage{};
    // Past the deadline the program is killed, as wait4 itself has no time limit.
    if (Clock::now() >= deadline) ::kill(pid_, SIGKILL);
    if (::wait4(pid_, &status, 0, &usage) != pid_) fail_system("wait4");
    ended_ = true;
    return usage;
}

}  // namespace morvelis::bench
