// SPDX-License-Identifier: MIT
// Lines of moves played in the analyser: the move asked as the game asks it, the other
// side then to move, steps back to the position typed in, a line played to the end of
// the game, and what a change of a number does to the line. Random lines judged by a
// search of the game tree are in random_lines_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_session.hpp"
#include "console/numbers.hpp"

namespace morvelis::testing {
namespace {

struct Move {
    int value;        // named by its value, as in the game
    int replacement;  // not asked for a 1
};

// The position typed in, then the moves of a line.
void enter_and_play(AnalyserSession& s, const std::string& variant_key, const std::vector<int>& values,
                    const std::vector<Move>& moves) {
    s.enter(variant_key, values);
    for (const Move& move : moves) {
        s.play(move.value, move.replacement);
    }
}

// The screen of a position reached by `moves` from the one typed in.
std::string screen_after(const std::string& variant_key, const std::vector<int>& values,
                         const std::vector<Move>& moves) {
    AnalyserSession s;
    enter_and_play(s, variant_key, values, moves);
    s.run_until_waiting();
    return dump(s.screen());
}

void expect_board(const Screen& screen, const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        EXPECT_EQ(text_at(screen, r, 40, 2), format_field("##", values[i])) << "board row " << r;
    }
}

TEST(LineOfMoves, ThreeMovesThenTwoStepsBackInBothVariants) {
    struct Case {
        std::string variant_key;
        std::vector<int> start;
        std::vector<Move> moves;  // three
        std::vector<int> after_three;
        std::string side_after_three;
        std::string verdict_after_three;
        std::vector<int> after_one;  // where two steps back lead
        std::string verdict_after_one;
    };
    const std::vector<Case> cases{
        // The last replacement wins: the first leaves nim-sum 0 at every move of its own.
        {"2",
         {3, 4, 5},
         {{3, 1}, {5, 2}, {4, 3}},
         {1, 3, 2},
         second_to_move,
         "Nim-Auroisma: 0. O deYteros to brIskei 0 kai xAnei.",
         {1, 4, 5},
         "Nim-Auroisma: 0. O deYteros to brIskei 0 kai xAnei."},
        // The last replacement loses: from the first move on at most one number exceeds
        // 1, and the ones decide; the second's 2 to 0 hands the win to the first.
        {"1",
         {3, 2, 1},
         {{3, 1}, {2, 0}, {1, 0}},
         {0, 0, 1},
         second_to_move,
         "Nim-Auroisma: 1. Den metrA: o deYteros brIskei perittEs monAdes kai xAnei.",
         {1, 2, 1},
         "Nim-Auroisma: 2. Den metrA: o deYteros afHnei perittEs monAdes kai kerdIzei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant key " + c.variant_key + ", start " + ::testing::PrintToString(c.start));
        AnalyserSession played;
        enter_and_play(played, c.variant_key, c.start, c.moves);
        played.run_until_waiting();
        EXPECT_EQ(played.bells(), 0);
        expect_board(played.screen(), c.after_three);
        EXPECT_TRUE(row(played.screen(), 2).starts_with(c.side_after_three + "  ")) << dump(played.screen());
        EXPECT_EQ(row(played.screen(), 20), c.verdict_after_three);
        expect_menu(played.screen(), MenuShown{true, true});

        AnalyserSession back;
        enter_and_play(back, c.variant_key, c.start, c.moves);
        back.step_back();
        back.step_back();
        back.run_until_waiting();
        EXPECT_EQ(back.bells(), 0);
        expect_board(back.screen(), c.after_one);
        EXPECT_EQ(row(back.screen(), 20), c.verdict_after_one);
        // Exactly the screen of the line of one move: the second to move, one step back
        // still offered.
        EXPECT_EQ(dump(back.screen()), screen_after(c.variant_key, c.start, {c.moves.front()}));
        EXPECT_EQ(row(back.screen(), 2).substr(0, second_to_move.size()), second_to_move);
        expect_menu(back.screen(), MenuShown{true, true});
    }
}

TEST(LineOfMoves, StepsBackEndAtThePositionTypedInWhereFiveIsRefused) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.play(3, 1);
    s.play(4, 0);
    s.step_back();
    s.step_back();
    s.step_back();  // nothing left to take back: one beep, the menu again
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 1);
    EXPECT_EQ(dump(s.screen()), screen_after("2", {3, 4, 5}, {}));
    expect_menu(s.screen(), MenuShown{true, false});
}

TEST(LineOfMoves, TheMoveQuestionIsTheGamesWithoutItsAnalysisAndNewGameLines) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("4");
    s.run_until_waiting();
    EXPECT_EQ(row(s.screen(), 21), "DVste ton ariumO poy uElete na antikatastHsete ?");
    EXPECT_TRUE(blank(s.screen(), 22));
    EXPECT_EQ(row(s.screen(), 23), row_of({{52, way_back}}));
    EXPECT_EQ(row(s.screen(), 24), end_hint);
    // The analysis of the position stays in view.
    EXPECT_EQ(text_at(s.screen(), 2, 34, 5), " 1 <-");
}

TEST(LineOfMoves, TheMoveQuestionRefusesWhatTheGameRefusesAndTheAnalysisAndNewGameLetters) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("4");
    // (An empty line leaves the question: way_out_test.cpp.)
    for (const std::string line : {"0", "b", "6", "-3", "99999", "a", "A", "n", "N", "\x98", "\x8C"}) {
        s.answer_line(line);
    }
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 11);
    EXPECT_EQ(row(s.screen(), 21), "DVste ton ariumO poy uElete na antikatastHsete ?");
}

TEST(LineOfMoves, TheReplacementIsAskedAsInTheGameAndMustBeSmaller) {
    AnalyserSession s;
    s.enter("2", {3, 9, 5});
    s.answer("4");
    s.answer_line("9");
    for (const std::string line : {"9", "10", "-1", "9.5"}) {  // 9.5 rounds to 10
        s.answer_line(line);
    }
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 4);
    EXPECT_EQ(row(s.screen(), 21), "DVste ton ariumO, o opoIos antikauistA ton 9 kai poy prEpei na eInai");
    EXPECT_EQ(row(s.screen(), 22), "apO 0 mExri kai 8 ?");
}

TEST(LineOfMoves, TheNumberIsNamedByItsValueInTheFirstSlotHoldingIt) {
    struct Case {
        std::vector<int> start;
        std::string named;
        std::string replacement;  // empty: no question (a 1)
        std::vector<int> after;
    };
    const std::vector<Case> cases{
        {{3, 4, 5}, "3", "2", {2, 4, 5}},      // 3 is the first number, not the third
        {{5, 3, 5}, "5", "1", {1, 3, 5}},      // the first of two 5s
        {{4, 7, 6}, "6.5", "0", {4, 7, 0}},    // a half goes to the even neighbour
        {{4, 7, 6}, "7.4", "0.4", {4, 0, 6}},  // rounded, as in the game
        {{2, 1, 1}, "1", "", {2, 0, 1}},       // a 1 asks nothing: it becomes 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + ::testing::PrintToString(c.start) + ", named " + c.named);
        AnalyserSession s;
        s.enter("2", c.start);
        s.answer("4");
        s.answer_line(c.named);
        if (c.named != "1") {
            s.answer_line(c.replacement);
        }
        s.run_until_waiting();
        EXPECT_EQ(s.bells(), 0);
        expect_board(s.screen(), c.after);
        EXPECT_EQ(row(s.screen(), 2).substr(0, second_to_move.size()), second_to_move);
    }
}

TEST(LineOfMoves, AFinishedGameTypedInOrPlayedToTheEndSaysWhoHasWonAndOffersNoMove) {
    struct Case {
        std::string variant_key;
        std::vector<int> start;
        std::vector<Move> moves;
        std::string verdict;
    };
    const std::vector<Case> cases{
        // Typed in: nobody has played; the first is to move, and the variant's rule says
        // who would have won.
        {"1", {0, 0, 0}, {}, "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o prVtos."},
        {"2", {0, 0, 0}, {}, "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o deYteros."},
        // 2, 1: the first takes the 2, the second takes the last 1.
        {"1",
         {2, 1},
         {{2, 0}, {1, 0}},
         "TElos paixnidioY: o deYteros Epaije teleytaIos kai Exase. KErdise o prVtos."},
        {"2", {2, 1}, {{2, 0}, {1, 0}}, "TElos paixnidioY: o deYteros Epaije teleytaIos kai kErdise."},
        // 1, 0: the first takes the last 1.
        {"1",
         {1, 0},
         {{1, 0}},
         "TElos paixnidioY: o prVtos Epaije teleytaIos kai Exase. KErdise o deYteros."},
        {"2", {1, 0}, {{1, 0}}, "TElos paixnidioY: o prVtos Epaije teleytaIos kai kErdise."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant key " + c.variant_key + ", start " + ::testing::PrintToString(c.start));
        AnalyserSession s;
        enter_and_play(s, c.variant_key, c.start, c.moves);
        s.answer("4");  // refused: the game is over
        s.run_until_waiting();
        EXPECT_EQ(s.bells(), 1);
        expect_finished_game(s.screen(), static_cast<int>(c.start.size()), c.verdict, !c.moves.empty());
    }
}

TEST(LineOfMoves, TheOtherVariantKeepsTheLineAndAChangedNumberStartsANewOne) {
    AnalyserSession switched;
    switched.enter("2", {3, 4, 5});
    switched.play(3, 1);
    switched.answer("2");
    switched.step_back();
    switched.run_until_waiting();
    EXPECT_EQ(dump(switched.screen()), screen_after("1", {3, 4, 5}, {}));

    AnalyserSession changed;
    changed.enter("2", {3, 4, 5});
    changed.play(3, 1);
    changed.answer("3");
    changed.answer_line("4");
    changed.answer_line("2");
    changed.run_until_waiting();
    // 1, 2, 5 is now the position typed in: the first to move, nothing to take back,
    // and one line says the new start.
    EXPECT_EQ(dump_without_new_start_note(changed.screen()), screen_after("2", {1, 2, 5}, {}));
    expect_menu(changed.screen(), MenuShown{true, false, true});
}

TEST(LineOfMoves, AChangeToTheValueANumberHasKeepsTheLine) {
    for (const std::string variant_key : {"1", "2"}) {
        SCOPED_TRACE("variant key " + variant_key);
        const std::vector<Move> moves{{3, 1}, {5, 2}};  // 3, 4, 5 becomes 1, 4, 2
        const std::string before = screen_after(variant_key, {3, 4, 5}, moves);
        for (const auto& [named, value] : {std::pair{"4", "4"}, std::pair{"2", "2.4"}, std::pair{"1", "1"}}) {
            SCOPED_TRACE(std::string("named ") + named + ", given " + value);
            AnalyserSession s;
            enter_and_play(s, variant_key, {3, 4, 5}, moves);
            s.answer("3");
            s.answer_line(named);
            s.answer_line(value);
            s.run_until_waiting();
            EXPECT_EQ(s.bells(), 0);
            // The same screen: the first still to move, 5 still offered, no word of a new start.
            EXPECT_EQ(dump(s.screen()), before);
            expect_menu(s.screen(), MenuShown{true, true});

            // And 5 takes back the moves of the line one by one.
            AnalyserSession back;
            enter_and_play(back, variant_key, {3, 4, 5}, moves);
            back.answer("3");
            back.answer_line(named);
            back.answer_line(value);
            back.step_back();
            back.run_until_waiting();
            EXPECT_EQ(dump(back.screen()), screen_after(variant_key, {3, 4, 5}, {moves.front()}));
        }
    }
}

TEST(LineOfMoves, ARealChangeStartsANewLineAndSaysSoWhileTheLineStandsAtItsStart) {
    struct Case {
        std::string variant_key;
        std::vector<Move> moves;  // from 3, 4, 5 before the change of the 4 to 6
        std::vector<int> changed;
    };
    const std::vector<Case> cases{
        {"1", {{3, 1}}, {1, 6, 5}},
        {"2", {{3, 1}, {5, 2}}, {1, 6, 2}},
        // At the position typed in the change starts a new line as well.
        {"2", {}, {3, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant key " + c.variant_key + ", " + std::to_string(c.moves.size()) + " moves");
        const auto change = [&c](AnalyserSession& s) {
            enter_and_play(s, c.variant_key, {3, 4, 5}, c.moves);
            s.answer("3");
            s.answer_line("4");
            s.answer_line("6");
        };
        AnalyserSession s;
        change(s);
        s.run_until_waiting();
        expect_board(s.screen(), c.changed);
        // The first to move, nothing to take back, and one line for it under the headings.
        EXPECT_TRUE(row(s.screen(), 2).starts_with(first_to_move + "  ")) << dump(s.screen());
        expect_menu(s.screen(), MenuShown{true, false, true});
        EXPECT_EQ(dump_without_new_start_note(s.screen()), screen_after(c.variant_key, c.changed, {}));

        // The other variant and back keep it; a move puts itself in its place, and the
        // step back to the start brings it back.
        AnalyserSession twice;
        change(twice);
        twice.answer("2");
        twice.answer("2");
        twice.run_until_waiting();
        EXPECT_EQ(dump(twice.screen()), dump(s.screen()));

        AnalyserSession moved;
        change(moved);
        moved.play(6, 0);
        moved.run_until_waiting();
        EXPECT_EQ(text_at(moved.screen(), line_note_row, 1, 27), "TeleytaIa kInhsh: 0 <- 6   ");

        AnalyserSession back;
        change(back);
        back.play(6, 0);
        back.step_back();
        back.run_until_waiting();
        EXPECT_EQ(dump(back.screen()), dump(s.screen()));
    }
}

}  // namespace
}  // namespace morvelis::testing
