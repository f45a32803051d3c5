// SPDX-License-Identifier: MIT
// Every line question of a match tried with every control key: what the player types
// there, and erases, touches nothing around the line (the board, the credit line, the
// question), on a board of three numbers and on a full one of eighteen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/context.hpp"
#include "match/match_flow.hpp"
#include "support/line_room.hpp"

namespace morvelis::testing {
namespace {

void play_from_the_setup(Console& console) {
    GameState state;
    Context context{console, state};
    play_matches(context);
}

// The setup's answers for a typed start: the last move wins, strength 3, the values.
std::vector<std::string> typed_start(const std::vector<int>& values) {
    std::vector<std::string> steps = {"2", "3", std::to_string(values.size()) + "\r", "2"};
    for (const int v : values) steps.push_back(std::to_string(v) + "\r");
    return steps;
}

std::vector<std::string> then(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST(LineRoom, EveryLineQuestionOfAMatchKeepsTheTypingToTheLine) {
    std::vector<int> eighteen;
    for (int v = 1; v <= 18; ++v) eighteen.push_back(v * 5);
    const struct {
        const char* question;
        std::vector<std::string> steps;
        std::string answer;
    } cases[] = {
        {"how many numbers", {"2", "3"}, "3"},
        {"the first number of a typed start", {"2", "3", "3\r", "2"}, "5"},
        {"the third number of a typed start", {"2", "3", "3\r", "2", "5\r", "4\r"}, "3"},
        {"the move, three numbers", then(typed_start({5, 4, 3}), {"1"}), "5"},
        {"the replacement, three numbers", then(typed_start({5, 4, 3}), {"1", "5\r"}), "2"},
        {"the move, eighteen numbers", then(typed_start(eighteen), {"1"}), "90"},
        {"the replacement, eighteen numbers", then(typed_start(eighteen), {"1", "90\r"}), "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        expect_line_keeps_to_itself(play_from_the_setup, c.steps, c.answer);
    }
}

}  // namespace
}  // namespace morvelis::testing
