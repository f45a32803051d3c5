// SPDX-License-Identifier: MIT
// Whole matches from the first setup question to the replay menu, played from the keys
// a player types. The computer's random moves draw 0, then 0.0314, ... (the scenario
// seeds the generator), so they take slot 1, or the next non-zero slot above it.
#include <gtest/gtest.h>

#include "game/credit_line.hpp"
#include "support/scenario.hpp"
#include "support/variant_printing.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

constexpr std::string_view variant_question =
    "An uElete, o paIkths poy ua antikatastHsei ton teleytaIo ariumO:";
constexpr std::string_view banner_wins = "                   O paIkths poy ua paIjei teleytaIos KERDiZEI";
constexpr std::string_view banner_loses = "                   O paIkths poy ua paIjei teleytaIos   XaNEI";
constexpr std::string_view computer_won = "LypoYmai. Den prosEjate polY.";
constexpr std::string_view player_won = "SYGXARHThRIA!!   KerdIsate.  PlHuos kinHsevn poy kAmate:";
constexpr std::string_view no_analysis = "Den zhtHsate oYte mia anAlysh.";
constexpr std::string_view praise = "Paizete polY dynatO paixnIdi.";

ScenarioCheck counters(int moves, int analyses) {
    return [moves, analyses](const Scenario& s) {
        EXPECT_EQ(s.state().player_moves, moves);
        EXPECT_EQ(s.state().analyses_requested, analyses);
    };
}

ScenarioCheck screen_cleared_above(int last_row) {
    return [last_row](const Scenario& s) {
        for (int r = 1; r <= last_row; ++r) {
            EXPECT_TRUE(blank(s.screen(), r)) << "row " << r;
        }
    };
}

TEST(WholeMatch, TheExampleMatchTheComputerWinsByTheLastReplacement) {
    Scenario s;
    s.sees(21, variant_question).types_setup({last_wins, 3, {3, 4, 5}});
    s.sees(1, banner_wins)
        .sees_attributes(1, 1, 80, inverse_attribute)
        .sees_board({3, 4, 5})
        .sees(5, credit_line)
        .sees_attributes(5, 1, static_cast<int>(credit_line.size()), inverse_attribute)
        .sees_who_moves_first()
        .types("3");
    s.sees_who_moves_first().beeps(1).types("1");
    // The player names 5; the marker has slid out to the right of row 4.
    s.sees_move_question().sees_blank(2, 1, 10).types("5\r");
    s.sees_replacement_question(5)
        .sees_blank(4, 1, 70)
        .sees_at(4, 71, "  P  5 ")
        .sees_attributes(4, 71, 71, normal_attribute)
        .sees_attributes(4, 72, 73, blinking_attribute)
        .sees_attributes(4, 74, 77, inverse_attribute)
        .types("1\r");
    // The computer answers 3, 4, 1 (nim-sum 6) by taking slot 2 from 4 to 2; its marker
    // stands left of row 3 and the player's marker is gone.
    s.sees_board({3, 2, 1})
        .sees_at(3, 4, " 4 C ")
        .sees_attributes(3, 4, 6, inverse_attribute)
        .sees_attributes(3, 7, 8, blinking_attribute)
        .sees_blank(4, 42, 80)
        .sees_move_question()
        .check(counters(1, 0))
        .types("3\r");
    s.sees_replacement_question(3).sees_blank(3, 1, 10).types("2\r");
    s.sees_board({2, 2, 0}).sees_at(4, 4, " 1 C ").types("2\r");  // 1 became 0
    s.sees_replacement_question(2).types("1\r");
    s.sees_board({1, 1, 0}).sees_at(3, 4, " 2 C ").types("1\r");  // 2 became 1; a 1 needs no second question
    s.sees_board({0, 0, 0})
        .sees(21, computer_won)
        .sees_attributes(21, 1, static_cast<int>(computer_won.size()), inverse_attribute)
        .sees_closing_prompt(22)
        .sees_blank(23)
        .beeps(1)
        .check(counters(4, 0))
        .types(" ");
    s.sees_replay_menu().check(screen_cleared_above(20)).types("1");
    // The same start again, with fresh counters.
    s.sees(1, banner_wins)
        .sees_board({3, 4, 5})
        .sees_blank(4, 42, 80)
        .sees_who_moves_first()
        .check(counters(0, 0))
        .check([](const Scenario& sc) {
            EXPECT_EQ(sc.state().current.sum, 12);
            EXPECT_EQ(sc.state().current.nim_sum, 2);
            EXPECT_EQ(sc.state().last_move_row, 2);
            EXPECT_TRUE(sc.state().analysis_available);
        });
    s.play_matches();
}

TEST(WholeMatch, ThePlayerWinsTheLastMoveWinsVariantAfterOneAnalysis) {
    Scenario s;
    s.types_setup({last_wins, 3, {2, 2}});
    s.sees_who_moves_first().types("2");
    // The computer starts from 2, 2 with a random move: slot 1 becomes 1.
    s.sees_board({1, 2}).sees_move_question().types("A\r");
    s.sees_at(2, 24, "AnAlysh:").sees_move_question(false).types("2\r");
    s.sees_replacement_question(2).types("1\r");
    // 1, 1: the computer takes a 1 and leaves the last one to the player.
    s.sees_board({0, 1})
        .sees(21, std::string(player_won) + " 1")
        .sees_attributes(21, 1, static_cast<int>(player_won.size()) + 3, inverse_attribute)
        .sees(22, "PlHuos analYsevn poy zhtHsate: 1")
        .sees_closing_prompt(23)
        .beeps(1)
        .check(counters(1, 1))
        .types("x");
    s.sees_replay_menu().types("1");
    s.sees_board({2, 2}).sees_who_moves_first().check(counters(0, 0));
    s.play_matches();
}

TEST(WholeMatch, ThePlayerWinsTheLastMoveLosesVariant) {
    Scenario s;
    s.types_setup({last_loses, 3, {3, 3}});
    s.sees(1, banner_loses).sees_who_moves_first().types("2");
    s.sees_board({2, 3}).types("3\r");
    s.sees_replacement_question(3).types("2\r");
    s.sees_board({1, 2}).types("2\r");
    s.sees_replacement_question(2).types("0\r");
    // A lone 1 is left to the computer, which would have to take it: no move is made.
    s.sees_board({1, 0})
        .sees(21, std::string(player_won) + " 2")
        .sees(22, no_analysis)
        .sees_closing_prompt(23)
        .check(counters(2, 0));
    s.play_matches();
}

TEST(WholeMatch, TheComputerWinsTheLastMoveLosesVariant) {
    Scenario s;
    s.types_setup({last_loses, 3, {3, 3}});
    s.sees_who_moves_first().types("1");
    s.types("3\r");
    s.sees_replacement_question(3).types("1\r");
    // 1, 3: the end-game rule takes the 3 away and the player must take the last 1.
    s.sees_board({1, 0}).sees(21, computer_won).sees_closing_prompt(22).check(counters(1, 0));
    s.play_matches();
}

struct ZeroMoveWin {
    Position start;
    std::initializer_list<int> board_at_the_end;
};

TEST(WholeMatch, ThePlayerCanWinWithoutMakingAMove) {
    const ZeroMoveWin cases[] = {
        {{last_wins, 3, {1, 1}}, {0, 1}},         // the computer's move leaves a total of 1
        {{last_loses, 3, {1, 1, 1}}, {1, 1, 1}},  // the computer would take the last 1: no move
    };
    for (const ZeroMoveWin& c : cases) {
        SCOPED_TRACE("variant " + variant_letter(c.start.variant));
        Scenario s;
        s.types_setup(c.start);
        s.sees_who_moves_first().types("2");
        s.sees_board(c.board_at_the_end)
            .sees(21, std::string(player_won) + " 0")
            .sees(22, no_analysis)
            .sees_closing_prompt(23)
            .check(counters(0, 0));
        s.play_matches();
    }
}

TEST(WholeMatch, AStrongGameIsPraisedAndThePromptScrollsTheScreen) {
    Scenario s;
    s.types_setup({last_wins, 3, {2, 3, 7, 1}});
    s.sees_who_moves_first().types("1");
    s.types("7\r");
    s.sees_replacement_question(7).types("0\r");
    s.sees_board({1, 3, 0, 1}).types("3\r");
    s.sees_replacement_question(3).types("0\r");
    // The closing prompt on row 24 ends its line: rows 1-24 move up one row, the banner
    // is gone and the board stands on rows 1-4.
    s.sees_board({0, 0, 0, 1}, 1)
        .sees(5, credit_line)
        .sees(20, std::string(player_won) + " 2")
        .sees(21, no_analysis)
        .sees(22, praise)
        .sees_closing_prompt(23)
        .sees_blank(24)
        .types(" ");
    s.sees_replay_menu().check(screen_cleared_above(20));
    s.play_matches();
}

TEST(WholeMatch, NoPraiseWhenOnlyOneStartingValueIsAboveOne) {
    Scenario s;
    s.types_setup({last_wins, 3, {1, 1, 1, 7}});
    s.sees_who_moves_first().types("1");
    s.types("7\r");
    s.sees_replacement_question(7).types("1\r");
    s.sees_board({0, 1, 1, 1}).types("1\r");
    s.sees(1, banner_wins)
        .sees_board({0, 0, 0, 1})
        .sees(21, std::string(player_won) + " 2")
        .sees(22, no_analysis)
        .sees_closing_prompt(23)
        .sees_blank(24);
    s.play_matches();
}

TEST(WholeMatch, TheNewGameLetterAbandonsTheMatchForTheReplayMenu) {
    Scenario s;
    s.types_setup({last_wins, 3, {3, 4, 5}});
    s.sees_who_moves_first().types("1");
    s.types("4\r");
    s.sees_replacement_question(4).types("0\r");
    s.sees_move_question().types("n\r");
    // No summary: the screen is cleared and the menu asked at once.
    s.sees_replay_menu().check(screen_cleared_above(20)).beeps(0).types("3");
    s.sees_replay_menu().check(screen_cleared_above(20)).beeps(1).types("2");
    // A new start begins with the variant question on the cleared screen.
    s.sees(21, variant_question).check(screen_cleared_above(20)).types_setup({last_loses, 1, {6, 6}});
    s.sees(1, banner_loses)
        .sees_board({6, 6})
        .sees(4, credit_line)
        .sees_who_moves_first()
        .check([](const Scenario& sc) {
            EXPECT_EQ(sc.state().variant, Variant::last_loses);
            EXPECT_EQ(sc.state().strength, 1);
            EXPECT_EQ(sc.state().number_count, 2);
            EXPECT_EQ(sc.state().start_value[3], 0);
        });
    s.play_matches();
}

}  // namespace
}  // namespace morvelis::testing
