// SPDX-License-Identifier: MIT
// The ways out of choices 3 and 4: an empty line, or Esc on an empty line, at any of
// their questions goes back to the menu with the position, the line and the screen as
// they were; the refusals before it are the usual beeps, and 5 still takes back a move.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_session.hpp"

namespace morvelis::testing {
namespace {

constexpr std::string_view escape = "\x1b";

// The position 3, 4, 5 typed in and the move 3 to 1 played: the second to move, with
// a move to take back.
void enter_and_play_one_move(AnalyserSession& s, const std::string& variant_key) {
    s.enter(variant_key, {3, 4, 5});
    s.play(3, 1);
}

std::string screen_of(const std::string& variant_key, const std::function<void(AnalyserSession&)>& more) {
    AnalyserSession s;
    enter_and_play_one_move(s, variant_key);
    more(s);
    s.run_until_waiting();
    return dump(s.screen());
}

TEST(WayOut, AnEmptyLineOrEscAtEveryQuestionOfThreeAndFourChangesNothing) {
    struct Case {
        std::vector<std::string> answers;  // each typed a second after the one before
        int bells;
    };
    const std::string esc(escape);
    const std::vector<Case> cases{
        // At the number to change: an empty line, blanks only, Esc; a refusal first.
        {{"3", "\r"}, 0},
        {{"3", "   \r"}, 0},
        {{"3", esc}, 0},
        {{"3", "12", esc, esc}, 0},  // the first Esc erases what was typed, the second leaves
        {{"3", "6\r", esc}, 1},
        // At its new value.
        {{"3", "4\r", "\r"}, 0},
        {{"3", "4\r", esc}, 0},
        {{"3", "4\r", "100\r", "\r"}, 1},
        // At the number to replace.
        {{"4", "\r"}, 0},
        {{"4", esc}, 0},
        {{"4", "0\r", "\r"}, 1},
        // At its replacement.
        {{"4", "5\r", "\r"}, 0},
        {{"4", "5\r", esc}, 0},
        {{"4", "5\r", "5\r", esc}, 1},
        {{"4", "4\r", "3", esc, esc}, 0},
    };
    for (const std::string variant_key : {"1", "2"}) {
        const std::string before = screen_of(variant_key, [](AnalyserSession&) {});
        AnalyserSession typed_in;
        typed_in.enter(variant_key, {3, 4, 5});
        typed_in.run_until_waiting();
        for (const Case& c : cases) {
            SCOPED_TRACE("variant key " + variant_key + ", answers " + ::testing::PrintToString(c.answers));
            const auto leave = [&c](AnalyserSession& s) {
                for (const std::string& answer : c.answers) {
                    s.answer(answer);
                }
            };
            AnalyserSession left;
            enter_and_play_one_move(left, variant_key);
            leave(left);
            left.run_until_waiting();
            EXPECT_EQ(left.bells(), c.bells);
            EXPECT_EQ(dump(left.screen()), before);
            expect_menu(left.screen(), MenuShown{true, true});

            // The move played before is still there to take back.
            EXPECT_EQ(screen_of(variant_key,
                                [&leave](AnalyserSession& s) {
                                    leave(s);
                                    s.step_back();
                                }),
                      dump(typed_in.screen()));
        }
    }
}

TEST(WayOut, TheQuestionsThatCanBeLeftStillTakeTheirAnswers) {
    // A 0 is named as 0 and given as 0: only the empty line leaves.
    AnalyserSession changed;
    changed.enter("2", {3, 0, 5});
    changed.answer("3");
    changed.answer_line("0");
    changed.answer_line("6");
    changed.answer("4");
    changed.answer_line("6");
    changed.answer_line("0");
    changed.run_until_waiting();
    EXPECT_EQ(changed.bells(), 0);
    EXPECT_EQ(text_at(changed.screen(), 2, 40, 2), " 3");
    EXPECT_EQ(text_at(changed.screen(), 3, 40, 2), " 0");
    EXPECT_EQ(text_at(changed.screen(), 4, 40, 2), " 5");
    EXPECT_TRUE(row(changed.screen(), 2).starts_with(second_to_move)) << dump(changed.screen());
}

TEST(WayOut, EscAtTheMenuItselfIsARefusedKey) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer(escape);
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 1);
    expect_menu(s.screen());
}

}  // namespace
}  // namespace morvelis::testing
