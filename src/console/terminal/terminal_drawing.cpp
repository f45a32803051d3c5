// Drawing the model: the 80x25 cells at the top left of the terminal (rows 1 to 24 on a
// window of 24 rows while row 25 is blank), only the cells that changed since the last
// frame, the cursor where the model has it; a notice instead while the terminal is too
// small.
#include "console/terminal/terminal_platform.hpp"

#include <string>

#include "console/terminal/cp737.hpp"
#include "console/terminal/curses_wide.hpp"
#include "console/terminal/window_fit.hpp"

namespace morvelis::terminal {

void TerminalPlatform::present(const Screen& screen) {
    if (!session_open_) return;
    // Nothing changed since the last frame: the terminal shows it already. A resize or a
    // resume redraws on its own, from last_model_.
    if (last_model_ && last_model_->revision() == screen.revision()) return;
    last_model_ = screen;
    draw(*last_model_);
}

void TerminalPlatform::redraw_all() {
    if (!session_open_) return;
    drawn_valid_ = false;
    clearok(curscr, TRUE);  // the terminal may show anything after a resize or a resume
    if (last_model_) {
        draw(*last_model_);
    } else {
        wrefresh(stdscr);
    }
}

void TerminalPlatform::draw(const Screen& screen) {
    const int rows = getmaxy(stdscr);
    const int columns = getmaxx(stdscr);
    const int shown_rows = rows_shown(screen, rows, columns);
    if (shown_rows == 0) {
        show_size_notice(rows, columns);
        return;
    }
    notice_shown_ = false;
    if (!drawn_valid_) werase(stdscr);  // also blanks what lies beyond 80x25
    for (int row = 1; row <= shown_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            Cell& shown = drawn_[static_cast<std::size_t>((row - 1) * screen_columns + column - 1)];
            if (drawn_valid_ && shown == cell) continue;
            draw_cell(row, column, cell);
            shown = cell;
        }
    }
    drawn_valid_ = true;

    if (screen.cursor_visible()) {
        leaveok(stdscr, FALSE);
        wmove(stdscr, screen.cursor_row() - 1, screen.cursor_column() - 1);
        curs_set(1);
    } else {
        leaveok(stdscr, TRUE);
        curs_set(0);
    }
    wrefresh(stdscr);
}

void TerminalPlatform::draw_cell(int row, int column, const Cell& cell) {
    const CellStyle style = cell_style(cell.attribute, depth_);
    if (utf8_) {
        const wchar_t text[2] = {static_cast<wchar_t>(cp737_glyph(cell.ch)), L'\0'};
        cchar_t glyph{};
        setcchar(&glyph, text, static_cast<attr_t>(style.attributes), style.pair, nullptr);
        // The last cell of the terminal reports an error (the cursor cannot move on)
        // but is drawn all the same.
        mvwadd_wch(stdscr, row - 1, column - 1, &glyph);
        return;
    }
    const FallbackGlyph fallback = fallback_glyph(cell.ch);
    const chtype ch = fallback.acs != 0 ? NCURSES_ACS(fallback.acs)
                                        : static_cast<chtype>(static_cast<unsigned char>(fallback.ascii));
    mvwaddch(stdscr, row - 1, column - 1, ch | style.attributes | COLOR_PAIR(style.pair));
}

void TerminalPlatform::show_size_notice(int rows, int columns) {
    drawn_valid_ = false;
    notice_shown_ = true;
    werase(stdscr);
    const std::string lines[] = {
        "This terminal is " + std::to_string(columns) + "x" + std::to_string(rows) + ".",
        "morvelis needs 80x25:",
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
