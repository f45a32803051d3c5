// SPDX-License-Identifier: MIT
// Every line question of the analyser tried with every control key: what the player
// types there, and erases, touches nothing around the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/analyser.hpp"
#include "support/line_room.hpp"

namespace morvelis::testing {
namespace {

TEST(AnalyserLineRoom, EveryLineQuestionKeepsTheTypingToTheLine) {
    // The variant, three numbers 5, 4 and 3, and the menu's choice.
    const std::vector<std::string> entered = {"1", "3\r", "5\r", "4\r", "3\r"};
    const auto with = [&entered](std::vector<std::string> more) {
        more.insert(more.begin(), entered.begin(), entered.end());
        return more;
    };
    const struct {
        const char* question;
        std::vector<std::string> steps;
        std::string answer;
    } cases[] = {
        {"how many numbers", {"1"}, "3"},
        {"the first number", {"1", "3\r"}, "5"},
        {"the number to change", with({"3"}), "5"},
        {"its new value", with({"3", "5\r"}), "9"},
        {"the move", with({"4"}), "5"},
        {"the move's replacement", with({"4", "5\r"}), "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        expect_line_keeps_to_itself([](Console& console) { run_analyser(console); }, c.steps, c.answer);
    }
}

}  // namespace
}  // namespace morvelis::testing
