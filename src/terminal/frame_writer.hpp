// SPDX-License-Identifier: MIT
// Turning the screen model into terminal output, a frame at a time: only the cells that
// changed since the last frame, in the order and by the cursor path that cost the
// fewest bytes (frame_writer.cpp says how they are counted). Curses would return to
// its normal pen at the end of every refresh and, lacking a capability to end
// blinking, reset and repeat both colours for each blinking run; written here, a step
// of either slide stays well within what a 9600-baud line carries in a tick. Pure: the
// terminal's strings come in, bytes go out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "terminal/cell_looks.hpp"
#include "terminal/colours.hpp"
#include "terminal/cursor_moves.hpp"
#include "terminal/frame_diff.hpp"
#include "terminal/frame_order.hpp"
#include "terminal/pen_change.hpp"
#include "terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

class FrameWriter {
public:
    FrameWriter(TerminalCapabilities capabilities, bool utf8, RunOrder order = RunOrder::searched);
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // The bytes that bring the terminal from what it shows to the first `rows` rows of
    // `screen`, with the cursor where the model has it when it is visible. The
    // terminal's size tells where its last cell is.
    std::string frame(const Screen& screen, int rows, int terminal_rows, int terminal_columns);
    // How many bytes frame() would write now, nothing written; nullopt when it would
    // start over, clearing the terminal.
    std::optional<std::size_t> frame_size(const Screen& screen, int rows, int terminal_rows,
                                          int terminal_columns);

    // Something else has written to the terminal (curses, the shell while the game was
    // stopped): nothing it shows, neither its pen nor its cursor, is known any more,
    // and the next frame clears it and draws every cell.
    void forget();

    // Before something else writes to the terminal: the bytes that put its pen back to
    // the terminal's normal, outside the line-drawing set, and its cursor home, the
    // state curses takes for granted there; then the terminal is forgotten.
    std::string release();

    // A frame is on the terminal, and nothing has written over it since.
    bool shows_frame() const { return valid_; }

    const TerminalCapabilities& capabilities() const { return caps_; }

private:
    void start_over(std::string& out);
    FrameStart start_of(const Screen& screen, const FrameRuns& runs, int terminal_rows,
                        int terminal_columns) const;
    // The runs in `styles` (the frame's own, some perhaps reversed), then the cursor
    // where the frame leaves it; what the terminal shows is noted in `shown` unless it
    // is nullptr (a trial).
    void write_runs(std::string& out, const Screen& screen, const FrameRuns& runs,
                    const std::vector<Style>& styles, const FrameStart& start, ShownCells* shown);
    // The frame's styles, each in the pen of the two that show it that makes the frame
    // the shortest.
    std::vector<Style> cheapest_pens(const Screen& screen, const FrameRuns& runs, const FrameStart& start);

    TerminalCapabilities caps_;
    RunOrder order_;
    CellLooks looks_;
    CursorMoves moves_;
    Style normal_;
    ShownCells shown_;
    bool valid_ = false;
    std::optional<Style> style_;   // the terminal's pen; nullopt when not known
    std::optional<Place> cursor_;  // the terminal's cursor; nullopt when not known
};

}  // namespace morvelis::terminal
