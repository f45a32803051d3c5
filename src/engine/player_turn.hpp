// SPDX-License-Identifier: MIT
// The player's turn: the move question, the analysis on request, the slide of the
// player's marker, the replacement question and the move applied. The code:
// player_questions.cpp (the questions) and player_turn.cpp (the turn and its slide).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/context.hpp"

namespace morvelis {

enum class PlayerTurnResult { move_made, new_game };

PlayerTurnResult player_turn(Context& context);

// The number the player has named at the move question: the first slot holding the
// typed value, and that value (1 to 99).
struct NamedNumber {
    int slot = 0;  // 1..number_count
    std::int16_t old_value = 0;
    friend bool operator==(const NamedNumber&, const NamedNumber&) = default;
};

// Asks the move question until a number is named (or the new-game letter is typed:
// nullopt). Shows the analysis on request, once while analysis_available is set.
std::optional<NamedNumber> ask_player_move(Context& context);

// The move question once: its rows, with the analysis and the new-game lines where
// offered, and the item typed; the prompt area is blank afterwards. The companion
// analyser asks it without either offer.
std::string read_move_answer(Console& console, bool offer_analysis, bool offer_new_game);
// The rows of the move question, the cursor then where its answer is typed.
void show_move_question(Console& console, bool offer_analysis, bool offer_new_game);

// The number an answer to the move question names: its value rounded, found in the
// first slot that holds it; nullopt for 0 (which cannot be replaced) and for a value
// no slot holds.
std::optional<NamedNumber> named_number(const GameState& state, std::string_view reply);

// The first of slots 1..number_count whose current value is `value`; 0 when none is.
int first_slot_holding(const GameState& state, std::int16_t value);

// Slides the marker with `value` from the board column to columns 71-77 of `row`.
void slide_player_marker(Console& console, int row, std::int16_t value);

// Asks for the value replacing `old_value` until one from 0 to old_value - 1 is typed.
// A 1 needs no question: it can only become 0.
std::int16_t ask_new_value(Console& console, std::int16_t old_value);

// The replacement question for `old_value` with its answers from 0 to `largest`
// (at least 0), asked until one of them is typed.
std::int16_t ask_replacement_value(Console& console, std::int16_t old_value, std::int16_t largest);
// The rows of that question, the cursor then where its answer is typed.
void show_replacement_question(Console& console, std::int16_t old_value, std::int16_t largest);

}  // namespace morvelis
