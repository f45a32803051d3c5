// SPDX-License-Identifier: MIT
// The program's ends unwind as this one exception, caught where a Platform runs the
// program (run_to_end), which turns every end into the exit status.
#pragma once

#include <csignal>
#include <exception>
#include <functional>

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

// The exit status after an internal error, an exception that is no end of the program:
// the shells' EX_SOFTWARE.
inline constexpr int exit_internal_error = 70;

// What a Platform does at each end of a run (run_to_end), to give back its screen.
class RunEnds {
public:
    virtual void finished() = 0;                           // the program's body returned
    virtual void ended(const ProgramEnd& end) = 0;         // one of the program's ends
    virtual void failed(const std::exception& error) = 0;  // an internal error

protected:
    ~RunEnds() = default;
};

// Runs `body`, tells `ends` how it ended, and returns the exit status: 0 when it returns,
// the end's own status, or exit_internal_error. Other exceptions pass through.
int run_to_end(const std::function<void()>& body, RunEnds& ends);

}  // namespace morvelis
