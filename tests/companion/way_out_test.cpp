// SPDX-License-Identifier: MIT
// The ways out of choices 1, 3 and 4: an empty line, or Esc on an empty line (Esc or
// Enter at the variant's one-key question), at any of their questions goes back to the
// menu with the position, the line and the screen as they were, and every such question
// says so on row 23; the refusals before it are the usual beeps, and 5 still takes back
// a move. A reply without a figure is no number.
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

// A line of three moves from 3, 4, 5: 3 to 1, 5 to 2, 4 to 3.
void enter_and_play_three_moves(AnalyserSession& s, const std::string& variant_key) {
    s.enter(variant_key, {3, 4, 5});
    s.play(3, 1);
    s.play(5, 2);
    s.play(4, 3);
}

TEST(WayOut, OneOnALineOfThreeMovesCanBeLeftAtEveryQuestionOfTheNewPosition) {
    struct Case {
        std::vector<std::string> answers;
        int bells;
    };
    const std::string esc(escape);
    const std::vector<Case> cases{
        // At the variant.
        {{"1", esc}, 0},
        {{"1", "\r"}, 0},
        {{"1", "5", "\r"}, 1},
        // At the count, and at a value, part of the new board already shown.
        {{"1", "1", esc}, 0},
        {{"1", "2", "\r"}, 0},
        {{"1", "2", "19\r", "\r"}, 1},
        {{"1", "2", "3\r", "7\r", esc}, 0},
        {{"1", "2", "3\r", "7\r", "4", esc, esc}, 0},
    };
    for (const std::string variant_key : {"1", "2"}) {
        AnalyserSession before;
        enter_and_play_three_moves(before, variant_key);
        before.run_until_waiting();
        AnalyserSession typed_in;
        typed_in.enter(variant_key, {3, 4, 5});
        typed_in.run_until_waiting();
        for (const Case& c : cases) {
            SCOPED_TRACE("variant key " + variant_key + ", answers " + ::testing::PrintToString(c.answers));
            AnalyserSession left;
            enter_and_play_three_moves(left, variant_key);
            for (const std::string& answer : c.answers) {
                left.answer(answer);
            }
            left.run_until_waiting();
            EXPECT_EQ(left.bells(), c.bells);
            EXPECT_EQ(dump(left.screen()), dump(before.screen()));

            // The line is the one played: three steps back reach the position typed in.
            AnalyserSession back;
            enter_and_play_three_moves(back, variant_key);
            for (const std::string& answer : c.answers) {
                back.answer(answer);
            }
            back.step_back();
            back.step_back();
            back.step_back();
            back.run_until_waiting();
            EXPECT_EQ(back.bells(), c.bells);
            EXPECT_EQ(dump(back.screen()), dump(typed_in.screen()));
        }
    }
}

TEST(WayOut, EveryQuestionThatCanBeLeftSaysHowOnRowTwentyThree) {
    const std::vector<std::vector<std::string>> reaching{
        {"1"}, {"1", "2"}, {"1", "2", "3\r"}, {"3"}, {"3", "4\r"}, {"4"}, {"4", "5\r"},
    };
    for (const auto& answers : reaching) {
        SCOPED_TRACE(::testing::PrintToString(answers));
        AnalyserSession s;
        s.enter("2", {3, 4, 5});
        for (const std::string& answer : answers) {
            s.answer(answer);
        }
        s.run_until_waiting();
        EXPECT_EQ(text_at(s.screen(), 23, 52, 29), way_back + "  ") << dump(s.screen());
        EXPECT_EQ(s.bells(), 0);
    }
    // The first position has nothing to go back to: its questions refuse Esc and Enter.
    AnalyserSession first;
    first.answer(escape);
    first.answer("\r");
    first.answer("2");
    first.answer(escape);
    first.answer("\r");
    first.run_until_waiting();
    EXPECT_EQ(first.bells(), 4);
    EXPECT_EQ(row(first.screen(), 21), "POsoys ariumoYs Exei h uEsh poy uElete na analyuEi;");
    EXPECT_TRUE(blank(first.screen(), 23));
}

TEST(WayOut, AReplyWithoutAFigureIsRefusedWithTheToneAndNothingIsPlayed) {
    const std::string esc(escape);
    const std::string many_x = std::string(300, 'x') + "\r";
    struct Case {
        std::vector<std::string> answers;  // up to the question asked again
        std::string row_21;
    };
    const std::vector<Case> cases{
        {{"4", "5\r", "a\r"}, "DVste ton ariumO, o opoIos antikauistA ton 5 kai poy prEpei na eInai"},
        {{"4", "5\r", many_x}, "DVste ton ariumO, o opoIos antikauistA ton 5 kai poy prEpei na eInai"},
        {{"4", "5\r", "-\r"}, "DVste ton ariumO, o opoIos antikauistA ton 5 kai poy prEpei na eInai"},
        {{"3", "4\r", "a\r"}, "DVste ton ariumO, o opoIos antikauistA ton 4 kai poy prEpei na eInai"},
        {{"3", "a\r"}, "DVste ton ariumO poy uElete na allAjete ?"},
        {{"4", "a\r"}, "DVste ton ariumO poy uElete na antikatastHsete ?"},
    };
    for (const std::string variant_key : {"1", "2"}) {
        AnalyserSession before;
        enter_and_play_one_move(before, variant_key);
        before.run_until_waiting();
        for (const Case& c : cases) {
            SCOPED_TRACE("variant key " + variant_key + ", " + c.answers[0] + " " +
                         c.answers[1].substr(0, 5));
            AnalyserSession s;
            enter_and_play_one_move(s, variant_key);
            for (const std::string& answer : c.answers) {
                s.answer(answer);
            }
            s.run_until_waiting();
            EXPECT_EQ(s.bells(), 1);
            EXPECT_EQ(row(s.screen(), 21), c.row_21) << dump(s.screen());
            EXPECT_EQ(text_at(s.screen(), 4, 40, 2), " 5");

            // Left then: the position and its line as they were.
            AnalyserSession left;
            enter_and_play_one_move(left, variant_key);
            for (const std::string& answer : c.answers) {
                left.answer(answer);
            }
            left.answer(esc);
            left.run_until_waiting();
            EXPECT_EQ(dump(left.screen()), dump(before.screen()));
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
