// SPDX-License-Identifier: MIT
// The menu after an analysis: another position, the other variant, one number changed
// (named by its value); its refusals; and the stop request that ends the analyser as it
// ends the game. The moves of a line are in line_of_moves_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/analyser_session.hpp"

namespace morvelis::testing {
namespace {

const std::string change_question = "DVste ton ariumO poy uElete na allAjete ?";

// The screen of a position entered and analysed, with nothing else typed.
std::string analysis_screen_of(const std::string& variant_key, const std::vector<int>& values) {
    AnalyserSession s;
    s.enter(variant_key, values);
    s.run_until_waiting();
    return dump(s.screen());
}

TEST(AnalyserMenu, OtherKeysBeepOnceEachAndChangeNothing) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("7");
    s.answer("5");  // no move has been played: nothing to take back
    s.answer("a");
    s.answer("0");
    s.answer("\r");
    s.answer_extended(scan::f1);
    s.answer_extended(scan::left);
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 7);
    EXPECT_EQ(dump(s.screen()), analysis_screen_of("2", {3, 4, 5}));
}

TEST(AnalyserMenu, SixShowsTheHelpPageAndAnyKeyBringsBackTheSameScreen) {
    struct Case {
        std::vector<int> values;
        std::function<void(AnalyserSession&)> more;  // after the position typed in
    };
    const std::vector<Case> cases{
        {{3, 4, 5}, [](AnalyserSession&) {}},
        {{3, 4, 5}, [](AnalyserSession& s) { s.play(3, 1); }},  // a line, its last move
        {{3, 4, 5},
         [](AnalyserSession& s) {  // a new start, said on row 7
             s.answer("3");
             s.answer_line("4");
             s.answer_line("6");
         }},
        {{1, 0}, [](AnalyserSession& s) { s.play(1, 0); }},  // a finished game
    };
    for (const std::string variant_key : {"1", "2"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("variant key " + variant_key + ", " + ::testing::PrintToString(c.values));
            AnalyserSession before;
            before.enter(variant_key, c.values);
            c.more(before);
            before.run_until_waiting();

            AnalyserSession help;
            help.enter(variant_key, c.values);
            c.more(help);
            help.answer("6");
            help.run_until_waiting();
            EXPECT_EQ(row(help.screen(), 1), row_of({{30, "PvS DIABaZETAI H OUoNH"}})) << dump(help.screen());
            EXPECT_EQ(row(help.screen(), 24), row_of({{23, "Gia epistrofH patHste Ena koympI."}}));
            EXPECT_TRUE(blank(help.screen(), 25));
            for (const int r : {3, 7, 13, 19, 22}) {
                EXPECT_FALSE(blank(help.screen(), r)) << "row " << r;
            }

            AnalyserSession back;
            back.enter(variant_key, c.values);
            c.more(back);
            back.answer("6");
            back.answer("x");
            back.run_until_waiting();
            EXPECT_EQ(back.bells(), 0);
            EXPECT_EQ(dump(back.screen()), dump(before.screen()));
        }
    }
}

TEST(AnalyserMenu, TwoShowsTheSamePositionUnderTheOtherVariant) {
    AnalyserSession s;
    s.enter("1", {5, 1, 0});
    s.answer("2");
    s.run_until_waiting();
    const Screen& screen = s.screen();
    // Under "k" the nim-sum listing applies, and nothing of the end-game listing is left.
    EXPECT_EQ(text_at(screen, 1, 1, 60), analyser_banner(Variant::last_wins).substr(0, 60));
    EXPECT_EQ(row(screen, 1).substr(73), " 4 2 1");
    EXPECT_EQ(
        row(screen, 2),
        row_of({{1, first_to_move}, {24, "AnAlysh:"}, {34, " 1 <-"}, {40, " 5"}, {66, "0 0 1 <- 1 0 1"}}))
        << dump(screen);
    EXPECT_EQ(row(screen, 3), row_of({{13, heading_allowed}, {40, " 1"}, {43, "->  5"}, {75, "0 0 1"}}));
    EXPECT_EQ(row(screen, 4), row_of({{10, heading_forbidden}, {40, " 0"}, {43, "->  4"}, {75, "0 0 0"}}));
    EXPECT_EQ(row(screen, 6),
              row_of({{1, " 1 ->  5: ua Eprepe na megalVsei"}, {61, nim_sum_label}, {75, "1 0 0"}}));
    EXPECT_EQ(row(screen, 20), "Nim-Auroisma: 4. O prVtos to afHnei 0 kai kerdIzei.");
    expect_menu(screen);
    EXPECT_EQ(s.bells(), 0);
}

TEST(AnalyserMenu, TwoTwiceComesBackToTheFirstVariant) {
    AnalyserSession s;
    s.enter("1", {5, 1, 0});
    s.answer("2");
    s.answer("2");
    s.run_until_waiting();
    EXPECT_EQ(dump(s.screen()), analysis_screen_of("1", {5, 1, 0}));
}

TEST(AnalyserMenu, TheVerdictFollowsTheVariant) {
    // Two ones: the side to move loses when the last replacement wins, and wins when it loses.
    AnalyserSession s;
    s.enter("2", {1, 1});
    s.run_until_waiting();
    EXPECT_EQ(row(s.screen(), 20), "Nim-Auroisma: 0. O prVtos to brIskei 0 kai xAnei.");

    AnalyserSession switched;
    switched.enter("2", {1, 1});
    switched.answer("2");
    switched.run_until_waiting();
    EXPECT_EQ(text_at(switched.screen(), 1, 1, 60), analyser_banner(Variant::last_loses).substr(0, 60));
    EXPECT_EQ(row(switched.screen(), 20),
              "Nim-Auroisma: 0. Den metrA: o prVtos afHnei perittEs monAdes kai kerdIzei.");
}

TEST(AnalyserMenu, ThreeAsksForTheNumberByItsValueAndRefusesValuesNotOnTheBoard) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("3");
    // Slot numbers 1 and 2 are not values of the board; 0 is not on it either, nor the 0
    // of a line without a number. (An empty line leaves the question: way_out_test.cpp.)
    for (const std::string line : {"1", "2", "0", "x", "6", "-3", "99999"}) {
        s.answer_line(line);
    }
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 7);
    // Shaped like the game's move question: the answer one blank after the question.
    EXPECT_EQ(row(s.screen(), 21), change_question);
    EXPECT_TRUE(blank(s.screen(), 22));
    EXPECT_EQ(row(s.screen(), 23), row_of({{52, way_back}}));
    // The analysis stays in view while the question is asked.
    EXPECT_EQ(text_at(s.screen(), 2, 34, 5), " 1 <-");
}

TEST(AnalyserMenu, ThreeNamesTheFirstNumberHoldingTheValueAndAsksItsNewValue) {
    struct Case {
        std::vector<int> values;
        std::string named;
        std::string new_value;
        std::vector<int> changed;
    };
    const std::vector<Case> cases{
        // By value, not by place: 3 is the first number here, not the third.
        {{3, 4, 5}, "3", "7", {7, 4, 5}},
        // The first of two equal numbers; rounding as at every other typed number.
        {{5, 3, 5}, "5", "0", {0, 3, 5}},
        {{5, 6, 5}, "5.5", "2", {5, 2, 5}},
        // A 0 may be named (the first of two), and a number raised to 99 or kept as it is.
        {{2, 0, 0}, "0", "99", {2, 99, 0}},
        {{4, 0, 0}, "0", "3", {4, 3, 0}},
        {{2, 0, 0}, "2", "2", {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("values " + ::testing::PrintToString(c.values) + ", named " + c.named);
        AnalyserSession s;
        s.enter("2", c.values);
        s.answer("3");
        s.answer_line(c.named);
        s.answer_line(c.new_value);
        s.run_until_waiting();
        EXPECT_EQ(s.bells(), 0);
        EXPECT_EQ(dump_without_new_start_note(s.screen()), analysis_screen_of("2", c.changed));
    }
}

TEST(AnalyserMenu, ThreeAsksTheNewValueAsTheGameAsksAReplacementFromZeroToNinetyNine) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("3");
    s.answer_line("4");
    s.answer_line("100");
    s.answer_line("-1");
    s.answer_line("99.5");
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 3);
    EXPECT_EQ(row(s.screen(), 21), "DVste ton ariumO, o opoIos antikauistA ton 4 kai poy prEpei na eInai");
    EXPECT_EQ(row(s.screen(), 22), "apO 0 mExri kai 99 ?");
    EXPECT_EQ(row(s.screen(), 23), row_of({{52, way_back}}));
}

TEST(AnalyserMenu, ThreeChangesOneNumberAndAnalysesAgain) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("3");
    s.answer_line("4");
    s.answer_line("100");  // refused: the value question again
    s.answer_line("1");
    s.run_until_waiting();
    const Screen& screen = s.screen();
    EXPECT_EQ(s.bells(), 1);
    // 3, 1, 5 has nim-sum 7: only 5 has a good move, to 2.
    EXPECT_EQ(row(screen, 2),
              row_of({{1, first_to_move}, {24, "AnAlysh:"}, {40, " 3"}, {43, "->  4"}, {75, "0 1 1"}}))
        << dump(screen);
    EXPECT_EQ(row(screen, 3), row_of({{13, heading_allowed}, {40, " 1"}, {43, "->  6"}, {75, "0 0 1"}}));
    EXPECT_EQ(row(screen, 4),
              row_of({{10, heading_forbidden}, {34, " 2 <-"}, {40, " 5"}, {66, "0 1 0 <- 1 0 1"}}));
    EXPECT_EQ(row(screen, 6),
              row_of({{1, " 3 ->  4: ua Eprepe na megalVsei"}, {61, nim_sum_label}, {75, "1 1 1"}}));
    EXPECT_EQ(row(screen, 20), "Nim-Auroisma: 7. O prVtos to afHnei 0 kai kerdIzei.");
    // The changed position starts a line of its own, and the screen says so.
    expect_menu(screen, MenuShown{true, false, true});
    EXPECT_EQ(dump_without_new_start_note(screen), analysis_screen_of("2", {3, 1, 5}));
}

TEST(AnalyserMenu, ThreeMayMakeAFinishedGameAndRaiseANumberAgain) {
    AnalyserSession finished;
    finished.enter("1", {2, 0});
    finished.answer("3");
    finished.answer_line("2");
    finished.answer_line("0");
    finished.run_until_waiting();
    EXPECT_EQ(dump_without_new_start_note(finished.screen()), analysis_screen_of("1", {0, 0}));
    EXPECT_EQ(row(finished.screen(), 20),
              "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o prVtos.");

    AnalyserSession raised;
    raised.enter("1", {2, 0});
    raised.answer("3");
    raised.answer_line("2");
    raised.answer_line("0");
    raised.answer("3");
    raised.answer_line("0");
    raised.answer_line("99");
    raised.run_until_waiting();
    EXPECT_EQ(dump_without_new_start_note(raised.screen()), analysis_screen_of("1", {99, 0}));
}

TEST(AnalyserMenu, OneStartsAgainFromTheVariantOnACleanScreen) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("1");
    s.run_until_waiting();
    EXPECT_EQ(text_at(s.screen(), 1, 1, 80), analyser_banner(std::nullopt));
    for (int r = 2; r <= 20; ++r) {
        EXPECT_TRUE(blank(s.screen(), r)) << dump(s.screen());
    }
    EXPECT_EQ(row(s.screen(), 21), "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:");
    EXPECT_EQ(row(s.screen(), 24), end_hint);
}

TEST(AnalyserMenu, ASmallerPositionAfterwardsKeepsNothingOfTheLargerOne) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5, 6, 7});
    s.answer("1");
    s.enter("1", {1, 1});
    s.run_until_waiting();
    EXPECT_EQ(dump(s.screen()), analysis_screen_of("1", {1, 1}));
}

TEST(AnalyserEnd, TheStopRequestDuringALineEndsAtOnceAndLeavesTheScreen) {
    AnalyserSession s;
    s.answer("2");
    s.answer("1");  // the count, being typed
    s.answer_break();
    const RunResult result = s.run();
    ASSERT_EQ(result.end, RunEnd::program_ended) << dump(s.screen());
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_EQ(row(s.screen(), 22), "ApO 1 mExri 18? 1");
    EXPECT_EQ(s.platform.seconds(), 3.0);
}

TEST(AnalyserEnd, TheStopRequestAtTheMenuEndsWithTheNextKeyWhichIsDiscarded) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer_break();
    s.answer("1");  // would start a new position
    const RunResult result = s.run();
    ASSERT_EQ(result.end, RunEnd::program_ended) << dump(s.screen());
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_EQ(dump(s.screen()), analysis_screen_of("2", {3, 4, 5}));
}

}  // namespace
}  // namespace morvelis::testing
