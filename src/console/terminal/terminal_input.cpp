// The keyboard, the clock and the bell of the terminal. Every wait blocks in poll() on
// standard input, at most a quarter of a second at a time, and looks at the signal
// flags between: no processor time is used and no signal is missed.
#include "console/terminal/terminal_platform.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/program_end.hpp"
#include "console/terminal/curses_wide.hpp"
#include "console/terminal/signals.hpp"

namespace morvelis::terminal {
namespace {

using namespace std::chrono_literals;

constexpr int longest_poll_ms = 250;
// poll() wakes up late by up to a millisecond or so; the last stretch of a sleep is
// an absolute sleep on the monotonic clock, which lands on the deadline.
constexpr MonoTime final_stretch = 3ms;
// Input reported ready so many times in a row with no byte waiting and no key read:
// the terminal is dead but did not say so.
constexpr int dead_terminal_reads = 50;

MonoTime monotonic() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::seconds{t.tv_sec} + std::chrono::nanoseconds{t.tv_nsec};
}

timespec to_timespec(MonoTime t) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((t - seconds).count())};
}

int milliseconds_up(MonoTime t) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(t).count());
}

}  // namespace

void TerminalPlatform::read_pending_input(bool after_readable) {
    if (!session_open_) return;
    if (take_continue_signal()) redraw_all();  // back from Ctrl+Z
    // Bytes waiting before the read: input that curses may turn into no key at all (a
    // broken UTF-8 sequence) is still input, and no sign of a dead terminal.
    int waiting_bytes = 0;
    if (after_readable && ::ioctl(STDIN_FILENO, FIONREAD, &waiting_bytes) != 0) waiting_bytes = 0;
    int read = 0;
    for (;;) {
        wint_t code = 0;
        const int kind = wget_wch(stdscr, &code);
        if (kind == ERR) break;
        ++read;
        if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
            redraw_all();
            continue;
        }
        for (const Key key : sequences_.take({kind == KEY_CODE_YES, static_cast<std::uint32_t>(code)})) {
            if (!notice_shown_) keys_.push_back(key);
        }
    }
    const auto key = sequences_.end_of_read();
    if (key && !notice_shown_) keys_.push_back(*key);
    if (read > 0 || waiting_bytes > 0) {
        empty_reads_ = 0;
    } else if (after_readable && ++empty_reads_ >= dead_terminal_reads) {
        closed_ = true;
    }
}

void TerminalPlatform::check_for_end() {
    if (const int signal_number = termination_signal()) {
        throw ProgramEnd{EndReason::terminated, 128 + signal_number};
    }
    if (hang_up_signalled() || closed_) throw ProgramEnd{EndReason::hang_up, 128 + SIGHUP};
}

bool TerminalPlatform::wait_readable(int milliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, milliseconds);
    if (ready <= 0) return false;  // timeout, or a signal (EINTR)
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        closed_ = true;
        return false;
    }
    return (input.revents & POLLIN) != 0;
}

std::optional<Key> TerminalPlatform::take_key() {
    if (keys_.empty()) read_pending_input();
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool TerminalPlatform::take_break() { return take_break_signal(); }

void TerminalPlatform::wait_input(std::optional<MonoTime> deadline) {
    bool readable = false;
    for (;;) {
        read_pending_input(readable);
        check_for_end();
        if (!keys_.empty() || break_signal_pending()) return;
        int timeout = longest_poll_ms;
        if (deadline) {
            const MonoTime left = *deadline - now();
            if (left <= MonoTime{0}) return;
            timeout = std::min(timeout, milliseconds_up(left));
        }
        readable = wait_readable(timeout);
    }
}

void TerminalPlatform::sleep_until(MonoTime deadline) {
    bool readable = false;
    for (;;) {
        read_pending_input(readable);
        check_for_end();
        const MonoTime left = deadline - now();
        if (left < final_stretch) break;
        const auto poll_for = std::chrono::floor<std::chrono::milliseconds>(left - final_stretch + 1ms);
        readable = wait_readable(std::min(longest_poll_ms, static_cast<int>(poll_for.count())));
    }
    const timespec until = to_timespec(origin_ + deadline);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
    read_pending_input();
}

MonoTime TerminalPlatform::now() { return monotonic() - origin_; }

ClockTime TerminalPlatform::time_of_day() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    tm local{};
    ::localtime_r(&t.tv_sec, &local);
    return ClockTime{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(t.tv_nsec / 10'000'000)};
}

void TerminalPlatform::ring_bell() {
    if (session_open_) ::beep();
}

}  // namespace morvelis::terminal
