// SPDX-License-Identifier: MIT
// Drawing the model: the 80x25 cells at the top left of the terminal (rows 1 to 24 on a
// window of 24 rows while row 25 is blank), only the cells that changed since the last
// frame, the cursor where the model has it; a notice instead while the terminal is too
// small. The frame writer writes the cells; curses keeps the modes, the keys and the
// notice. On a slow line an animation skips the frames the line cannot carry in time
// (line_pace.hpp).
#include "terminal/terminal_platform.hpp"

#include <cerrno>
#include <string>

#include <termios.h>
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
    // On a slow line the frame waits for the wait that follows: a pause draws it if the
    // line carries it in time (sleep_until()), a wait for keys always.
    if (writer_->shows_frame() && line_pace().slow(driver_queue_of(STDOUT_FILENO))) {
        frame_pending_ = true;
        return;
    }
    draw(*last_model_);
    finish_start();
}

void TerminalPlatform::draw_pending_frame_by(MonoTime deadline) {
    if (!frame_pending_ || !last_model_ || !session_open_) return;
    const int rows = getmaxy(stdscr);
    const int columns = getmaxx(stdscr);
    const int shown_rows = rows_shown(*last_model_, rows, columns);
    const std::optional<std::size_t> bytes = shown_rows == 0 ? std::nullopt
                                                             : writer_->frame_size(*last_model_, shown_rows,
                                                                                   rows, columns);
    if (!bytes || line_pace().carries_in_time(now(), driver_queue_of(STDOUT_FILENO), *bytes, deadline))
        draw_pending_frame();
}

void TerminalPlatform::draw_pending_frame() {
    if (!frame_pending_ || !last_model_ || !session_open_) return;
    draw(*last_model_);
    finish_start();
}

void TerminalPlatform::present_and_wait_until_shown(const Screen& screen) {
    present(screen);
    draw_pending_frame();
    if (!session_open_ || !terminal_ours_) return;
    // A serial line's driver holds the bytes until they are sent; a slow line behind a
    // pseudo-terminal is waited for by its pace.
    while (::tcdrain(STDOUT_FILENO) != 0 && errno == EINTR) check_for_end();
    sleep_until(line_pace().sent_at(now(), driver_queue_of(STDOUT_FILENO)));
}

const LinePace& TerminalPlatform::line_pace() {
    if (!line_pace_) line_pace_ = line_pace_of(STDOUT_FILENO);
    return *line_pace_;
}

void TerminalPlatform::redraw_all() {
    if (!session_open_) return;
    writer_->forget();
    line_pace_.reset();  // the line may have been set to another speed meanwhile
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
    frame_pending_ = false;
    const std::string bytes = writer_->frame(screen, shown_rows, rows, columns);
    write_all(STDOUT_FILENO, bytes);
    line_pace();
    line_pace_->wrote(bytes.size(), now());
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
