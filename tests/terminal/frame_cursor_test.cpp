// SPDX-License-Identifier: MIT
// Where the frame writer leaves the terminal's cursor: after each frame of a table of
// cases, on the real descriptions, the cursor stands where the model shows it and the
// terminal shows the model. The cases are those where the writer's idea of the cursor
// can go wrong: a row written up to the last column (the cursor then waits to wrap,
// so only an absolute move is safe), the last cell of the last row, a change of pen
// on the way, and a window resized wider and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptions.hpp"
#include "support/screen_assertions.hpp"
#include "terminal/frame_writer.hpp"
#include "tiny_terminal.hpp"

namespace morvelis::terminal {
namespace {

struct Window {
    int rows = screen_rows;
    int columns = screen_columns;
};

struct Frame {
    Window window;
    // Cells written since the frame before: text at a row and column, in an attribute.
    struct Text {
        int row, column;
        std::string text;
        std::uint8_t attribute = normal_attribute;
    };
    std::vector<Text> texts;
    int cursor_row, cursor_column;  // shown there
    bool cursor_shown = true;
};

struct CursorCase {
    const char* name;
    std::vector<Frame> frames;
};

void PrintTo(const CursorCase& cursor_case, std::ostream* out) { *out << cursor_case.name; }

const Window wide{30, 100};

const CursorCase cursor_cases[] = {
    {"EndsAtColumn80",
     {{{}, {{5, 78, "abc"}}, 5, 77},
      // Hidden, then written beside: the cursor is moved there for the cell.
      {{}, {{5, 77, "x"}, {7, 78, "def"}}, 7, 77, false},
      {{}, {{7, 76, "y"}}, 7, 80}}},
    {"AtRow25",
     {{{}, {{25, 79, "ab"}}, 25, 77},
      {{}, {{25, 1, "c"}, {24, 80, "d"}}, 25, 2},
      {{}, {{24, 70, "e"}}, 24, 71}}},
    {"AfterAPenChange",
     {{{}, {{3, 75, "  P ", blinking_attribute}, {3, 79, "5 ", inverse_attribute}}, 3, 76},
      {{}, {{3, 75, "x"}, {3, 80, "z", blinking_attribute}}, 3, 78},
      {{}, {{2, 80, "w", inverse_attribute}}, 2, 79}}},
    {"AfterAResize",
     {{{}, {{10, 71, "0123456789"}}, 10, 80},
      // Column 80 is no longer the terminal's last: the cursor moves on from it.
      {wide, {{10, 75, "ABCDEF"}}, 10, 79},
      {wide, {{12, 80, "g"}}, 12, 78},
      {{}, {{12, 79, "hi"}}, 12, 75},
      // A window of 24 rows shows rows 1 to 24; the cursor of row 25 stays on the last.
      {{24, 80}, {{24, 79, "jk"}}, 25, 3}}},
};

class FrameCursor : public ::testing::TestWithParam<std::tuple<const char*, CursorCase>> {};

TEST_P(FrameCursor, StandsWhereTheModelShowsItAfterEveryFrame) {
    const auto& [term, cursor_case] = GetParam();
    const TerminalCapabilities caps = described_terminal(term);
    FrameWriter writer(caps, true);
    Screen screen;
    Window window;
    TinyTerminal terminal(caps.erases_with_background);
    for (std::size_t i = 0; i < cursor_case.frames.size(); ++i) {
        const Frame& frame = cursor_case.frames[i];
        if (frame.window.rows != window.rows || frame.window.columns != window.columns) {
            // A resize: the window shows anything, and is redrawn whole.
            window = frame.window;
            terminal = TinyTerminal(caps.erases_with_background, window.rows, window.columns);
            writer.forget();
        }
        for (const Frame::Text& text : frame.texts) {
            for (std::size_t k = 0; k < text.text.size(); ++k) {
                screen.cell(text.row, text.column + static_cast<int>(k)) = Cell{
                    static_cast<std::uint8_t>(text.text[k]), text.attribute};
            }
        }
        screen.move_cursor(frame.cursor_row, frame.cursor_column);
        screen.set_cursor_visible(frame.cursor_shown);
        const int rows = std::min(window.rows, screen_rows);
        terminal.feed(writer.frame(screen, rows, window.rows, window.columns));
        expect_terminal_shows(terminal, screen, caps.depth, i, rows);
        if (frame.cursor_shown) {
            EXPECT_EQ(terminal.cursor_row() + 1, std::min(frame.cursor_row, window.rows)) << "frame " << i;
            EXPECT_EQ(terminal.cursor_column() + 1, frame.cursor_column) << "frame " << i;
            EXPECT_FALSE(terminal.wrap_pending()) << "frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameCursor,
                         ::testing::Combine(::testing::ValuesIn(described_terminals),
                                            ::testing::ValuesIn(cursor_cases)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) + "_" +
                                    test_name_of(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace morvelis::terminal
