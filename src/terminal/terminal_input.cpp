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
#include "terminal/signals.hpp"
#include "terminal/terminal_write.hpp"

namespace morvelis::terminal {
namespace {

using namespace std::chrono_literals;

// One read's worth: what a terminal delivers at once is far less (a pseudo-terminal
// holds 4 KB), so a read takes everything that arrived together.
constexpr std::size_t read_size = 4096;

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
    if (take_resize_signal()) {
        read_window_size();
        redraw_all();
    }
    give_up_held_sequence();
    if (!woke.input && !input_or_signal_waiting()) return;
    // Each read's bytes are stamped with the time it returned: bytes that came apart
    // by more than the lone Esc's delay are read apart, however many wait behind them,
    // since each read takes only what is there.
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 0) <= 0) break;
        if ((input.revents & POLLIN) == 0) {
            if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) closed_ = true;
            break;
        }
        unsigned char bytes[read_size];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) break;
        if (count <= 0) {  // the end of the terminal's input, or an error reading it
            closed_ = true;
            break;
        }
        const MonoTime read_at = now();
        for (ssize_t i = 0; i < count; ++i) {
            if (break_byte_is_key_ && bytes[i] == 3) {
                note_break_key();
                continue;
            }
            for (const Key key : sequences_.take({bytes[i]}, read_at)) queue_key(key);
        }
    }
}

bool TerminalPlatform::input_or_signal_waiting() {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    return ::poll(watched, 2, 0) != 0;  // a failed poll() leaves it to the read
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
    draw_pending_frame();  // what the player is asked about is always shown
    for (;;) {
        check_for_end();
        give_up_held_sequence();
        if (!keys_.empty() || break_signal_pending()) return;
        if (deadline && now() >= *deadline) return;
        // The terminal is read only when poll() reported input or a signal came; every
        // read takes all that is waiting, so nothing typed is left behind the poll(). A
        // lone Esc or a sequence begun in an earlier read wakes the wait when it is
        // given up.
        std::optional<MonoTime> wake_at = sequences_.deadline();
        if (!wake_at || (deadline && *deadline < *wake_at)) wake_at = deadline;
        const Wake wake = wait_for_wake(wake_at);
        if (wake.input || wake.signal) read_pending_input(wake);
    }
}

void TerminalPlatform::sleep_until(MonoTime deadline) {
    draw_pending_frame_by(deadline);  // the frame before a pause, if a slow line carries it in time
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
    if (session_open_ && terminal_ours_) write_all(STDOUT_FILENO, bell_);
}

}  // namespace morvelis::terminal
