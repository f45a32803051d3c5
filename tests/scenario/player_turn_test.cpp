// SPDX-License-Identifier: MIT
// The player's turn on a board set up for the test: which number an answer names, what
// is refused, the analysis once per turn, the new-game letters, the replacement
// question and the slide of the marker.
#include <gtest/gtest.h>

#include <vector>

#include "engine/computer_move.hpp"
#include "engine/player_turn.hpp"
#include "support/scenario.hpp"

namespace morvelis::testing {
namespace {

using enum Variant;

// Each entry is a single byte. The same letters end the match at the move question but count as 0
// at the replacement question, so both tests go through this list.
const std::vector<std::string> new_game_letters = {"n", "N", "\xA4", "\x8C"};
const std::vector<std::string> analysis_letters = {"a", "A", "\x98", "\x80"};

// Plays one player's turn and returns its result (nullopt: the script ran out first).
std::optional<PlayerTurnResult> play_turn(Scenario& s) {
    // The result is handed out through the capture, and stays empty when player_turn does not
    // return.
    std::optional<PlayerTurnResult> result;
    s.run([&result](Context& context) { result = player_turn(context); });
    return result;
}

std::vector<int> current_values(const GameState& state) {
    std::vector<int> values;
    // Slots are numbered from 1, so element 0 of the returned vector is slot 1.
    for (int slot = 1; slot <= state.number_count; ++slot) {
        values.push_back(state.current_value[slot]);
    }
    return values;
}

ScenarioCheck values_are(std::vector<int> expected) {
    // The list is captured by value because the check runs at a later wait, after this function
    // has returned.
    return [expected](const Scenario& s) { EXPECT_EQ(current_values(s.state()), expected); };
}

// The 5 stands in slots 1 and 3; only slot 1 may change.
TEST(PlayerTurn, NamesTheFirstSlotHoldingTheTypedValue) {
    Scenario s;
    s.set_position({last_wins, 3, {5, 3, 5}});
    s.sees_move_question().types("5\r");
    s.sees_replacement_question(5).types("2\r");
    EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
    EXPECT_EQ(current_values(s.state()), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(s.state().player_moves, 1);
    // Slot n is shown on screen row n + 1, so slot 1 is row 2.
    EXPECT_EQ(s.state().last_move_row, 2);
    // The totals must follow the move: 2 + 3 + 5 is 10, and 2 xor 3 xor 5 is 4.
    EXPECT_EQ(s.state().current.sum, 10);
    EXPECT_EQ(s.state().current.nim_sum, 2 ^ 3 ^ 5);
    EXPECT_EQ(text_at(s.screen(), 2, 40, 2), " 2");
    EXPECT_EQ(attribute_at(s.screen(), 2, 40), inverse_attribute);
    // The marker shows the value that was named, 5, while the board beside it already shows the
    // new 2.
    EXPECT_EQ(text_at(s.screen(), 2, 71, 7), "  P  5 ");
    EXPECT_EQ(text_at(s.screen(), 4, 40, 2), " 5");
    EXPECT_TRUE(blank(s.screen(), 21) && blank(s.screen(), 22) && blank(s.screen(), 23));
}

// A refusal must leave the values and the move count alone, and the turn must still accept a
// proper answer afterwards. The 5.6 is refused although the board has 5s, because it rounds to 6.
TEST(PlayerTurn, RefusesAnswersThatNameNoNumberWithABeep) {
    // 0 (even with a 0 on the board), nothing, a letter, values no slot holds, and values
    // beyond 16 bits (they saturate to 32767 or -32768, which no slot holds).
    const std::vector<std::string> refused = {"0",    "",      "b",      "12",     "-3",
                                              "1E10", "99999", "-99999", "&HFFFF", "5.6"};
    for (const std::string& answer : refused) {
        SCOPED_TRACE("typed \"" + printable(answer) + "\"");
        Scenario s;
        s.set_position({last_wins, 3, {5, 0, 3, 5}});
        s.types(answer + "\r");
        s.sees_move_question()
            .beeps(1)
            .check(values_are({5, 0, 3, 5}))
            .check([](const Scenario& sc) { EXPECT_EQ(sc.state().player_moves, 0); })
            .types("3\r");
        // beeps() counts from the previous wait, so the refusal's beep is not seen again here;
        // bells() in other tests is the total for the run.
        s.sees_replacement_question(3).beeps(0).types("0\r");
        EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
        EXPECT_EQ(current_values(s.state()), (std::vector<int>{5, 0, 0, 5}));
        EXPECT_EQ(s.state().player_moves, 1);
    }
}

TEST(PlayerTurn, ATypedValueIsRoundedHalfToEven) {
    struct Case {
        std::string typed;
        int named;
        int slot;
    };
    // The board holds both neighbours of each half, so wrong rounding would name another slot
    // instead of being refused: 6.5 taken as 7 would name slot 1, not slot 2.
    const Case cases[] = {{"7.4", 7, 1}, {"6.5", 6, 2}, {"7.5", 8, 3}, {"  8", 8, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("typed " + c.typed);
        Scenario s;
        s.set_position({last_wins, 3, {7, 6, 8}});
        s.types(c.typed + "\r");
        s.sees_replacement_question(c.named).beeps(0).types("0\r");
        EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
        EXPECT_EQ(s.state().current_value[c.slot], 0);
        EXPECT_EQ(s.state().last_move_row, c.slot + 1);
    }
}

TEST(PlayerTurn, EveryAnalysisLetterShowsTheAnalysis) {
    for (const std::string& letter : analysis_letters) {
        SCOPED_TRACE("typed \"" + printable(letter) + "\"");
        Scenario s;
        s.set_position({last_wins, 3, {3, 4, 5}});
        s.types(letter + "\r");
        // The false argument expects the move question without the offer of an analysis, since the
        // turn's only one has just been used.
        s.sees_at(2, 24, "AnAlysh:")
            .sees_move_question(false)
            .beeps(0)
            .check([](const Scenario& sc) {
                EXPECT_EQ(sc.state().analyses_requested, 1);
                EXPECT_FALSE(sc.state().analysis_available);
            })
            .types("n\r");
        EXPECT_EQ(play_turn(s), PlayerTurnResult::new_game);
    }
}

// Four analysis letters are typed, but only the first of each player's turn is honoured. The two
// in between are refused with a beep, and the turn goes on to a normal move.
TEST(PlayerTurn, TheAnalysisIsOfferedOncePerTurnAndAgainAfterTheComputerMoves) {
    Scenario s;
    s.set_position({last_wins, 3, {3, 4, 5}});
    s.sees_move_question(true).types("A\r");
    s.sees_move_question(false).types("A\r");
    s.sees_move_question(false).beeps(1).types("\x98\r");
    s.sees_move_question(false).beeps(1).types("3\r");
    s.sees_replacement_question(3).types("1\r");
    // 1, 4, 5 has nim-sum 0; the computer's random move takes the 1. Its move erased the
    // listing, and the new turn offers the analysis again.
    s.sees_board({0, 4, 5})
        .sees_blank(2, 13, 39)
        .sees_blank(3, 13, 39)
        .sees_blank(3, 42, 71)
        .sees_blank(4, 42, 71)
        .sees_move_question(true)
        .check([](const Scenario& sc) {
            EXPECT_TRUE(sc.state().analysis_available);
            EXPECT_EQ(sc.state().analyses_requested, 1);
            EXPECT_EQ(sc.state().player_moves, 1);
        })
        .types("a\r");
    s.sees_at(2, 24, "AnAlysh:").sees_move_question(false).types("n\r");
    // Both turns of the player and the computer's reply share one run, so the queued waits are met
    // in order across the three calls. An ASSERT that fails leaves the lambda at once, and the
    // later turns are not played.
    s.run([](Context& context) {
        ASSERT_EQ(player_turn(context), PlayerTurnResult::move_made);
        ASSERT_EQ(computer_turn(context), TurnOutcome::player_to_move);
        EXPECT_EQ(player_turn(context), PlayerTurnResult::new_game);
    });
    // The refused letters are not counted: one request for each of the two turns.
    EXPECT_EQ(s.state().analyses_requested, 2);
}

TEST(PlayerTurn, TheNewGameLettersAbandonTheMatchAtTheMoveQuestion) {
    for (const std::string& letter : new_game_letters) {
        SCOPED_TRACE("typed \"" + printable(letter) + "\"");
        Scenario s;
        s.set_position({last_wins, 3, {3, 4, 5}});
        s.types(letter + "\r");
        EXPECT_EQ(play_turn(s), PlayerTurnResult::new_game);
        // One wait and no beep: the letter takes effect at once, with no question to confirm it.
        EXPECT_EQ(s.waits(), 1);
        EXPECT_EQ(s.bells(), 0);
        EXPECT_EQ(s.state().player_moves, 0);
        EXPECT_EQ(current_values(s.state()), (std::vector<int>{3, 4, 5}));
    }
}

// Only 0 is smaller than 1, so the replacement is already decided and the single wait is the move
// question.
TEST(PlayerTurn, NamingAOneAsksNoSecondQuestion) {
    Scenario s;
    s.set_position({last_wins, 3, {4, 1}});
    s.types("1\r");
    EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
    EXPECT_EQ(s.waits(), 1);
    EXPECT_EQ(current_values(s.state()), (std::vector<int>{4, 0}));
    EXPECT_EQ(text_at(s.screen(), 3, 40, 2), " 0");
    EXPECT_EQ(text_at(s.screen(), 3, 71, 7), "  P  1 ");
}

TEST(PlayerTurn, TheReplacementMustBeSmallerAndNotNegative) {
    Scenario s;
    s.set_position({last_wins, 3, {9, 2}});
    s.types("9\r");
    // Rounding comes before the comparison: 9.5 becomes 10 and -0.6 becomes -1, both out of range.
    // The 9 itself is refused because a move has to lower the number.
    const std::vector<std::string> refused = {"9", "10", "-1", "99999", "-99999", "9.5", "-0.6"};
    for (const std::string& answer : refused) {
        s.sees_replacement_question(9).types(answer + "\r");
        // This belongs to the next wait, not to the answer just typed: the beep is heard by the
        // time the question is asked again. After the last refusal it joins the expectation for
        // the answer 8.
        s.beeps(1);
    }
    s.sees_replacement_question(9).types("8\r");
    EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
    EXPECT_EQ(current_values(s.state()), (std::vector<int>{8, 2}));
    // The refusals did not repeat the slide: one named number, one move.
    EXPECT_EQ(s.state().player_moves, 1);
}

TEST(PlayerTurn, AcceptedReplacements) {
    struct Case {
        std::string typed;
        int becomes;
    };
    // An empty line and a letter both read as 0, which is a legal replacement, whereas the move
    // question refuses 0. Rounding can bring an answer into range: -0.4 becomes 0, and 7.5 becomes
    // 8, still below 9.
    std::vector<Case> cases = {{"0", 0}, {"8", 8}, {"", 0}, {"b", 0}, {"7.5", 8}, {"-0.4", 0}};
    for (const std::string& letter : new_game_letters) {
        cases.push_back({letter, 0});  // no letter means anything here
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + printable(c.typed) + "\"");
        Scenario s;
        s.set_position({last_wins, 3, {9, 2}});
        s.types("9\r");
        s.sees_replacement_question(9).types(c.typed + "\r");
        EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
        EXPECT_EQ(s.state().current_value[1], c.becomes);
        EXPECT_EQ(s.bells(), 0);
        // The board field is two columns wide, so 8 is expected as a space and an 8.
        EXPECT_EQ(text_at(s.screen(), 2, 40, 2), format_field("##", c.becomes));
    }
}

// Two things must be wiped: the marker left by the computer's last move, and on the named number's
// row everything left of the new marker. The analysis is requested first so that this row has
// listing text to lose.
TEST(PlayerTurn, TheSlideWipesItsRowUpToTheMarkerBlock) {
    Scenario s;
    s.set_position({last_wins, 3, {3, 4, 5}});
    // The computer's marker of its last move, on row 3.
    s.state().last_move_row = 3;
    // The five characters fill columns 4 to 8 of row 3, inside the range 1 to 10 that must be
    // blank later. The colours are set back afterwards so that the turn starts in the normal ones.
    s.context().console.locate(3, 4);
    s.context().console.set_colour(0, 7);
    s.context().console.print_text(" 9 C ");
    s.context().console.set_colour(7, 0);
    s.types("A\r");
    // Row 4 of the listing shows 5 forbidden ("->  7" at columns 43-47).
    s.sees_at(4, 43, "->  7").types("5\r");
    // The 5 is in slot 3, so its row is 4. The marker fills columns 71 to 77 in three parts: one
    // normal cell, two blinking ones that end with the P, and four inverse ones holding the old
    // value.
    s.sees_replacement_question(5)
        .sees_blank(3, 1, 10)
        .sees_blank(4, 1, 70)
        .sees_at(4, 71, "  P  5 ")
        .sees_attributes(4, 71, 71, normal_attribute)
        .sees_attributes(4, 72, 73, blinking_attribute)
        .sees_attributes(4, 74, 77, inverse_attribute)
        .sees_blank(4, 78, 80)
        .sees_at(2, 34, " 1 <-")  // the other rows of the listing stay
        .sees_at(3, 43, "->  6")
        .types("2\r");
    EXPECT_EQ(play_turn(s), PlayerTurnResult::move_made);
    EXPECT_EQ(text_at(s.screen(), 4, 40, 2), " 2");
    // The marker still shows 5 after the number became 2, and the remembered row has moved from 3
    // to 4.
    EXPECT_EQ(text_at(s.screen(), 4, 71, 7), "  P  5 ");
    EXPECT_EQ(s.state().last_move_row, 4);
}

}  // namespace
}  // namespace morvelis::testing
