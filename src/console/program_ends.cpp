// SPDX-License-Identifier: MIT
// The orderly end and the error report. Both unwind to main() as ProgramEnd, so the
// terminal is restored on the way out.
#include "console/console.hpp"

namespace morvelis {

void Console::end_program(EndReason reason) {
    wait_for_tones();
    screen_.set_cursor_visible(cursor_visible_at_start_);
    platform_.present(screen_);
    throw ProgramEnd{reason};
}

void Console::fail(int code, SourceLocation where) {
    wait_for_tones();
    screen_.set_attribute(normal_attribute);
    end_line();
    // The location is the source line of the failing call. No stop check here: a
    // pending break must not swallow the report.
    write_text("Error" + number_text(code) + " at pgm-ctr:" + number_text(where.line()));
    end_program(EndReason::error_report);
}

}  // namespace morvelis
