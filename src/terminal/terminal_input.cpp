// SPDX-License-Identifier: MIT
// The keyboard, the clock and the bell of the terminal. Every wait blocks in one poll()
// without a timeout on standard input, the signals' wake-up pipe and, for a deadline, a
// timer set to that absolute time: the process wakes only for a key, a signal or the
// deadline, and no signal is missed.
#include "terminal/terminal_platform.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <cwchar>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "console/program_end.hpp"
#include "terminal/curses_wide.hpp"
#include "terminal/signals.hpp"

namespace morvelis::terminal {
namespace {

using namespace std::chrono_literals;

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

}  // namespace

KeySequenceDecoder key_decoder_for_locale(bool utf8) {
    if (utf8) return KeySequenceDecoder{};
    std::array<char32_t, 128> high_bytes{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const wint_t c = ::btowc(byte);
        if (c != WEOF) high_bytes[static_cast<std::size_t>(byte - 0x80)] = static_cast<char32_t>(c);
    }
    return KeySequenceDecoder{high_bytes};
}

void TerminalPlatform::queue_key(Key key) {
    // Behind the size notice the game cannot be seen, and keys are dropped; but once the
    // break key has been pressed, the next key completes the stop request as it does
    // everywhere else (the stop check that finds it discards it).
    if (!notice_shown_ || break_signals_so_far() != 0) keys_.push_back(key);
}

void TerminalPlatform::give_up_held_sequence() {
    for (const Key key : sequences_.expire(now())) queue_key(key);
}

void TerminalPlatform::read_pending_input(Wake woke) {
    if (!session_open_) return;
    act_on_job_control();  // Ctrl+Z, fg, bg
    give_up_held_sequence();
    // With no input and no signal (a resize comes from curses as a key) curses has
    // nothing to give: it is not read for keys typed ahead that are not there.
    if (!woke.input && !woke.signal && !input_or_signal_waiting()) return;
    set_up_keys();
    // Bytes waiting before the read: input that becomes no key at all (a broken UTF-8
    // sequence) is still input, and no sign of a dead terminal.
    const bool after_readable = woke.input;
    int waiting_bytes = 0;
    if (after_readable && ::ioctl(STDIN_FILENO, FIONREAD, &waiting_bytes) != 0) waiting_bytes = 0;
    const MonoTime read_at = now();
    int read = 0;
    for (;;) {
        // Bytes, assembled into characters by the decoder, so that a character split
        // across reads is kept; and the key codes of the sequences curses decodes.
        const int code = wgetch(stdscr);
        if (code == ERR) break;
        ++read;
        if (break_byte_is_key_ && code == 3) {
            note_break_key();
            continue;
        }
        if (code == KEY_RESIZE) {
            redraw_all();
            continue;
        }
        for (const Key key : sequences_.take({code >= KEY_MIN, static_cast<std::uint32_t>(code)}, read_at)) {
            queue_key(key);
        }
    }
    if (read > 0 || waiting_bytes > 0) {
        empty_reads_ = 0;
    } else if (after_readable && ++empty_reads_ >= dead_terminal_reads) {
        closed_ = true;
    }
}

bool TerminalPlatform::input_or_signal_waiting() {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    return ::poll(watched, 2, 0) != 0;  // a failed poll() leaves it to curses
}

void TerminalPlatform::check_for_end() {
    if (const int signal_number = termination_signal()) {
        throw ProgramEnd{EndReason::terminated, signal_number};
    }
    if (hang_up_signalled() || closed_) throw ProgramEnd{EndReason::hang_up};
}

TerminalPlatform::Wake TerminalPlatform::wait_for_wake(std::optional<MonoTime> deadline) {
    pollfd watched[3] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}, {timer_fd_, POLLIN, 0}};
    nfds_t count = 2;
    if (deadline) {
        itimerspec at{};
        at.it_value = to_timespec(origin_ + *deadline);
        if (timer_fd_ >= 0 && ::timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &at, nullptr) == 0) {
            count = 3;
        } else {
            // No timer: an absolute sleep, still cut short by a signal.
            return Wake{false,
                        ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at.it_value, nullptr) == EINTR};
        }
    }
    if (::poll(watched, count, -1) < 0) return Wake{false, true};  // a signal (EINTR): its flag is set
    Wake wake;
    if (watched[1].revents != 0) {
        drain_signal_wakes();
        wake.signal = true;
    }
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        closed_ = true;
    } else {
        wake.input = (watched[0].revents & POLLIN) != 0;
    }
    return wake;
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
    for (;;) {
        check_for_end();
        give_up_held_sequence();
        if (!keys_.empty() || break_signal_pending()) return;
        if (deadline && now() >= *deadline) return;
        // curses is read only when poll() reported input or a signal came (a resize
        // reaches the program as a key from curses); its buffer is empty whenever a
        // read has ended, so nothing typed is left waiting behind the poll(). A
        // sequence begun in an earlier read wakes the wait when it is given up.
        std::optional<MonoTime> wake_at = sequences_.deadline();
        if (!wake_at || (deadline && *deadline < *wake_at)) wake_at = deadline;
        const Wake wake = wait_for_wake(wake_at);
        if (wake.input || wake.signal) read_pending_input(wake);
    }
}

void TerminalPlatform::sleep_until(MonoTime deadline) {
    const unsigned breaks_before = break_signals_so_far();
    for (;;) {
        check_for_end();
        if (now() >= deadline || break_signals_so_far() != breaks_before) return;
        const Wake wake = wait_for_wake(deadline);
        if (wake.input || wake.signal) read_pending_input(wake);
    }
}

MonoTime TerminalPlatform::now() { return monotonic() - origin_; }

ClockTime TerminalPlatform::time_of_day() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    tm local{};
    ::localtime_r(&t.tv_sec, &local);
    return ClockTime{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                     static_cast<int>(t.tv_nsec / 10'000'000)};
}

void TerminalPlatform::ring_bell() {
    if (session_open_) ::beep();
}

}  // namespace morvelis::terminal
