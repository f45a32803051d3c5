// SPDX-License-Identifier: MIT
// How much of the model a terminal window shows: 80x24 windows play while row 25 is
// blank; anything smaller, or row 25 in use, shows the size notice (0 rows).
#include <gtest/gtest.h>

#include <functional>

#include "terminal/window_fit.hpp"

namespace morvelis::terminal {
namespace {

void put_on_last_row(Screen& model, std::uint8_t ch, std::uint8_t attribute, int column = 40) {
    model.cell(screen_rows, column) = Cell{ch, attribute};
}

TEST(WindowFit, RowsShownForWindowAndLastRow) {
    const std::function<void(Screen&)> nothing = [](Screen&) {};
    const struct {
        const char* what;
        int rows;
        int columns;
        std::function<void(Screen&)> change;
        int shown;
    } cases[] = {
        {"80x25", 25, 80, nothing, 25},
        {"80x25, text on row 25", 25, 80, [](Screen& m) { put_on_last_row(m, 'x', 0x07); }, 25},
        {"larger", 40, 120, [](Screen& m) { put_on_last_row(m, 'x', 0x07); }, 25},
        {"80x24, row 25 blank", 24, 80, nothing, 24},
        {"wider, 24 rows", 24, 132, nothing, 24},
        {"80x24, a letter in the last cell of row 25", 24, 80,
         [](Screen& m) { put_on_last_row(m, 'x', 0x07, screen_columns); }, 0},
        {"80x24, a letter in the first cell of row 25", 24, 80,
         [](Screen& m) { put_on_last_row(m, 'x', 0x07, 1); }, 0},
        {"80x24, an inverse blank on row 25", 24, 80, [](Screen& m) { put_on_last_row(m, ' ', 0x70); }, 0},
        {"80x24, bytes 0 and 255 on black", 24, 80,
         [](Screen& m) {
             put_on_last_row(m, 0x00, 0x07, 2);
             put_on_last_row(m, 0xFF, 0x07, 3);
         },
         24},
        {"80x24, a blank in yellow on black", 24, 80, [](Screen& m) { put_on_last_row(m, ' ', 0x0E); }, 24},
        {"80x24, the cursor shown on row 25", 24, 80,
         [](Screen& m) {
             m.move_cursor(screen_rows, 1);
             m.set_cursor_visible(true);
         },
         0},
        {"80x24, the cursor hidden on row 25", 24, 80, [](Screen& m) { m.move_cursor(screen_rows, 1); }, 24},
        {"80x24, text on row 24 only", 24, 80,
         [](Screen& m) {
             m.cell(24, 1).ch = 'x';
             m.cell(24, 1).attribute = 0x70;
         },
         24},
        {"79x25", 25, 79, nothing, 0},
        {"79x24", 24, 79, nothing, 0},
        {"80x23", 23, 80, nothing, 0},
        {"no window at all", 0, 0, nothing, 0},
    };
    for (const auto& c : cases) {
        Screen model;
        c.change(model);
        EXPECT_EQ(rows_shown(model, c.rows, c.columns), c.shown) << c.what;
    }
}

// What the size notice asks for: a window of 24 rows is enough while row 25 shows nothing.
TEST(WindowFit, RowsNeededFollowTheLastRow) {
    const std::function<void(Screen&)> nothing = [](Screen&) {};
    const struct {
        const char* what;
        std::function<void(Screen&)> change;
        int needed;
    } cases[] = {
        {"row 25 blank", nothing, 24},
        {"a blank in yellow on row 25", [](Screen& m) { put_on_last_row(m, ' ', 0x0E); }, 24},
        {"a letter on row 25", [](Screen& m) { put_on_last_row(m, 'x', 0x07); }, 25},
        {"an inverse blank on row 25", [](Screen& m) { put_on_last_row(m, ' ', 0x70); }, 25},
        {"the cursor shown on row 25",
         [](Screen& m) {
             m.move_cursor(screen_rows, 1);
             m.set_cursor_visible(true);
         },
         25},
    };
    for (const auto& c : cases) {
        Screen model;
        c.change(model);
        EXPECT_EQ(rows_needed(model), c.needed) << c.what;
    }
}

}  // namespace
}  // namespace morvelis::terminal
