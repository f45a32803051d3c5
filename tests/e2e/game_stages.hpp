// SPDX-License-Identifier: MIT
// The built game in a pane, brought to the places where faults are tried on it: a key
// wait (the title screen), a line input (the start menu), and the two animations of a
// match on the typed start 3, 4, 5 (the computer's slide, the player's slide).
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "program_in_pane.hpp"

namespace morvelis::e2e {

enum class Stage { key_wait, line_input, computer_slide, player_slide };
std::string stage_name(Stage stage);
void PrintTo(Stage stage, std::ostream* os);

inline constexpr std::string_view title_prompt = "Gia eIsodo sto paixnIdi patHste Allo koympI.";
inline constexpr std::string_view menu_prompt = "anAlyshs opoiasdHpote uEshs ?";
inline constexpr std::string_view who_moves_first = "Gia na paIjei prVtos o paIkths patHste 1";
inline constexpr std::string_view count_question = "ApO 2 mExri 18?";
inline constexpr std::string_view move_question = "DVste ton ariumO poy uElete na antikatastHsete ?";

class GameInPane : public ProgramInPane {
protected:
    GameInPane() : ProgramInPane("morvelis") {}

    // Starts the game (with `options`) and plays it to `stage`; for an animation, returns
    // once the animation has begun. False, with a test failure, when a screen on the
    // way did not come.
    bool reach(Stage stage, SessionOptions options = {});
    // From the start menu to the question of how many numbers (a line input).
    bool play_to_count_question();
    // From the start menu to the question of who moves first, on the start 3, 4, 5.
    bool play_to_first_move();

    bool wait_shows(std::string_view text, Timeout timeout = 5s);
    bool wait_gone(std::string_view text, Timeout timeout = 5s);

    // Waits until process `pid` has ended; how long that took, or nothing on timeout.
    std::optional<std::chrono::milliseconds> wait_until_gone(int pid, Timeout timeout = 5s);
};

}  // namespace morvelis::e2e
