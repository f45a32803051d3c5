// SPDX-License-Identifier: MIT
// The program's ends unwind as this one exception, caught in main().
#pragma once

#include <csignal>

namespace morvelis {

enum class EndReason {
    stop_request,  // Ctrl+Break (Ctrl+C here) and the next key
    error_report,  // fail(code): the "Error ... at pgm-ctr:" line is on the screen
    terminated,    // SIGTERM, SIGQUIT
    hang_up,       // the terminal went away
};

struct ProgramEnd {
    EndReason reason;
    int signal_number = SIGTERM;  // of `terminated`: the signal that ended the program

    // The one place that decides the exit status returned to the shell: 0 after the stop
    // request (the player's way out), 1 after an error report, and the shell's convention
    // of 128 + signal number when a signal ended the program or the terminal went away.
    constexpr int exit_status() const {
        switch (reason) {
            case EndReason::stop_request: return 0;
            case EndReason::error_report: return 1;
            case EndReason::terminated: return 128 + signal_number;
            case EndReason::hang_up: return 128 + SIGHUP;
        }
        return 1;
    }
};

}  // namespace morvelis
