// SPDX-License-Identifier: MIT
// A match on the headless console: the board of a position drawn as the game start
// draws it, ready for a turn to be played on it.
#pragma once

#include <string>
#include <vector>

#include "console/console.hpp"
#include "engine/position_fixture.hpp"
#include "game/context.hpp"
#include "game/prompt_area.hpp"
#include "support/headless_platform.hpp"

namespace morvelis::testing {

struct MatchScreen {
    HeadlessPlatform platform;
    Console console{platform};
    GameState state;
    Context context{console, state};

    MatchScreen(Variant variant, int strength, const std::vector<int>& values)
        : state(position(variant, strength, values)) {
        for (int slot = 1; slot <= state.number_count; ++slot) {
            draw_board_number(console, slot, state.current_value[slot]);
        }
    }
};

// A row as pieces of text at their columns, blanks between: the row() of the screen.
inline std::string row_of(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string text;
    for (const auto& [column, piece] : pieces) {
        text.resize(static_cast<std::size_t>(column - 1), ' ');
        text += piece;
    }
    return text;
}

}  // namespace morvelis::testing
