// The asynchronous side of the terminal: signal handlers that only set flags, read by
// the waits of the platform, and the crash handler that gives the terminal back.
#pragma once

#include <string_view>

#include <termios.h>

#include "console/terminal/undo_stack.hpp"

namespace morvelis::terminal {

// SIGINT (the break key), SIGTERM, SIGQUIT, SIGHUP and SIGCONT set flags; the previous
// handlers come back through `undo`. Installed without SA_RESTART, so a wait in
// poll() returns at once.
void install_signal_flags(UndoStack& undo);

bool take_break_signal();  // true once per Ctrl+C
bool break_signal_pending();
int termination_signal();  // SIGTERM or SIGQUIT once received, else 0
bool hang_up_signalled();
bool take_continue_signal();  // true once after the program was resumed (fg)

// SIGSEGV, SIGABRT, SIGBUS and SIGFPE write `reset` to the terminal, restore `saved`
// and die of the same signal. `reset` is copied now, since the handler may not
// allocate.
void install_crash_handler(UndoStack& undo, std::string_view reset, const termios& saved);

}  // namespace morvelis::terminal
