// SPDX-License-Identifier: MIT
// The asynchronous side of the terminal: signal handlers that only set flags and wake
// the waits of the platform through a pipe, and the crash handler that gives the
// terminal back.
#pragma once

#include <string_view>

#include <termios.h>

#include "terminal/undo_stack.hpp"

namespace morvelis::terminal {

// SIGINT (the break key), SIGTSTP (Ctrl+Z), SIGCONT and every signal whose default
// action ends the process (SIGTERM, SIGQUIT, SIGHUP, SIGUSR1, SIGPIPE, SIGALRM, the
// real-time signals and the rest) set flags and write a byte to the wake-up pipe; the
// previous handlers come back through `undo`. Installed without SA_RESTART, so a wait
// in poll() returns at once. False, with errno set, when the wake-up pipe cannot be
// opened (no file descriptors left): nothing is installed then.
bool install_signal_flags(UndoStack& undo);

// SIGWINCH sets a flag and wakes the waits; the previous handler comes back through
// `undo`.
void wake_on_resize_signal(UndoStack& undo);
bool take_resize_signal();  // true once after the window changed size

// The read end of the wake-up pipe, for the poll() of the waits, and its emptying
// once a wait has woken.
int signal_wake_fd();
void drain_signal_wakes();

bool take_break_signal();  // true once per Ctrl+C
bool break_signal_pending();
// Every break noted since the start, taken or not: a wait ends when this grows.
unsigned break_signals_so_far();
// Byte 3 typed on a terminal that raises no SIGINT for it counts as a Ctrl+C.
void note_break_key();

int termination_signal();  // the first signal that ends the program, else 0
bool hang_up_signalled();
bool take_continue_signal();  // true once after the program was resumed (fg)
// True once after Ctrl+Z: the platform gives the terminal back, then stops the process.
bool take_stop_signal();

// Stops the process as `signal_number` (SIGTSTP, SIGTTOU) does by default, until it is
// continued. False when it was not stopped: the system ignores such a stop in a process
// group that no shell controls any more (an orphaned one).
bool stop_until_continued(int signal_number);

// The process may use the terminal on standard input: it is in the terminal's
// foreground process group, or the terminal is not its controlling one (no job control
// applies there). Async-signal-safe.
bool owns_terminal();

// SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP and SIGSYS die of the same
// signal, on a stack of their own so that a stack overflow is handled too; one that ran
// out of stack says so on standard error first, naming the limit and `program_name`,
// and so does one whose stack could not grow within that limit for want of address
// space (ulimit -v).
// Installed first, before anything that can fault.
void install_crash_handler(UndoStack& undo, std::string_view program_name);

// While the program has the terminal, a crash gives it back: it writes `reset`,
// restores `saved`, and calls `last_screen(context)`, which may only make
// async-signal-safe calls. `reset` is copied now, since the handler may not allocate.
using CrashScreenWriter = void (*)(const void* context);
void arm_crash_restore(std::string_view reset, const termios& saved, CrashScreenWriter last_screen,
                       const void* context);
// The terminal is the shell's again: a crash leaves it alone.
void disarm_crash_restore();

}  // namespace morvelis::terminal
