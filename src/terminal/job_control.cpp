// SPDX-License-Identifier: MIT
// The game under a shell's job control. Ctrl+Z only sets a flag; at its next wait the
// program gives the terminal back as the shell keeps it, stops, and once continued in
// the foreground takes it back and draws the screen from the model: one repaint, the
// game's own. A program that is not in the terminal's foreground process group (started
// with &, continued with bg) touches nothing of the terminal, since the system would
// stop it again at the first write; it stops until the shell hands the terminal over,
// and a signal that ends it meanwhile ends it there.
#include <csignal>

#include <termios.h>
#include <unistd.h>

#include "console/program_end.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal_platform.hpp"
#include "terminal/terminal_write.hpp"

namespace morvelis::terminal {

void TerminalPlatform::act_on_job_control() {
    if (!session_open_) return;
    if (take_stop_signal()) {
        stop_for_the_shell();
    } else if (take_continue_signal()) {
        // Continued after a stop that was none of ours (SIGSTOP): the shell may have
        // set its own modes and written on the screen meanwhile.
        take_terminal_back();
    }
}

void TerminalPlatform::stop_for_the_shell() {
    give_terminal_back(true);
    // Not stopped (a process group without a shell) is as good as continued at once.
    stop_until_continued(SIGTSTP);
    take_continue_signal();
    take_terminal_back();
}

void TerminalPlatform::wait_for_foreground() {
    for (;;) {
        check_for_end();
        if (owns_terminal()) return;
        // Stopped as a background program that writes is stopped. Not stopped: no shell
        // is left that could bring it to the foreground.
        if (!stop_until_continued(SIGTTOU)) throw ProgramEnd{EndReason::hang_up};
    }
}

void TerminalPlatform::take_terminal_back() {
    wait_for_foreground();
    if (terminal_ours_) {
        // Continued without having given the terminal back (SIGSTOP): the game's modes
        // back on, whatever the shell set meanwhile.
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &game_modes_);
    } else {
        // The modes the shell keeps now are the ones to leave at the end.
        ::tcgetattr(STDIN_FILENO, &shell_modes_);
        set_game_modes();
        terminal_ours_ = true;
        arm_crash_restore_here();
    }
    cursor_on_.reset();  // the shell may have shown or hidden it
    write_all(STDOUT_FILENO, enter_screen_);
    read_window_size();
    redraw_all();
}

}  // namespace morvelis::terminal
