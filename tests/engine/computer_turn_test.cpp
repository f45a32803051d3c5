// SPDX-License-Identifier: MIT
// The computer's turn on the headless console: the erasing, the slide and its timing,
// the board afterwards, and the one random draw of a random move.
#include <gtest/gtest.h>

#include <cstdint>

#include "console/random.hpp"
#include "engine/analysis.hpp"
#include "engine/computer_move.hpp"
#include "engine/match_screen_fixture.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis {
namespace {

using enum Variant;

using testing::attribute_at;
using testing::blank;
using testing::dump;
using testing::MatchScreen;
using testing::row;
using testing::row_of;
using testing::text_at;

// The tests here draw a board through MatchScreen, play show_computer_move or computer_turn on it,
// then read back what the turn left on the screen, in the state or on the virtual clock. The first
// call is handed a finished move as slot, old value and new value; the second chooses the move
// itself and returns the outcome. Number n stands on row n + 1 with its value in columns 40-41, so
// the expected rows follow from the slot. Durations are counted in ticks of about 0.0549 s, which
// makes 44 ticks about 2.417 s.
constexpr double tick = 65536.0 / 1193180.0;

void expect_attribute(const Screen& screen, int r, int first, int last, std::uint8_t attribute) {
    for (int c = first; c <= last; ++c) {
        EXPECT_EQ(attribute_at(screen, r, c), attribute) << "row " << r << ", column " << c;
    }
}

// Leaves behind what a turn needs to find from the player's last move: a marker in columns 71-76
// of row r, and last_move_row pointing at that row. The colour goes back to 7, 0 at the end so
// that text printed later does not take on the marker's colours.
void put_player_marker(MatchScreen& match, int r) {
    match.console.locate(r, 71);
    match.console.print_text(" ");
    match.console.set_colour(16, 7);
    match.console.print_text(" P");
    match.console.set_colour(0, 7);
    match.console.print_text(" 9 ");
    match.console.set_colour(7, 0);
    match.state.last_move_row = static_cast<std::int16_t>(r);
}

TEST(ShowComputerMove, SlidesTheOldValueToTheComputersMarker) {
    MatchScreen match(last_wins, 3, {3, 4, 5});
    put_player_marker(match, 4);
    const double start = match.platform.seconds();

    // Lowering 3 to 1 leaves 1, 4, 5, whose nim-sum is 0 and whose sum is 10, the values the state
    // checks below expect.
    show_computer_move(match.context, {1, 3, 1});
    const Screen& screen = match.console.screen();

    // Row 2: the marker at columns 4-8, a normal blank at 9, nothing up to the board,
    // the new value at 40-41.
    EXPECT_EQ(row(screen, 2), row_of({{4, " 3 C"}, {40, " 1"}})) << dump(screen);
    expect_attribute(screen, 2, 4, 6, inverse_attribute);
    expect_attribute(screen, 2, 7, 8, blinking_attribute);
    expect_attribute(screen, 2, 9, 39, normal_attribute);
    expect_attribute(screen, 2, 40, 41, inverse_attribute);
    expect_attribute(screen, 2, 42, 80, normal_attribute);
    expect_attribute(screen, 2, 1, 3, normal_attribute);

    // The player's marker is gone; the other board values stand.
    EXPECT_EQ(row(screen, 3), row_of({{40, " 4"}}));
    EXPECT_EQ(row(screen, 4), row_of({{40, " 5"}}));
    // Attributes are checked besides the text, because a blank left in the marker's colours would
    // still pass the row comparison above.
    expect_attribute(screen, 4, 71, 77, normal_attribute);

    // Nothing in the prompt area, no sound.
    for (int r = 5; r <= 25; ++r) {
        EXPECT_TRUE(blank(screen, r)) << "row " << r;
    }
    EXPECT_TRUE(match.platform.bells().empty());
    EXPECT_FALSE(screen.cursor_visible());

    EXPECT_EQ(match.state.current_value[1], 1);
    EXPECT_EQ(match.state.current.nim_sum, 0);
    EXPECT_EQ(match.state.current.sum, 10);
    EXPECT_EQ(match.state.last_move_row, 2);

    // 0.4 s are 7 ticks and each of the 37 steps waits for the next tick: 44 ticks
    // from the tick the turn starts on.
    EXPECT_NEAR(match.platform.seconds() - start, 44 * tick, 1e-6);
}

TEST(ShowComputerMove, TheFirstPauseEndsAtTheNextTick) {
    MatchScreen match(last_wins, 3, {3, 4, 5});
    // Half a tick is already gone when the turn starts. The waits end on tick boundaries, so the
    // turn still finishes at tick 44 and lasts 43.5 ticks. The cast drops less than a nanosecond,
    // well inside the tolerance.
    match.platform.sleep_until(MonoTime{static_cast<std::int64_t>(tick / 2 * 1e9)});
    const double start = match.platform.seconds();
    show_computer_move(match.context, {1, 3, 1});
    EXPECT_NEAR(match.platform.seconds() - start, 43.5 * tick, 1e-6);
}

TEST(ShowComputerMove, ErasesTheAnalysisListingBeforeTheSlide) {
    MatchScreen match(last_wins, 3, {3, 4});
    show_analysis(match.context);
    // Proves that there is a listing to erase; without it the checks on the erased rows could pass
    // on a screen that never held one.
    ASSERT_FALSE(blank(match.console.screen(), 3, 13, 39));
    put_player_marker(match, 3);

    show_computer_move(match.context, {2, 4, 3});
    const Screen& screen = match.console.screen();
    EXPECT_EQ(row(screen, 2), row_of({{40, " 3"}})) << dump(screen);
    EXPECT_EQ(row(screen, 3), row_of({{4, " 4 C"}, {40, " 3"}})) << dump(screen);
    EXPECT_EQ(match.state.last_move_row, 3);
    EXPECT_FALSE(match.state.analysis_available) << "the player's turn sets it back";
}

TEST(ShowComputerMove, ErasesExactlyTheListingColumnsAndThePlayersMarker) {
    MatchScreen match(last_wins, 3, {3, 4, 6});
    for (int r = 2; r <= 5; ++r) {
        // Fills everything but the board columns 40-41 with marks, one row further than the three
        // numbers reach, so that whatever the turn clears shows up as a gap.
        for (const auto& [first, last] : {std::pair{1, 39}, std::pair{42, 80}}) {
            match.console.locate(r, first);
            match.console.print_text(std::string(static_cast<std::size_t>(last - first + 1), '#'));
        }
    }
    // No listing is drawn here: the false flag alone makes the turn clear the listing columns.
    match.state.analysis_available = false;
    match.state.last_move_row = 3;

    show_computer_move(match.context, {3, 6, 7 ^ 6});  // slot 3 on row 4
    const Screen& screen = match.console.screen();
    const std::string marks_12 = std::string(12, '#');
    // 12 marks, 27 blanks, the value, 30 blanks and 9 marks make up the 80 columns, so a row
    // without a marker is cleared in columns 13-39 and 42-71.
    EXPECT_EQ(row(screen, 2), marks_12 + std::string(27, ' ') + " 3" + std::string(30, ' ') + "#########")
        << dump(screen);
    // Row 3 is last_move_row, so the clearing on the right goes on to column 77 and takes the
    // player's marker with it.
    EXPECT_EQ(row(screen, 3), marks_12 + std::string(27, ' ') + " 4" + std::string(36, ' ') + "###");
    EXPECT_EQ(row(screen, 4), row_of({{1, "### 6 C"}, {40, " 1"}, {72, "#########"}}));
    EXPECT_EQ(row(screen, 5), std::string(39, '#') + "  " + std::string(39, '#')) << "not a board row";
}

TEST(ShowComputerMove, LeavesTheAreaBesideTheBoardAloneWithoutAListing) {
    MatchScreen match(last_wins, 3, {3, 4});
    // Row 3 is used because the move is on row 2, where the slide itself would wipe the text. The
    // fixture starts with analysis_available true, which counts as no listing on the screen.
    match.console.locate(3, 13);
    match.console.print_text("kept");
    show_computer_move(match.context, {1, 3, 2});
    EXPECT_EQ(text_at(match.console.screen(), 3, 13, 4), "kept");
}

TEST(ShowComputerMove, ShowsATwoDigitValueAndAZero) {
    MatchScreen match(last_wins, 3, {20, 13, 0});
    show_computer_move(match.context, {1, 20, 13});
    const Screen& screen = match.console.screen();
    EXPECT_EQ(row(screen, 2), row_of({{4, "20 C"}, {40, "13"}})) << dump(screen);
    EXPECT_EQ(row(screen, 4), row_of({{40, " 0"}}));
}

// The draws a fresh generator seeded with 1 gives.
double draw_number(int n) {
    // Returns draw n counted from 1, by running a fresh generator n times, so the result does not
    // depend on any console's generator.
    RandomGenerator generator;
    generator.seed(1);
    double r = 0;
    for (int i = 0; i < n; ++i) {
        r = generator.next_unit();
    }
    return r;
}

TEST(ComputerTurn, DrawsOnceForARandomMoveAndNotAtAllForTheNimMove) {
    MatchScreen random_turn(last_wins, 3, {1, 2, 3});  // nim-sum 0
    random_turn.console.seed_random(1);                // first draw 0.240234375: slot 1
    EXPECT_EQ(computer_turn(random_turn.context), TurnOutcome::player_to_move);
    EXPECT_EQ(random_turn.state.current_value[1], 0);
    // The console's next draw equals the second of a fresh generator, so the turn took exactly
    // one. The probe uses up a draw itself and therefore comes after the turn.
    EXPECT_EQ(random_turn.console.random_unit(), draw_number(2));

    MatchScreen nim_turn(last_wins, 3, {3, 4, 5});
    nim_turn.console.seed_random(1);
    EXPECT_EQ(computer_turn(nim_turn.context), TurnOutcome::player_to_move);
    EXPECT_EQ(nim_turn.state.current_value[1], 1);
    // Here the next draw is still the first one: lowering 3 to 1 was worked out without the
    // generator.
    EXPECT_EQ(nim_turn.console.random_unit(), draw_number(1));
}

TEST(ComputerTurn, EndsTheMatchAfterItsMove) {
    // Lowering 5 to 0 leaves a single 1, which the player has to take and so loses under
    // last_loses. The match ends although a number is still above zero.
    MatchScreen x_last_one(last_loses, 3, {0, 1, 5});
    EXPECT_EQ(computer_turn(x_last_one.context), TurnOutcome::computer_won);
    EXPECT_EQ(row(x_last_one.console.screen(), 4), row_of({{4, " 5 C"}, {40, " 0"}}));

    MatchScreen k_all_zeros(last_wins, 3, {0, 3});
    EXPECT_EQ(computer_turn(k_all_zeros.context), TurnOutcome::computer_won);

    // With 1, 1 either move leaves a single 1 for the player, who takes it and wins under
    // last_wins.
    MatchScreen k_total_one(last_wins, 3, {1, 1});
    k_total_one.console.seed_random(1);  // 0.24: slot 1
    EXPECT_EQ(computer_turn(k_total_one.context), TurnOutcome::player_won);
    EXPECT_EQ(row(k_total_one.console.screen(), 2), row_of({{4, " 1 C"}, {40, " 0"}}));
}

TEST(ComputerTurn, ConcedesWithoutAMoveWhenThePlayerHasWon) {
    // Three ones allow only three forced moves, and the computer would make the last of them. The
    // clock still at 0 shows that neither the pause nor the slide ran.
    MatchScreen x_three_ones(last_loses, 3, {1, 1, 1});
    EXPECT_EQ(computer_turn(x_three_ones.context), TurnOutcome::player_won);
    EXPECT_EQ(x_three_ones.platform.seconds(), 0.0);
    EXPECT_EQ(row(x_three_ones.console.screen(), 2), row_of({{40, " 1"}}));

    MatchScreen k_zeros(last_wins, 3, {0, 0});
    EXPECT_EQ(computer_turn(k_zeros.context), TurnOutcome::player_won);
    EXPECT_EQ(k_zeros.platform.seconds(), 0.0);
}

}  // namespace
}  // namespace morvelis
