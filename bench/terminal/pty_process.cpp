// SPDX-License-Identifier: MIT
#include "terminal/pty_process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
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

void write_exactly(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(126);
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool read_exactly(int fd, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The shell: runs the program as its foreground job, tells the benchmark of each stop
// and waits for its `fg`, and ends with the program's status.
[[noreturn]] void run_shell(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& directory, const std::string& term, int started, int report,
                            int command) {
    ::signal(SIGTTOU, SIG_IGN);  // it hands the terminal over while in the background
    ::signal(SIGTSTP, SIG_IGN);
    ::setenv("TERM", term.c_str(), 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    if (::chdir(directory.c_str()) != 0) ::_exit(126);
    const pid_t job = ::fork();
    if (job < 0) ::_exit(126);
    if (job == 0) {
        ::setpgid(0, 0);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::signal(SIGTTOU, SIG_DFL);
        ::signal(SIGTSTP, SIG_DFL);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const std::int64_t now = monotonic_ns();
        write_exactly(started, &now, sizeof now);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::setpgid(job, job);
    ::tcsetpgrp(STDIN_FILENO, job);
    write_exactly(report, &job, sizeof job);
    for (;;) {
        int status = 0;
        if (::waitpid(job, &status, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            ::_exit(126);
        }
        if (WIFSTOPPED(status)) {
            ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            write_exactly(report, "T", 1);
            char fg = 0;
            if (!read_exactly(command, &fg, 1)) ::_exit(126);
            ::tcsetpgrp(STDIN_FILENO, job);
            ::kill(-job, SIGCONT);
            continue;
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
}

}  // namespace

std::int64_t monotonic_ns() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

PtyProcess::PtyProcess(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::string& term, long line_speed) {
    int started[2] = {-1, -1};
    int report[2] = {-1, -1};
    int command[2] = {-1, -1};
    if (::pipe2(started, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0 ||
        ::pipe2(command, O_CLOEXEC) != 0)
        fail_system("pipe");

    winsize size{};
    size.ws_row = pty_rows;
    size.ws_col = pty_columns;
    shell_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (shell_ < 0) fail_system("forkpty");
    if (shell_ > 0 && line_speed > 0) {
        // The master's termios are the terminal's own: the program finds this speed.
        termios modes{};
        const speed_t speed = line_speed == 1200 ? B1200 : line_speed == 2400 ? B2400 : B9600;
        if (::tcgetattr(master_, &modes) != 0 || ::cfsetospeed(&modes, speed) != 0 ||
            ::cfsetispeed(&modes, speed) != 0 || ::tcsetattr(master_, TCSANOW, &modes) != 0)
            fail_system("setting the line's speed");
        line_bytes_per_second_ = static_cast<double>(line_speed) / 10.0;
    }
    if (shell_ == 0) {
        ::close(started[0]);
        ::close(report[0]);
        ::close(command[1]);
        run_shell(program, arguments, directory, term, started[1], report[1], command[0]);
    }
    ::close(started[1]);
    ::close(report[1]);
    ::close(command[0]);
    from_shell_ = report[0];
    to_shell_ = command[1];
    const bool known = read_exactly(from_shell_, &pid_, sizeof pid_) &&
                       read_exactly(started[0], &exec_time_ns_, sizeof exec_time_ns_);
    ::close(started[0]);
    if (!known) throw std::runtime_error("no start from " + program);
}

PtyProcess::~PtyProcess() {
    if (!ended_ && shell_ > 0) {
        ::kill(pid_, SIGKILL);
        ::kill(shell_, SIGKILL);
        ::waitpid(shell_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (from_shell_ >= 0) ::close(from_shell_);
    if (to_shell_ >= 0) ::close(to_shell_);
}

std::optional<std::string> PtyProcess::read(Clock::time_point deadline) {
    pollfd master{master_, POLLIN, 0};
    for (;;) {
        // A slow line carries the next byte only once the last has arrived.
        if (line_bytes_per_second_ > 0 && Clock::now() < line_free_at_) {
            if (deadline < line_free_at_) {
                std::this_thread::sleep_until(deadline);
                return std::string();
            }
            std::this_thread::sleep_until(line_free_at_);
        }
        const int ready = ::poll(&master, 1, milliseconds_until(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) fail_system("poll");
        if (ready == 0) return std::string();
        char buffer[65536];
        std::size_t most = sizeof buffer;
        if (line_bytes_per_second_ > 0) {
            // While bytes have waited all along, the line has carried all those due by
            // now, however late this reader comes for them; after a pause, one.
            const auto now = Clock::now();
            most = 1;
            if (line_busy_ && now > line_free_at_)
                most += static_cast<std::size_t>(std::chrono::duration<double>(now - line_free_at_).count() *
                                                 line_bytes_per_second_);
            if (!line_busy_ || now > line_free_at_ + std::chrono::seconds(1)) line_free_at_ = now;
            most = std::min(most, sizeof buffer);
        }
        const ssize_t n = ::read(master_, buffer, most);
        if (n > 0 && line_bytes_per_second_ > 0) {
            line_free_at_ += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(n) / line_bytes_per_second_));
            if (!line_busy_) bytes_since_idle_ = 0;
            bytes_since_idle_ += static_cast<std::size_t>(n);
            int waiting = 0;
            line_busy_ = ::ioctl(master_, FIONREAD, &waiting) == 0 && waiting > 0;
        }
        if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;  // EIO: every copy of the slave side is closed
    }
}

void PtyProcess::read_at_full_speed() { line_bytes_per_second_ = 0; }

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

char PtyProcess::state() const {
    const std::string path = "/proc/" + std::to_string(pid_) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return 0;
    char text[512] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // pid (comm) state ...: the command may hold blanks and parentheses.
    const char* close = std::strrchr(text, ')');
    if (n == 0 || close == nullptr || close[1] == '\0') return 0;
    return close[2] == 'Z' || close[2] == 'X' ? 0 : close[2];
}

bool PtyProcess::wait_until_stopped(Clock::time_point deadline) {
    pollfd shell{from_shell_, POLLIN, 0};
    while (::poll(&shell, 1, milliseconds_until(deadline)) < 0) {
        if (errno != EINTR) fail_system("poll");
    }
    char stop = 0;
    return (shell.revents & POLLIN) != 0 && read_exactly(from_shell_, &stop, 1) && stop == 'T';
}

void PtyProcess::resume() { write_exactly(to_shell_, "C", 1); }

std::optional<int> PtyProcess::wait_for_end(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        if (!read(deadline)) break;
    }
    if (Clock::now() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::kill(shell_, SIGKILL);
    }
    int status = 0;
    if (::waitpid(shell_, &status, 0) != shell_) fail_system("waitpid");
    ended_ = true;
    if (Clock::now() >= deadline) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace morvelis::bench
