// SPDX-License-Identifier: MIT
// Lines of moves played in the analyser: the move asked as the game asks it, the other
// side then to move, steps back to the position typed in, a line played to the end of
// the game, and the verdict on every position of random lines judged by a search of
// the game tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_session.hpp"
#include "console/numbers.hpp"
#include "support/game_tree.hpp"
#include "support/variant_printing.hpp"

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
         "Auroisma ths uEshs: 0 O prVtos to afHnei 0, kerdIzei.",
         {1, 4, 5},
         "Auroisma ths uEshs: 0 O prVtos to afHnei 0, kerdIzei."},
        // The last replacement loses: from the first move on at most one number exceeds
        // 1, and the ones decide; the second's 2 to 0 hands the win to the first.
        {"1",
         {3, 2, 1},
         {{3, 1}, {2, 0}, {1, 0}},
         {0, 0, 1},
         second_to_move,
         "Auroisma ths uEshs: 1 Den metrA: o prVtos afHnei perittEs monAdes, kerdIzei.",
         {1, 2, 1},
         "Auroisma ths uEshs: 2 Den metrA: o deYteros afHnei perittEs monAdes, kerdIzei."},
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
    EXPECT_TRUE(blank(s.screen(), 23));
    EXPECT_EQ(row(s.screen(), 24), end_hint);
    // The analysis of the position stays in view.
    EXPECT_EQ(text_at(s.screen(), 2, 34, 5), " 1 <-");
}

TEST(LineOfMoves, TheMoveQuestionRefusesWhatTheGameRefusesAndTheAnalysisAndNewGameLetters) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("4");
    for (const std::string line : {"0", "", "b", "6", "-3", "99999", "a", "A", "n", "N", "\x98", "\x8C"}) {
        s.answer_line(line);
    }
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 12);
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
        {{3, 4, 5}, "3", "2", {2, 4, 5}},    // 3 is the first number, not the third
        {{5, 3, 5}, "5", "1", {1, 3, 5}},    // the first of two 5s
        {{4, 7, 6}, "6.5", "0", {4, 7, 0}},  // a half goes to the even neighbour
        {{4, 7, 6}, "7.4", "", {4, 0, 6}},   // an empty answer is 0, as in the game
        {{2, 1, 1}, "1", "", {2, 0, 1}},     // a 1 asks nothing: it becomes 0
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
        // Typed in: the side to move is the first, so the second has played last.
        {"1", {0, 0, 0}, {}, "TElos paixnidioY: o deYteros Epaije teleytaIos, kErdise o prVtos."},
        {"2", {0, 0, 0}, {}, "TElos paixnidioY: o deYteros Epaije teleytaIos, kErdise o deYteros."},
        // 2, 1: the first takes the 2, the second takes the last 1.
        {"1", {2, 1}, {{2, 0}, {1, 0}}, "TElos paixnidioY: o deYteros Epaije teleytaIos, kErdise o prVtos."},
        {"2",
         {2, 1},
         {{2, 0}, {1, 0}},
         "TElos paixnidioY: o deYteros Epaije teleytaIos, kErdise o deYteros."},
        // 1, 0: the first takes the last 1.
        {"1", {1, 0}, {{1, 0}}, "TElos paixnidioY: o prVtos Epaije teleytaIos, kErdise o deYteros."},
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
    // 1, 2, 5 is now the position typed in: the first to move, nothing to take back.
    EXPECT_EQ(dump(changed.screen()), screen_after("2", {1, 2, 5}, {}));
    expect_menu(changed.screen(), MenuShown{true, false});
}

// What row 20 must say, from the search of the game tree and the counts alone.
std::string expected_verdict(Variant variant, const std::vector<int>& values, bool first_to_move,
                             GameTree& tree) {
    const std::string to_move = first_to_move ? "prVtos" : "deYteros";
    const std::string other = first_to_move ? "deYteros" : "prVtos";
    const std::string winner = tree.side_to_move_wins(values) ? to_move : other;
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0; })) {
        return "TElos paixnidioY: o " + other + " Epaije teleytaIos, kErdise o " + winner + ".";
    }
    int nim_sum = 0;
    for (const int v : values) {
        nim_sum ^= v;
    }
    const std::string nim_sum_part = "Auroisma ths uEshs: " + std::to_string(nim_sum) + " ";
    const auto above_one = std::count_if(values.begin(), values.end(), [](int v) { return v > 1; });
    if (variant == Variant::last_loses && above_one <= 1) {
        return nim_sum_part + "Den metrA: o " + winner + " afHnei perittEs monAdes, kerdIzei.";
    }
    return nim_sum_part + "O " + winner + " to afHnei 0, kerdIzei.";
}

TEST(LineOfMoves, TheVerdictAfterEveryMoveOfRandomLinesAgreesWithTheGameTree) {
    const std::vector<std::vector<int>> starts{
        {3, 4, 5}, {1, 2, 3, 4}, {7, 7}, {15, 9, 6, 1}, {2, 2, 1, 1, 1}, {12, 0, 5}, {1}, {6, 1, 1, 0, 1},
    };
    std::mt19937 random(16);
    // Which rules the lines have passed through: "Den metrA", "to afHnei 0", "TElos".
    std::set<std::string> rules_seen;
    for (const Variant variant : {Variant::last_loses, Variant::last_wins}) {
        GameTree tree(variant);
        for (const auto& start : starts) {
            for (int line_number = 0; line_number < 3; ++line_number) {
                // A random line to the end of the game, each number named by its value.
                std::vector<std::vector<int>> positions{start};
                std::vector<Move> moves;
                for (std::vector<int> values = start;
                     std::any_of(values.begin(), values.end(), [](int v) { return v > 0; });) {
                    std::vector<int> named;
                    std::copy_if(values.begin(), values.end(), std::back_inserter(named),
                                 [](int v) { return v > 0; });
                    const int value = named[random() % named.size()];
                    const int replacement = static_cast<int>(random() % static_cast<unsigned>(value));
                    *std::find(values.begin(), values.end(), value) = replacement;
                    moves.push_back({value, replacement});
                    positions.push_back(values);
                }

                AnalyserSession s;
                std::vector<Screen> menus;  // the screen at each menu: one per position
                s.platform.on_present([&menus](const Screen& screen, MonoTime) {
                    if (row(screen, 21).starts_with("Gia Allh uEsh,")) {
                        menus.push_back(screen);
                    }
                });
                enter_and_play(s, variant == Variant::last_loses ? "1" : "2", start, moves);
                s.run_until_waiting();
                ASSERT_EQ(menus.size(), positions.size()) << ::testing::PrintToString(moves);
                EXPECT_EQ(s.bells(), 0);
                for (std::size_t i = 0; i < positions.size(); ++i) {
                    SCOPED_TRACE("variant " + variant_letter(variant) + ", position " +
                                 ::testing::PrintToString(positions[i]) + " after " + std::to_string(i) +
                                 " moves");
                    const bool first = i % 2 == 0;
                    expect_board(menus[i], positions[i]);
                    const std::string verdict = expected_verdict(variant, positions[i], first, tree);
                    EXPECT_EQ(row(menus[i], 20), verdict);
                    for (const std::string rule : {"Den metrA", "to afHnei 0", "TElos"}) {
                        if (verdict.find(rule) != std::string::npos) {
                            rules_seen.insert(variant_letter(variant) + ": " + rule);
                        }
                    }
                    if (i + 1 < positions.size()) {
                        EXPECT_TRUE(row(menus[i], 2)
                                        .starts_with(first ? first_to_move + "  " : second_to_move + "  "));
                    }
                }
            }
        }
    }
    const std::set<std::string> every_rule{"x: Den metrA", "x: to afHnei 0", "x: TElos", "k: to afHnei 0",
                                           "k: TElos"};
    EXPECT_EQ(rules_seen, every_rule);
}

}  // namespace
}  // namespace morvelis::testing
