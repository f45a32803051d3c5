// SPDX-License-Identifier: MIT
// The one place where a run of the program ends: every ProgramEnd and every internal
// error is caught here and becomes the exit status.
#include "console/program_end.hpp"

namespace morvelis {

int run_to_end(const std::function<void()>& body, RunEnds& ends) {
    try {
        body();
        ends.finished();
        return 0;
    } catch (const ProgramEnd& end) {
        ends.ended(end);
        return end.exit_status();
    } catch (const std::exception& error) {
        ends.failed(error);
        return exit_internal_error;
    }
}

}  // namespace morvelis
