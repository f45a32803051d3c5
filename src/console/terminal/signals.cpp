// SPDX-License-Identifier: MIT
#include "console/terminal/signals.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace morvelis::terminal {
namespace {

// The only mutable globals of the program: written by the handlers, read by the waits.
// Lock-free atomics are safe to touch from a handler.
std::atomic<int> break_presses{0};
std::atomic<unsigned> breaks_noted{0};
std::atomic<int> terminating_signal{0};
std::atomic<bool> hung_up{false};
std::atomic<bool> continued{false};
// The wake-up pipe: each handler writes a byte, so a wait blocked in poll() wakes
// even when the signal came just before it started to block.
std::atomic<int> wake_read{-1};
std::atomic<int> wake_write{-1};
// curses' own SIGWINCH handler, called from ours.
std::atomic<void (*)(int)> curses_resize_handler{nullptr};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<void (*)(int)>::is_always_lock_free);

// What the crash handler needs, prepared before it is installed.
char crash_reset[512];
std::size_t crash_reset_length = 0;
termios crash_termios{};
// Large enough for the handler itself; a stack overflow leaves no room on the main one.
alignas(16) char crash_stack[64 * 1024];

void wake_waits() {
    const int fd = wake_write.load();
    if (fd < 0) return;
    const int saved_errno = errno;
    const char byte = 0;
    ssize_t ignored = ::write(fd, &byte, 1);  // a full pipe already wakes the wait
    (void)ignored;
    errno = saved_errno;
}

extern "C" void on_flag_signal(int signal_number) {
    switch (signal_number) {
        case SIGINT: note_break_key(); break;
        case SIGHUP: hung_up.store(true); break;
        case SIGCONT: continued.store(true); break;
        default: {
            int none = 0;
            terminating_signal.compare_exchange_strong(none, signal_number);
            break;
        }
    }
    wake_waits();
}

extern "C" void on_resize_signal(int signal_number) {
    if (auto* curses_handler = curses_resize_handler.load()) curses_handler(signal_number);
    wake_waits();
}

extern "C" void on_crash_signal(int signal_number) {
    // Only async-signal-safe calls here.
    ssize_t ignored = ::write(STDOUT_FILENO, crash_reset, crash_reset_length);
    (void)ignored;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &crash_termios);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

void install(UndoStack& undo, int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    struct sigaction previous {};
    if (::sigaction(signal_number, &action, &previous) == 0) {
        undo.push([signal_number, previous] { ::sigaction(signal_number, &previous, nullptr); });
    }
}

// The signals whose default action ends the process and that a program can catch,
// besides those of a crash.
std::vector<int> ending_signals() {
    std::vector<int> signals{SIGINT,  SIGTERM,   SIGQUIT, SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE,
                             SIGALRM, SIGVTALRM, SIGPROF, SIGIO,  SIGXCPU, SIGXFSZ};
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
    for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) signals.push_back(n);
    return signals;
}

void open_wake_pipe(UndoStack& undo) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // waits then wake on EINTR alone
    wake_read.store(ends[0]);
    wake_write.store(ends[1]);
    undo.push([] {
        ::close(wake_read.exchange(-1));
        ::close(wake_write.exchange(-1));
    });
}

}  // namespace

void install_signal_flags(UndoStack& undo) {
    open_wake_pipe(undo);
    for (int signal_number : ending_signals())
        install(undo, signal_number, on_flag_signal, 0);  // no SA_RESTART
    install(undo, SIGCONT, on_flag_signal, 0);
}

void wake_on_resize_signal(UndoStack& undo) {
    struct sigaction current {};
    if (::sigaction(SIGWINCH, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0) return;
    if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN)
        curses_resize_handler.store(current.sa_handler);
    install(undo, SIGWINCH, on_resize_signal, 0);
    undo.push([] { curses_resize_handler.store(nullptr); });
}

int signal_wake_fd() { return wake_read.load(); }

void drain_signal_wakes() {
    const int fd = wake_read.load();
    if (fd < 0) return;
    char bytes[64];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
}

bool take_break_signal() {
    int n = break_presses.load();
    while (n > 0 && !break_presses.compare_exchange_weak(n, n - 1)) {
    }
    return n > 0;
}

bool break_signal_pending() { return break_presses.load() > 0; }
unsigned break_signals_so_far() { return breaks_noted.load(); }

void note_break_key() {
    break_presses.fetch_add(1);
    breaks_noted.fetch_add(1);
}

int termination_signal() { return terminating_signal.load(); }
bool hang_up_signalled() { return hung_up.load(); }
bool take_continue_signal() { return continued.exchange(false); }

void install_crash_handler(UndoStack& undo, std::string_view reset, const termios& saved) {
    crash_reset_length = std::min(reset.size(), sizeof crash_reset);
    std::memcpy(crash_reset, reset.data(), crash_reset_length);
    crash_termios = saved;

    stack_t own{};
    own.ss_sp = crash_stack;
    own.ss_size = sizeof crash_stack;
    stack_t previous{};
    if (::sigaltstack(&own, &previous) == 0) {
        undo.push([previous] { ::sigaltstack(&previous, nullptr); });
    }
    for (int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
        install(undo, signal_number, on_crash_signal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    }
}

}  // namespace morvelis::terminal
