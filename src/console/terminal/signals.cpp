#include "console/terminal/signals.hpp"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace morvelis::terminal {
namespace {

// The only mutable globals of the program: written by the handlers, read by the waits.
// Lock-free atomics are safe to touch from a handler.
std::atomic<int> break_presses{0};
std::atomic<int> terminating_signal{0};
std::atomic<bool> hung_up{false};
std::atomic<bool> continued{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// What the crash handler needs, prepared before it is installed.
char crash_reset[512];
std::size_t crash_reset_length = 0;
termios crash_termios{};

extern "C" void on_flag_signal(int signal_number) {
    switch (signal_number) {
        case SIGINT: break_presses.fetch_add(1); break;
        case SIGTERM:
        case SIGQUIT: terminating_signal.store(signal_number); break;
        case SIGHUP: hung_up.store(true); break;
        case SIGCONT: continued.store(true); break;
        default: break;
    }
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

}  // namespace

void install_signal_flags(UndoStack& undo) {
    for (int signal_number : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGCONT}) {
        install(undo, signal_number, on_flag_signal, 0);  // no SA_RESTART
    }
}

bool take_break_signal() {
    int n = break_presses.load();
    while (n > 0 && !break_presses.compare_exchange_weak(n, n - 1)) {
    }
    return n > 0;
}

bool break_signal_pending() { return break_presses.load() > 0; }
int termination_signal() { return terminating_signal.load(); }
bool hang_up_signalled() { return hung_up.load(); }
bool take_continue_signal() { return continued.exchange(false); }

void install_crash_handler(UndoStack& undo, std::string_view reset, const termios& saved) {
    crash_reset_length = std::min(reset.size(), sizeof crash_reset);
    std::memcpy(crash_reset, reset.data(), crash_reset_length);
    crash_termios = saved;
    for (int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
        install(undo, signal_number, on_crash_signal, SA_RESETHAND | SA_NODEFER);
    }
}

}  // namespace morvelis::terminal
