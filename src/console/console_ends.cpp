// SPDX-License-Identifier: MIT
// The ends of the console's run: the orderly end and the error report, which both
// unwind to main() as ProgramEnd, so the terminal is restored on the way out, and the
// replacement of this process by another program.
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

HandOverFailure Console::replace_process(const std::string& file_name) {
    // The screen stays as it is for the companion program; bring the display up to
    // date with it first.
    bring_display_up_to_date();
    return platform_.replace_process(file_name);
}

}  // namespace morvelis
