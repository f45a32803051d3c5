// The program's ends unwind as this one exception, caught in main().
#pragma once

namespace morvelis {

enum class EndReason {
    stop_request,  // Ctrl+Break (Ctrl+C here) and the next key
    error_report,  // fail(code): the "Error ... at pgm-ctr:" line is on the screen
    terminated,    // SIGTERM, SIGQUIT
    hang_up,       // the terminal went away
};

struct ProgramEnd {
    EndReason reason;
    int exit_status;
};

}  // namespace morvelis
