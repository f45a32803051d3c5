// SPDX-License-Identifier: MIT
// The two questions of the player's turn: which number to replace (or the analysis, or
// a new game), and the value that replaces it. Every refused answer is one beep and the
// question printed afresh.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/analysis.hpp"
#include "engine/player_turn.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr std::string_view move_question = "DVste ton ariumO poy uElete na antikatastHsete";
constexpr std::string_view analysis_offer = "An uElete    anAlysh   dVste A";
constexpr std::string_view new_game_offer = "An uElete nEo paixnIdi dVste \x8C";
constexpr int answer_column = 48;  // one blank after the question

constexpr std::string_view replacement_question = "DVste ton ariumO, o opoIos antikauistA ton";
constexpr std::string_view replacement_question_end = "kai poy prEpei na eInai";
constexpr std::string_view replacement_range = "apO 0 mExri kai";

// Latin a and A, Greek alpha and Alpha in code page 737.
constexpr std::array<std::string_view, 4> analysis_letters = {"a", "A", "\x98", "\x80"};
// Latin n and N, Greek nu and Nu.
constexpr std::array<std::string_view, 4> new_game_letters = {"n", "N", "\xA4", "\x8C"};

bool is_one_of(std::string_view reply, const std::array<std::string_view, 4>& letters) {
    return std::find(letters.begin(), letters.end(), reply) != letters.end();
}

std::int16_t typed_number(std::string_view reply) { return to_integer(number_value(reply)); }

}  // namespace

void show_move_question(Console& console, bool offer_analysis, bool offer_new_game) {
    console.locate(prompt_first_row, 1);
    console.print_text(move_question);
    console.end_line();
    if (offer_analysis) {
        console.print_text(analysis_offer);
        console.end_line();
    }
    if (offer_new_game) {
        console.print_text(new_game_offer);
        console.end_line();
    }
    console.locate(prompt_first_row, answer_column);
}

std::string read_move_answer(Console& console, bool offer_analysis, bool offer_new_game) {
    show_move_question(console, offer_analysis, offer_new_game);
    std::string reply = console.read_line("");
    clear_prompt_area(console);
    return reply;
}

// Only values a slot can hold match, so a number that saturated the 16-bit conversion
// is never found.
int first_slot_holding(const GameState& state, std::int16_t value) {
    for (int slot = 1; slot <= state.number_count; ++slot) {
        if (state.current_value[slot] == value) {
            return slot;
        }
    }
    return 0;
}

std::optional<NamedNumber> named_number(const GameState& state, std::string_view reply) {
    const std::int16_t value = typed_number(reply);
    const int slot = value > 0 ? first_slot_holding(state, value) : 0;
    if (slot == 0) {
        return std::nullopt;
    }
    return NamedNumber{slot, value};
}

std::optional<NamedNumber> ask_player_move(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    for (;;) {
        const std::string reply = read_move_answer(console, state.analysis_available, true);
        if (is_one_of(reply, new_game_letters)) {
            return std::nullopt;
        }
        if (is_one_of(reply, analysis_letters)) {
            if (!state.analysis_available) {
                console.beep();
            } else {
                show_analysis(context);
            }
            continue;
        }
        if (const std::optional<NamedNumber> named = named_number(state, reply)) {
            return named;
        }
        console.beep();
    }
}

std::int16_t ask_new_value(Console& console, std::int16_t old_value) {
    if (old_value == 1) {
        return 0;
    }
    return ask_replacement_value(console, old_value, static_cast<std::int16_t>(old_value - 1));
}

void show_replacement_question(Console& console, std::int16_t old_value, std::int16_t largest) {
    print_prompt_line(console, std::string(replacement_question) + number_text(old_value) +
                                   std::string(replacement_question_end));
    console.print_text(std::string(replacement_range) + number_text(largest));
}

std::int16_t ask_replacement_value(Console& console, std::int16_t old_value, std::int16_t largest) {
    return ask_number_in_range(console, 0, largest, [&console, old_value, largest] {
        show_replacement_question(console, old_value, largest);
        return console.read_line("");
    });
}

}  // namespace morvelis
