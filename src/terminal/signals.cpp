// SPDX-License-Identifier: MIT
#include "terminal/signals.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "terminal/terminal_write.hpp"

namespace morvelis::terminal {
namespace {

// The only mutable globals of the program: written by the handlers, read by the waits.
// Lock-free atomics are safe to touch from a handler.
std::atomic<int> break_presses{0};
std::atomic<unsigned> breaks_noted{0};
std::atomic<int> terminating_signal{0};
std::atomic<bool> hung_up{false};
std::atomic<bool> continued{false};
std::atomic<bool> stop_asked{false};
// The wake-up pipe: each handler writes a byte, so a wait blocked in poll() wakes
// even when the signal came just before it started to block.
std::atomic<int> wake_read{-1};
std::atomic<int> wake_write{-1};
std::atomic<bool> resized{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// What the crash handler needs, prepared before it is armed.
char crash_reset[512];
std::size_t crash_reset_length = 0;
termios crash_termios{};
CrashScreenWriter crash_screen_writer = nullptr;
const void* crash_screen_context = nullptr;
std::atomic<bool> crash_restore_armed{false};
// Where the stack ends, as far as its limit lets it grow, and what to say when a crash
// is a fault just beyond it.
std::uintptr_t stack_top = 0;
std::uintptr_t stack_limit = 0;  // 0: no limit known
char stack_message[256];
std::size_t stack_message_length = 0;
// What to say when the stack could not grow within its limit because the address
// space (ulimit -v) was used up: a fault inside the stack's reach.
char address_space_message[256];
std::size_t address_space_message_length = 0;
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
        case SIGTSTP: stop_asked.store(true); break;
        default: {
            int none = 0;
            terminating_signal.compare_exchange_strong(none, signal_number);
            break;
        }
    }
    wake_waits();
}

extern "C" void on_resize_signal(int) {
    resized.store(true);
    wake_waits();
}

enum class StackFault { none, beyond_the_limit, within_the_limit };

// A fault up to a megabyte below the lowest address the stack may grow to (the gap the
// system keeps under it), or within the last 64 KB above it, is beyond the limit; one
// further up, where the stack may still grow, is within it.
StackFault stack_fault(const siginfo_t* info) {
    if (stack_limit == 0 || info == nullptr || info->si_code <= 0) return StackFault::none;  // sent by kill()
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address >= stack_top) return StackFault::none;
    const std::uintptr_t depth = stack_top - address;
    if (depth + 64 * 1024 >= stack_limit) {
        return depth <= stack_limit + 1024 * 1024 ? StackFault::beyond_the_limit : StackFault::none;
    }
    return StackFault::within_the_limit;
}

extern "C" void on_crash_signal(int signal_number, siginfo_t* info, void*) {
    // Only async-signal-safe calls here (write_all() is a loop of write()). A terminal
    // that the shell has taken back (the program was stopped) is not written to.
    if (crash_restore_armed.load() && owns_terminal()) {
        write_all(STDOUT_FILENO, std::string_view(crash_reset, crash_reset_length));
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &crash_termios);
        if (crash_screen_writer != nullptr) crash_screen_writer(crash_screen_context);
    }
    const pid_t errors_foreground = ::tcgetpgrp(STDERR_FILENO);
    if ((signal_number == SIGSEGV || signal_number == SIGBUS) &&
        (errors_foreground == -1 || errors_foreground == ::getpgrp())) {
        switch (stack_fault(info)) {
            case StackFault::beyond_the_limit:
                write_all(STDERR_FILENO, std::string_view(stack_message, stack_message_length));
                break;
            case StackFault::within_the_limit:
                write_all(STDERR_FILENO,
                          std::string_view(address_space_message, address_space_message_length));
                break;
            case StackFault::none: break;
        }
    }
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

void install(UndoStack& undo, int signal_number, void (*handler)(int), int flags,
             void (*full_handler)(int, siginfo_t*, void*) = nullptr) {
    struct sigaction action = {};
    if (full_handler != nullptr) {
        action.sa_sigaction = full_handler;
        flags |= SA_SIGINFO;
    } else {
        action.sa_handler = handler;
    }
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    struct sigaction previous = {};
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

bool open_wake_pipe(UndoStack& undo) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wake_read.store(ends[0]);
    wake_write.store(ends[1]);
    undo.push([] {
        ::close(wake_read.exchange(-1));
        ::close(wake_write.exchange(-1));
    });
    return true;
}

// A message naming `program_name` and a limit in KB into `message`; its length.
std::size_t limit_message(char (&message)[256], const char* format, std::string_view program_name,
                          rlim_t limit) {
    const int length = std::snprintf(message, sizeof message, format,
                                     static_cast<int>(std::min<std::size_t>(program_name.size(), 64)),
                                     program_name.data(), static_cast<unsigned long long>(limit / 1024));
    return length > 0 ? std::min(static_cast<std::size_t>(length), sizeof message - 1) : 0;
}

// The stack limit in bytes and the place near the top of the stack that the crash
// handler measures from, with its messages prepared.
void note_stack_limit(std::string_view program_name) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    // The frame's own address, not a local's: AddressSanitizer may keep locals on a stack
    // of its own (detect_stack_use_after_return, on by default in GCC 14's runtime).
    stack_top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    stack_limit = static_cast<std::uintptr_t>(limit.rlim_cur);
    stack_message_length = limit_message(
        stack_message, "%.*s: out of stack space (the stack limit, ulimit -s, is %llu KB)\n", program_name,
        limit.rlim_cur);
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        address_space_message_length = limit_message(
            address_space_message, "%.*s: out of memory (the address-space limit, ulimit -v, is %llu KB)\n",
            program_name, limit.rlim_cur);
    }
}

}  // namespace

bool install_signal_flags(UndoStack& undo) {
    if (!open_wake_pipe(undo)) return false;
    for (int signal_number : ending_signals())
        install(undo, signal_number, on_flag_signal, 0);  // no SA_RESTART
    install(undo, SIGCONT, on_flag_signal, 0);
    install(undo, SIGTSTP, on_flag_signal, 0);
    return true;
}

void wake_on_resize_signal(UndoStack& undo) { install(undo, SIGWINCH, on_resize_signal, 0); }

bool take_resize_signal() { return resized.exchange(false); }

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
bool take_stop_signal() { return stop_asked.exchange(false); }

bool stop_until_continued(int signal_number) {
    struct sigaction stop = {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction previous = {};
    if (::sigaction(signal_number, &stop, &previous) != 0) return false;
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigset_t mask{};
    ::sigprocmask(SIG_UNBLOCK, &only, &mask);
    continued.store(false);
    ::raise(signal_number);
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    ::sigaction(signal_number, &previous, nullptr);
    // SIGCONT's handler has run by the time the stopped process goes on.
    return continued.exchange(false);
}

bool owns_terminal() {
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == ::getpgrp();
}

void install_crash_handler(UndoStack& undo, std::string_view program_name) {
    note_stack_limit(program_name);
    stack_t own{};
    own.ss_sp = crash_stack;
    own.ss_size = sizeof crash_stack;
    stack_t previous{};
    if (::sigaltstack(&own, &previous) == 0) {
        undo.push([previous] { ::sigaltstack(&previous, nullptr); });
    }
    for (int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
        install(undo, signal_number, nullptr, SA_RESETHAND | SA_NODEFER | SA_ONSTACK, on_crash_signal);
    }
    undo.push(disarm_crash_restore);
}

void arm_crash_restore(std::string_view reset, const termios& saved, CrashScreenWriter last_screen,
                       const void* context) {
    crash_restore_armed.store(false);
    crash_reset_length = std::min(reset.size(), sizeof crash_reset);
    std::memcpy(crash_reset, reset.data(), crash_reset_length);
    crash_termios = saved;
    crash_screen_writer = last_screen;
    crash_screen_context = context;
    crash_restore_armed.store(true);
}

void disarm_crash_restore() { crash_restore_armed.store(false); }

}  // namespace morvelis::terminal
