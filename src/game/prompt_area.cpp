// SPDX-License-Identifier: MIT
// The questions under the board and the board cells. Every question is answered in the
// prompt area and leaves it blank, so the next one finds it empty.
#include "game/prompt_area.hpp"

#include "console/numbers.hpp"

namespace morvelis {

namespace {

constexpr int prompt_width = 79;  // 79 blanks from column 1 never wrap

void print_line(Console& console, std::string_view text) {
    console.print_text(text);
    console.end_line();
}

}  // namespace

std::string read_choice_key(Console& console) {
    for (;;) {
        std::string key = console.poll_key();
        if (key.empty()) {
            console.block_until_key();
            continue;
        }
        // An extended key begins with byte 0, so it sorts before "1" and is refused.
        if (compare_text(key, "1") < 0 || compare_text(key, "3") > 0) {
            console.beep();
            continue;
        }
        return key;
    }
}

void clear_prompt_area(Console& console) {
    console.locate(prompt_first_row, 1);
    for (int row = 0; row < prompt_rows; ++row) {
        print_line(console, spaces(prompt_width));
    }
    // Column 80 holds nothing of the game's, but a long typed answer wraps there; one
    // blank written into it moves the cursor on to the next row without a scroll.
    for (int row = prompt_first_row; row < prompt_first_row + prompt_rows; ++row) {
        console.locate(row, screen_columns);
        console.print_text(" ");
    }
}

void print_prompt_lines(Console& console, std::span<const std::string_view> lines) {
    console.locate(prompt_first_row, 1);
    for (const std::string_view line : lines) {
        print_line(console, line);
    }
}

void print_prompt_line(Console& console, std::string_view line) { print_prompt_lines(console, {&line, 1}); }

int ask_one_or_two(Console& console, std::span<const std::string_view> lines, PromptClearing clearing) {
    for (;;) {
        print_prompt_lines(console, lines);
        const std::string key = read_choice_key(console);
        if (clearing == PromptClearing::after_every_key) {
            clear_prompt_area(console);
        }
        if (key == "3") {
            console.beep();
            continue;
        }
        if (clearing == PromptClearing::after_answer) {
            clear_prompt_area(console);
        }
        return key == "1" ? 1 : 2;
    }
}

std::int16_t ask_number_in_range(Console& console, int lowest, int highest,
                                 const std::function<std::string()>& ask) {
    return *ask_number_in_range_or_leave(console, lowest, highest,
                                         [&ask] { return std::optional<std::string>(ask()); });
}

std::optional<std::int16_t> ask_number_in_range_or_leave(
    Console& console, int lowest, int highest, const std::function<std::optional<std::string>()>& ask) {
    for (;;) {
        const std::optional<std::string> line = ask();
        clear_prompt_area(console);
        if (!line) {
            return std::nullopt;
        }
        const std::int16_t value = to_integer(number_value(*line));
        if (value >= lowest && value <= highest) {
            return value;
        }
        console.beep();
    }
}

void draw_board_number(Console& console, int slot, std::int16_t v) {
    console.locate(slot + 1, board_column);
    console.set_colour(0, 7);
    console.print_text(format_field("##", v));
    console.end_line();
    console.set_colour(7, 0);
}

}  // namespace morvelis
