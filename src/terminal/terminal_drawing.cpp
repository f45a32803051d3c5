// SPDX-License-Identifier: MIT
// Drawing the model: the 80x25 cells at the top left of the terminal (rows 1 to 24 on a
// window of 24 rows while row 25 is blank), only the cells that changed since the last
// frame, the cursor where the model has it; a notice instead while the terminal is too
// small. The frame writer writes the cells; curses keeps the modes, the keys and the
// notice.
#include "terminal/terminal_platform.hpp"

#include <string>

#include <unistd.h>

#include "terminal/curses_wide.hpp"
#include "terminal/terminal_write.hpp"
#include "terminal/window_fit.hpp"

namespace morvelis::terminal {

void TerminalPlatform::present(const Screen& screen) {
    if (!session_open_) return;
    // Nothing changed since the last frame: the terminal shows it already. A resize or a
    // resume redraws on its own, from last_model_.
    if (last_model_ && last_model_->revision() == screen.revision()) return;
    last_model_ = screen;
    draw(*last_model_);
    finish_start();
}

void TerminalPlatform::redraw_all() {
    if (!session_open_) return;
    writer_->forget();
    // Curses has resized its own windows and would paint them, blank, at the next
    // read of a key: it is told they are up to date.
    wnoutrefresh(stdscr);
    if (last_model_) draw(*last_model_);
    finish_start();
}

void TerminalPlatform::hand_terminal_to_curses() {
    if (writer_) write_all(STDOUT_FILENO, writer_->release());
}

void TerminalPlatform::draw(const Screen& screen) {
    const int rows = getmaxy(stdscr);
    const int columns = getmaxx(stdscr);
    const int shown_rows = rows_shown(screen, rows, columns);
    if (shown_rows == 0) {
        show_size_notice(rows, columns, rows_needed(screen));
        return;
    }
    notice_shown_ = false;
    write_all(STDOUT_FILENO, writer_->frame(screen, shown_rows, rows, columns));
    curs_set(screen.cursor_visible() ? 1 : 0);
}

void TerminalPlatform::show_size_notice(int rows, int columns, int rows_wanted) {
    hand_terminal_to_curses();
    notice_shown_ = true;
    clearok(curscr, TRUE);  // curses does not know what the frame writer left there
    if (!colours_started_) {
        // Started here rather than with curses: they add a third to its first refresh,
        // and most games show no notice. It is drawn in curses' colour pair 0, white on
        // black.
        if (has_colors()) start_color();
        colours_started_ = true;
    }
    werase(stdscr);
    const std::string lines[] = {
        "This terminal is " + std::to_string(columns) + "x" + std::to_string(rows) + ".",
        program_name_ + " needs " + std::to_string(screen_columns) + "x" + std::to_string(rows_wanted) + ":",
        "please enlarge it.",
    };
    int row = 0;
    for (const std::string& line : lines) {
        if (row >= rows) break;
        mvwaddnstr(stdscr, row++, 0, line.c_str(), columns);
    }
    leaveok(stdscr, TRUE);
    curs_set(0);
    wrefresh(stdscr);
}

}  // namespace morvelis::terminal
