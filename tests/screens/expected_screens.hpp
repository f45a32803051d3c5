// SPDX-License-Identifier: MIT
// The front screens as the player must see them, row by row as the terminal shows them
// (UTF-8, trailing blanks dropped), and a way to tell which of them a screen shows. The
// title and the help pages are golden files in tests/screens/golden/: the 25 rows of
// `tmux capture-pane -p` of the game in an 80x25 pane.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/screen.hpp"

namespace morvelis::testing {

// Rows 1 to 25 (index 0 is row 1) in UTF-8, trailing blanks dropped.
using ExpectedScreen = std::array<std::string, screen_rows>;

// Row r of the screen as the terminal draws it: each byte's code page 737 glyph in
// UTF-8, trailing blanks dropped.
std::string rendered_row(const Screen& screen, int r);

struct PlacedText {
    int row;
    int column;
    std::string text;
};

// A screen holding only these texts (ASCII); two texts that overlap are an error of the
// test.
ExpectedScreen screen_with(std::initializer_list<PlacedText> texts);

const ExpectedScreen& expected_title_screen();
const ExpectedScreen& expected_help_page(int page);
// The start menu waiting for its answer, nothing typed yet.
const ExpectedScreen& expected_start_menu();

inline const std::string companion_prompt =
    "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ";

// The rows of the screen that differ from the expected ones, with both versions;
// empty when the screen matches.
std::string differences(const Screen& screen, const ExpectedScreen& expected);

// "title", "page 1" to "page 4", "start menu" (whatever has been typed on its answer
// row), "setup" (the first question of a match on an otherwise empty screen), or
// "unknown".
std::string front_screen_name(const Screen& screen);

}  // namespace morvelis::testing
