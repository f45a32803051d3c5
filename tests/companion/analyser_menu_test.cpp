// The menu after an analysis: another position, the other variant, one number changed;
// its refusals; and the stop request that ends the analyser as it ends the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/analyser_screen.hpp"
#include "companion/analyser_session.hpp"
#include "engine/match_screen_fixture.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

constexpr std::uint8_t scan_f1 = 0x3B;
constexpr std::uint8_t scan_left = 0x4B;

const std::string heading_allowed = "EPITREPTeS KINhSEIS";
const std::string heading_forbidden = "APAGOREYMeNES KINhSEIS";
const std::string side_to_move_wins = "Me svstO paixnIdi kerdIzei aytOs poy paIzei tVra.";
const std::string other_side_wins = "Me svstO paixnIdi kerdIzei o antIpalos.";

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
    s.answer("4");
    s.answer("a");
    s.answer("0");
    s.answer("\r");
    s.answer_extended(scan_f1);
    s.answer_extended(scan_left);
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 6);
    EXPECT_EQ(dump(s.screen()), analysis_screen_of("2", {3, 4, 5}));
}

TEST(AnalyserMenu, TwoShowsTheSamePositionUnderTheOtherVariant) {
    AnalyserSession s;
    s.enter("1", {5, 1, 0});
    s.answer("2");
    s.run_until_waiting();
    const Screen& screen = s.screen();
    // Under "k" the nim-sum listing applies, and nothing of the end-game listing is left.
    EXPECT_EQ(text_at(screen, 1, 1, 80), analyser_banner(last_wins));
    EXPECT_EQ(row(screen, 2), row_of({{24, "AnAlysh:"}, {34, " 1 <-"}, {40, " 5"}})) << dump(screen);
    EXPECT_EQ(row(screen, 3), row_of({{13, heading_allowed}, {40, " 1"}, {43, "->  5"}, {49, heading_forbidden}}));
    EXPECT_EQ(row(screen, 4), row_of({{40, " 0"}, {43, "->  4"}}));
    EXPECT_EQ(row(screen, 20), "Nim-ajIa ths uEshs: 4  " + side_to_move_wins);
    EXPECT_EQ(row(screen, 21), "Gia Allh uEsh,                         patHste 1");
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
    EXPECT_EQ(row(s.screen(), 20), "Nim-ajIa ths uEshs: 0  " + other_side_wins);

    AnalyserSession switched;
    switched.enter("2", {1, 1});
    switched.answer("2");
    switched.run_until_waiting();
    EXPECT_EQ(text_at(switched.screen(), 1, 1, 80), analyser_banner(last_loses));
    EXPECT_EQ(row(switched.screen(), 20), "Nim-ajIa ths uEshs: 0  " + side_to_move_wins);
}

TEST(AnalyserMenu, ThreeAsksWhichNumberAndRefusesOthersThanOneToTheCount) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("3");
    for (const std::string line : {"0", "4", "x", "", "-1"}) {
        s.answer_line(line);
    }
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 5);
    EXPECT_EQ(row(s.screen(), 21), "Poion ariumO uElete na allAjete;");
    EXPECT_EQ(row(s.screen(), 22), "ApO 1 mExri 3 ?");
    EXPECT_TRUE(blank(s.screen(), 23));
    // The analysis stays in view while the question is asked.
    EXPECT_EQ(text_at(s.screen(), 2, 34, 5), " 1 <-");
}

TEST(AnalyserMenu, ThreeAsksTheNewValueAndRefusesOthersThanZeroToNinetyNine) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("3");
    s.answer_line("2");
    s.answer_line("100");
    s.answer_line("-1");
    s.run_until_waiting();
    EXPECT_EQ(s.bells(), 2);
    EXPECT_TRUE(blank(s.screen(), 21));
    EXPECT_EQ(row(s.screen(), 22), "AriumOs 2 ( ApO 0 mExri 99 ) ?");
    EXPECT_TRUE(blank(s.screen(), 23));
}

TEST(AnalyserMenu, ThreeChangesOneNumberAndAnalysesAgain) {
    AnalyserSession s;
    s.enter("2", {3, 4, 5});
    s.answer("3");
    s.answer_line("2");
    s.answer_line("100");  // refused: the value question again
    s.answer_line("1");
    s.run_until_waiting();
    const Screen& screen = s.screen();
    EXPECT_EQ(s.bells(), 1);
    // 3, 1, 5 has nim-sum 7: only 5 has a good move, to 2.
    EXPECT_EQ(row(screen, 2), row_of({{24, "AnAlysh:"}, {40, " 3"}, {43, "->  4"}})) << dump(screen);
    EXPECT_EQ(row(screen, 3), row_of({{13, heading_allowed}, {40, " 1"}, {43, "->  6"}, {49, heading_forbidden}}));
    EXPECT_EQ(row(screen, 4), row_of({{34, " 2 <-"}, {40, " 5"}}));
    EXPECT_EQ(row(screen, 20), "Nim-ajIa ths uEshs: 7  " + side_to_move_wins);
    EXPECT_EQ(dump(screen), analysis_screen_of("2", {3, 1, 5}));
}

TEST(AnalyserMenu, ThreeMayMakeAFinishedGameAndRaiseANumberAgain) {
    AnalyserSession finished;
    finished.enter("1", {2, 0});
    finished.answer("3");
    finished.answer_line("1");
    finished.answer_line("0");
    finished.run_until_waiting();
    EXPECT_EQ(dump(finished.screen()), analysis_screen_of("1", {0, 0}));

    AnalyserSession raised;
    raised.enter("1", {2, 0});
    raised.answer("3");
    raised.answer_line("1");
    raised.answer_line("0");
    raised.answer("3");
    raised.answer_line("2");
    raised.answer_line("99");
    raised.run_until_waiting();
    EXPECT_EQ(dump(raised.screen()), analysis_screen_of("1", {0, 99}));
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
