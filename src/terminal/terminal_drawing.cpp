// SPDX-License-Identifier: MIT
// Drawing the model: the 80x25 cells at the top left of the terminal (rows 1 to 24 on a
// window of 24 rows while row 25 is blank), only the cells that changed since the last
// frame, the cursor where the model has it; a notice instead while the terminal is too
// small, written in the terminal's own pen. On a slow line an animation skips the
// frames the line cannot carry in time (line_pace.hpp).
#include "terminal/terminal_platform.hpp"

#include <algorithm>
#include <cerrno>
#include <string>

#include <termios.h>
#include <unistd.h>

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
    const int shown_rows = rows_shown(*last_model_, rows_, columns_);
    const std::optional<std::size_t> bytes = shown_rows == 0 ? std::nullopt
                                                             : writer_->frame_size(*last_model_, shown_rows,
                                                                                   rows_, columns_);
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
    if (last_model_) draw(*last_model_);
    finish_start();
}

void TerminalPlatform::draw(const Screen& screen) {
    const int shown_rows = rows_shown(screen, rows_, columns_);
    if (shown_rows == 0) {
        show_size_notice(rows_needed(screen));
        return;
    }
    notice_shown_ = false;
    frame_pending_ = false;
    std::string out = writer_->frame(screen, shown_rows, rows_, columns_);
    out += cursor_shown(screen.cursor_visible());
    write_all(STDOUT_FILENO, out);
    line_pace();
    line_pace_->wrote(out.size(), now());
}

void TerminalPlatform::show_size_notice(int rows_wanted) {
    notice_shown_ = true;
    // From the terminal's normal pen and a cleared screen, so nothing of the game stays
    // beside it; the frame writer draws everything again once the window is large
    // enough.
    std::string out = writer_->release();
    out += writer_->capabilities().clear_screen;
    out += cursor_shown(false);
    std::string name;
    for (const char c : program_name_) name += c >= 0x20 && c < 0x7F ? c : '?';
    const std::string lines[] = {
        "This terminal is " + std::to_string(columns_) + "x" + std::to_string(rows_) + ".",
        name + " needs " + std::to_string(screen_columns) + "x" + std::to_string(rows_wanted) + ":",
        "please enlarge it.",
    };
    const auto& move_to = writer_->capabilities().move_to;
    for (int row = 0; row < 3 && row < rows_; ++row) {
        out += move_to(row, 0);
        // The last cell of the last row is left alone: writing it scrolls some terminals.
        const int room = row == rows_ - 1 ? columns_ - 1 : columns_;
        out += lines[row].substr(0, static_cast<std::size_t>(std::max(room, 0)));
    }
    writer_->forget();
    write_all(STDOUT_FILENO, out);
}

}  // namespace morvelis::terminal
