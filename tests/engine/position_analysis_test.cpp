// SPDX-License-Identifier: MIT
// The analysis of positions: which listing, and per number the entry, its value and
// whether it is a good move.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis.hpp"

namespace morvelis {
namespace {

using enum Variant;

// Checks the analysis against a table of positions worked out by hand, one expected entry per
// number in slot order. The small builders, starting with this one, spell out the kinds of entry,
// and the entries are compared whole, so kind, value and good-move flag all have to agree. Further
// tests cover where an entry stands on the screen, reading a position out of a GameState, and who
// wins when few moves are left.
AnalysisEntry allowed(int slot, int t) {
    return {slot, EntryKind::allowed, static_cast<std::int16_t>(t), true};
}
// The value is the number XOR the nim-sum, just as for an allowed entry, but it is not lower than
// the number and so is no move: in 3, 4, 5 with nim-sum 2 the 4 gives 6.
AnalysisEntry forbidden(int slot, int t) {
    return {slot, EntryKind::forbidden, static_cast<std::int16_t>(t), false};
}
AnalysisEntry good(int slot, int v) {
    return {slot, EntryKind::endgame_value, static_cast<std::int16_t>(v), true};
}
// An endgame value that is shown without being a good move, because it does not lower the number.
AnalysisEntry plain(int slot, int v) {
    return {slot, EntryKind::endgame_value, static_cast<std::int16_t>(v), false};
}
// The value has to be 0 even though the kind is a blank, since the comparison covers it too.
AnalysisEntry dash(int slot) { return {slot, EntryKind::endgame_blank, 0, false}; }

// One row of the table. The name also ends up in the test name, so it has to be unique and keep to
// letters, digits and underscores.
struct AnalysisCase {
    std::string name;
    Variant variant;
    std::vector<std::int16_t> values;
    ListingKind listing;
    std::vector<AnalysisEntry> entries;
};

// Found by GoogleTest through the namespace of the type; without it a failure would print the case
// as raw bytes.
void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.name; }

class AnalysisTable : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisTable, ListsEveryNumberOnce) {
    const AnalysisCase& c = GetParam();
    const PositionAnalysis analysis = analyse_position(c.variant, c.values);
    EXPECT_EQ(analysis.listing, c.listing);
    EXPECT_EQ(analysis.entries, c.entries);
}

// Under last_loses the endgame listing takes over once at most one number is above 1; 5, 6, 1 has
// two and keeps the nim-sum. A good move then leaves an odd count of ones: 5, 1, 0 wants the 5 at
// 0, while 5, 1, 1 wants it at 1. With nothing above 1, each number shows the value that would
// make the count odd. In 1, 1, 0 that is 0, 0 and 1, and the last is plain because 0 cannot rise
// to 1. Under last_wins ones are treated like other numbers.
INSTANTIATE_TEST_SUITE_P(
    PositionAnalysis, AnalysisTable,
    ::testing::Values(
        AnalysisCase{"k_three_four_five",
                     last_wins,
                     {3, 4, 5},
                     ListingKind::nim_sum,
                     {allowed(1, 1), forbidden(2, 6), forbidden(3, 7)}},
        AnalysisCase{"nim_sum_zero_forbids_all",
                     last_wins,
                     {1, 2, 3},
                     ListingKind::nim_sum,
                     {forbidden(1, 1), forbidden(2, 2), forbidden(3, 3)}},
        AnalysisCase{"only_the_three",
                     last_wins,
                     {12, 9, 5, 3},
                     ListingKind::nim_sum,
                     {forbidden(1, 15), forbidden(2, 10), forbidden(3, 6), allowed(4, 0)}},
        AnalysisCase{"zero_shows_the_nim_sum",
                     last_wins,
                     {7, 0, 2},
                     ListingKind::nim_sum,
                     {allowed(1, 2), forbidden(2, 5), forbidden(3, 7)}},
        AnalysisCase{"k_ones_all_allowed",
                     last_wins,
                     {1, 1, 1},
                     ListingKind::nim_sum,
                     {allowed(1, 0), allowed(2, 0), allowed(3, 0)}},
        AnalysisCase{"k_ones_and_zero_stay_nim_sum",
                     last_wins,
                     {1, 1, 0},
                     ListingKind::nim_sum,
                     {forbidden(1, 1), forbidden(2, 1), forbidden(3, 0)}},
        AnalysisCase{"x_two_above_one",
                     last_loses,
                     {5, 6, 1},
                     ListingKind::nim_sum,
                     {forbidden(1, 7), allowed(2, 4), forbidden(3, 3)}},
        AnalysisCase{"x_nine_three_one_one",
                     last_loses,
                     {9, 3, 1, 1},
                     ListingKind::nim_sum,
                     {allowed(1, 3), forbidden(2, 9), forbidden(3, 11), forbidden(4, 11)}},
        AnalysisCase{
            "x_five_one_zero", last_loses, {5, 1, 0}, ListingKind::endgame, {good(1, 0), dash(2), dash(3)}},
        AnalysisCase{
            "x_five_one_one", last_loses, {5, 1, 1}, ListingKind::endgame, {good(1, 1), dash(2), dash(3)}},
        AnalysisCase{"x_nine_one_one_zero",
                     last_loses,
                     {9, 1, 1, 0},
                     ListingKind::endgame,
                     {good(1, 1), dash(2), dash(3), dash(4)}},
        AnalysisCase{"x_first_above_one_only",
                     last_loses,
                     {1, 0, 4},
                     ListingKind::endgame,
                     {dash(1), dash(2), good(3, 0)}},
        AnalysisCase{"x_three_ones_lost",
                     last_loses,
                     {1, 1, 0, 1},
                     ListingKind::endgame,
                     {plain(1, 1), plain(2, 1), plain(3, 0), plain(4, 1)}},
        AnalysisCase{"x_two_ones",
                     last_loses,
                     {1, 1, 0},
                     ListingKind::endgame,
                     {good(1, 0), good(2, 0), plain(3, 1)}}),
    [](const auto& info) { return info.param.name; });

// The row is the slot plus 1, up to 19 for slot 18. The column depends on the kind alone, and both
// endgame kinds share column 35.
TEST(AnalysisEntry, StandsOnItsNumbersRowInItsListingsColumn) {
    EXPECT_EQ(allowed(1, 0).row(), 2);
    EXPECT_EQ(forbidden(18, 0).row(), 19);
    EXPECT_EQ(allowed(1, 0).column(), 34);
    EXPECT_EQ(forbidden(1, 0).column(), 43);
    EXPECT_EQ(good(1, 0).column(), 35);
    EXPECT_EQ(dash(1).column(), 35);
}

TEST(PositionAnalysis, ReadsTheCurrentValuesOfAGameState) {
    GameState state;
    state.variant = last_wins;
    state.number_count = 3;
    state.current_value[1] = 3;
    state.current_value[2] = 4;
    state.current_value[3] = 5;
    // Lies beyond number_count. Were it read, the nim-sum would be 11 instead of 2 and every entry
    // below would change.
    state.current_value[4] = 9;  // not in use
    // The statistics in the state are never filled here, so the entries have to come from the
    // slots themselves.
    EXPECT_EQ(analyse_position(state).entries,
              (std::vector<AnalysisEntry>{allowed(1, 1), forbidden(2, 6), forbidden(3, 7)}));
    EXPECT_TRUE(side_to_move_wins(state));
}

TEST(SideToMoveWins, FollowsTheVariantAtTheEndOfTheGame) {
    const std::vector<std::int16_t> zeros{0, 0};
    EXPECT_FALSE(side_to_move_wins(last_wins, zeros)) << "the other side made the last replacement";
    EXPECT_TRUE(side_to_move_wins(last_loses, zeros)) << "the other side made the last replacement";
    EXPECT_TRUE(side_to_move_wins(last_wins, std::vector<std::int16_t>{1, 0}));
    // The only move takes the last 1, which loses in this variant and wins in the other.
    EXPECT_FALSE(side_to_move_wins(last_loses, std::vector<std::int16_t>{1, 0}));
    // Two numbers above 1 and nim-sum 0: the usual nim rule still decides, and the side to move
    // loses.
    EXPECT_FALSE(side_to_move_wins(last_loses, std::vector<std::int16_t>{2, 2}));
    // Lowering 2 to 1 leaves three ones, an odd count, so the other side makes the last
    // replacement.
    EXPECT_TRUE(side_to_move_wins(last_loses, std::vector<std::int16_t>{2, 1, 1}));
}

}  // namespace
}  // namespace morvelis
