// SPDX-License-Identifier: MIT
// The menu has two columns: the three choices every position offers on the left, with
// their keys 1 to 3 as they always were, and on the right the moves of a line over the
// help, which every screen offers too.
#include "companion/analyser_menu.hpp"

#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr int menu_row = prompt_first_row;
constexpr int line_column = 52;  // three blanks after the longest choice on the left

}  // namespace

std::string read_menu_key(Console& console, std::string_view keys) {
    for (;;) {
        std::string key = console.poll_key();
        if (key.empty()) {
            console.block_until_key();
            continue;
        }
        // An extended key is two bytes and matches no key of the menu.
        if (key.size() != 1 || keys.find(key.front()) == std::string_view::npos) {
            console.beep();
            continue;
        }
        return key;
    }
}

AnalyserChoice ask_analyser_choice(Console& console, MenuOffers offers) {
    console.locate(menu_row + 2, line_column);
    console.print_text("Gia boHueia,     patHste 6");
    console.locate(menu_row, 1);
    console.print_text("Gia Allh uEsh,                         patHste 1");
    console.end_line();
    console.print_text("Gia thn Idia uEsh sthn Allh parallagH, patHste 2");
    console.end_line();
    console.print_text("Gia allagH enOs ariumoY,               patHste 3");
    console.end_line();
    std::string keys = "1236";
    if (offers.play_move) {
        console.locate(menu_row, line_column);
        console.print_text("Gia kInhsh,      patHste 4");
        keys += '4';
    }
    if (offers.step_back) {
        console.locate(menu_row + 1, line_column);
        console.print_text("Gia kInhsh pIsv, patHste 5");
        keys += '5';
    }
    const std::string key = read_menu_key(console, keys);
    clear_prompt_area(console);
    switch (key.front()) {
        case '1': return AnalyserChoice::new_position;
        case '2': return AnalyserChoice::other_variant;
        case '3': return AnalyserChoice::change_number;
        case '4': return AnalyserChoice::play_move;
        case '5': return AnalyserChoice::step_back;
        default: return AnalyserChoice::help;
    }
}

}  // namespace morvelis
