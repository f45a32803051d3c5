// SPDX-License-Identifier: MIT
// Bells and cursor keys typed into a line and erased again, on the built game in panes
// of 80x25 and 80x24: the question, the board and the credit line stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

class LineRoom : public GameInPane, public ::testing::WithParamInterface<int> {
protected:
    // The pane's rows now, and after `keys` and then `answer` typed: every row as it
    // was but the answer's.
    void expect_only_the_answer_shows(const std::vector<std::string>& keys, std::string_view answer,
                                      std::string_view answer_row) {
        const std::vector<std::string> before = session->rows();
        for (const std::string& key : keys) session->send_keys({key});
        std::this_thread::sleep_for(600ms);  // Esc alone (200 ms), not Alt with the answer
        session->send_text(answer);
        ASSERT_TRUE(wait_shows(answer_row)) << session->capture();
        const std::vector<std::string> after = session->rows();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t r = 0; r < after.size(); ++r) {
            if (after[r].find(answer_row) == std::string::npos) {
                EXPECT_EQ(after[r], before[r]) << "row " << r + 1 << "\n" << session->capture();
            }
        }
    }
};

TEST_P(LineRoom, BellsAndTheirBackspacesLeaveTheCountQuestion) {
    ASSERT_TRUE(reach(Stage::line_input, SessionOptions{}.sized(80, GetParam())));
    ASSERT_TRUE(play_to_count_question());
    expect_only_the_answer_shows({"C-g", "C-g", "C-g", "BSpace", "BSpace", "BSpace"}, "3",
                                 "ApO 2 mExri 18? 3");
}

TEST_P(LineRoom, BellsAndCursorKeysErasedWithEscLeaveTheMatchScreen) {
    ASSERT_TRUE(reach(Stage::line_input, SessionOptions{}.sized(80, GetParam())));
    ASSERT_TRUE(play_to_first_move());
    session->send_keys({"1"});
    ASSERT_TRUE(wait_shows(move_question));
    std::vector<std::string> keys(30, "C-g");  // fewer than the 32 tones the beeper queues
    for (const char* key : {"C-]", "C-]", "C-^", "C-_", "Tab", "x", "C-]"}) keys.emplace_back(key);
    keys.emplace_back("Escape");
    expect_only_the_answer_shows(keys, "5", std::string(move_question) + " 5");
}

INSTANTIATE_TEST_SUITE_P(Panes, LineRoom, ::testing::Values(25, 24),
                         [](const auto& info) { return "Rows" + std::to_string(info.param); });

}  // namespace
}  // namespace morvelis::e2e
