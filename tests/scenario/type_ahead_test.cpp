// SPDX-License-Identifier: MIT
// Keys typed while the program is busy: during the slides they wait in the keyboard
// queue for the next question; before the closing prompt they are thrown away.
#include <gtest/gtest.h>

#include "support/scenario.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

// From the moment the player's answer is typed: the player's slide takes 35 ticks
// (about 1.9 s), the computer's pause and slide 7 + 37 ticks (about 2.4 s more).
constexpr double during_player_slide = 1.0;
constexpr double during_computer_slide = 3.0;

TEST(TypeAhead, KeysTypedDuringTheSlidesAnswerTheNextQuestions) {
    Scenario s;
    s.types_setup({last_wins, 3, {3, 4, 5}});
    s.sees_who_moves_first().types("1");
    s.types("5\r").types_after(during_player_slide, "1\r").types_after(during_computer_slide, "3\r");
    // No wait in between: the replacement took the 1, the computer took 4 down to 2,
    // the move question took the 3, whose marker has slid out of the board.
    s.sees_board({2, 1}, 3)
        .sees_at(2, 71, "  P  3 ")
        .sees_replacement_question(3)
        .check([](const Scenario& sc) { EXPECT_EQ(sc.state().player_moves, 2); });
    s.play_matches();
}

TEST(TypeAhead, KeysTypedBeforeTheClosingPromptDoNotPassIt) {
    Scenario s;
    s.types_setup({last_loses, 3, {3, 3}});
    s.sees_who_moves_first().types("1");
    s.types("3\r");
    // The last move: 3 becomes 1 and the computer wins; keys typed during both slides.
    s.sees_replacement_question(3)
        .types("1\r")
        .types_after(during_player_slide, "1")
        .types_after(during_computer_slide, "2");
    s.sees(21, "LypoYmai. Den prosEjate polY.").sees_closing_prompt(22).types("12");
    // The key that passes the prompt and the one typed with it are gone: the replay
    // menu waits for a fresh key.
    s.sees_replay_menu().beeps(0).types("1");
    s.sees_who_moves_first();
    s.play_matches();
}

}  // namespace
}  // namespace morvelis::testing
