// SPDX-License-Identifier: MIT
// The statistics of the start and of the current collection, built value by value and
// kept up to date move by move.
#include "game/game_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

namespace morvelis {
namespace {

// Holds the statistics that GameState keeps incrementally against the same five figures computed
// from scratch out of the slots. A test builds a start, usually through with_start, copies it into
// play with begin_match, lowers numbers with apply_replacement and compares after the moves. Both
// sides are brought into this one struct so that a single comparison covers all five. The figures
// are filled by position, so the order sum, nonzero, above one, max, nim-sum has to match wherever
// one is written out.
struct Statistics {
    int sum = 0;
    int nonzero = 0;
    int above_one = 0;
    int max = 0;
    int nim_sum = 0;
    friend bool operator==(const Statistics&, const Statistics&) = default;
};

// Used by GoogleTest for failed comparisons and by current_statistics_hold for its own message.
std::ostream& operator<<(std::ostream& out, const Statistics& s) {
    return out << "{sum " << s.sum << ", nonzero " << s.nonzero << ", above one " << s.above_one << ", max "
               << s.max << ", nim-sum " << s.nim_sum << "}";
}

// The five functions computed from scratch, to hold the incremental ones against.
Statistics statistics_of(const Slots& values, int count) {
    // Reads slots 1 to count and leaves slot 0 alone. With no numbers, or only zeros, all five
    // figures stay 0.
    Statistics s;
    for (int i = 1; i <= count; ++i) {
        const int v = values[i];
        s.sum += v;
        // The comparison adds 1 or 0, so a 1 counts here but not in the line below, and a 0 in
        // neither.
        s.nonzero += v != 0;
        s.above_one += v > 1;
        s.max = std::max(s.max, v);
        s.nim_sum ^= v;
    }
    return s;
}

Statistics start_statistics(const GameState& g) {
    return {g.start.sum, g.start.nonzero_count, g.start.above_one_count, g.start.max, g.start.nim_sum};
}

Statistics current_statistics(const GameState& g) {
    return {g.current.sum, g.current.nonzero_count, g.current.above_one_count, g.current.max,
            g.current.nim_sum};
}

::testing::AssertionResult current_statistics_hold(const GameState& g) {
    // Returns a result with a message instead of asserting, so that callers can choose EXPECT or
    // ASSERT and add their own context.
    const Statistics kept = current_statistics(g);
    const Statistics computed = statistics_of(g.current_value, g.number_count);
    if (kept == computed) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "kept " << kept << ", computed " << computed;
}

// A start set up as the typed and drawn starts do it.
GameState with_start(std::initializer_list<int> values) {
    // The order matters: clear first, then store and count each value, and finish last.
    // finish_start_statistics takes no arguments, so the slots and number_count have to be in
    // place before it runs.
    GameState g;
    g.clear_collection();
    g.clear_start_statistics();
    g.number_count = static_cast<std::int16_t>(values.size());
    int i = 1;
    for (int v : values) {
        g.start_value[i++] = static_cast<std::int16_t>(v);
        g.count_start_value(static_cast<std::int16_t>(v));
    }
    g.finish_start_statistics();
    return g;
}

TEST(StartStatistics, OneTwoThree) {
    const GameState g = with_start({1, 2, 3});
    EXPECT_EQ(start_statistics(g), (Statistics{6, 3, 2, 3, 0}));
}

// Zeros add to no figure, and the two fives cancel in the nim-sum while both count in the sum of
// 10.
TEST(StartStatistics, ZerosBetweenEqualValues) {
    const GameState g = with_start({0, 5, 0, 5});
    EXPECT_EQ(start_statistics(g), (Statistics{10, 2, 2, 5, 0}));
}

// The starts include all zeros, equal maxima, a zero between two numbers, and a full set of 18
// numbers that reaches the last slot.
TEST(StartStatistics, MatchTheValuesForVariedStarts) {
    for (const auto& start :
         std::vector<std::vector<int>>{{0, 0},
                                       {1, 1},
                                       {99, 0, 98},
                                       {4, 0, 4},
                                       {7, 1, 1, 2, 99, 63, 64, 0, 5, 5, 5, 5, 5, 17, 18, 33, 1, 0}}) {
        GameState g;
        g.clear_start_statistics();
        g.number_count = static_cast<std::int16_t>(start.size());
        for (std::size_t k = 0; k < start.size(); ++k) {
            g.start_value[static_cast<int>(k) + 1] = static_cast<std::int16_t>(start[k]);
            g.count_start_value(static_cast<std::int16_t>(start[k]));
        }
        g.finish_start_statistics();
        EXPECT_EQ(start_statistics(g), statistics_of(g.start_value, g.number_count))
            << "start of " << start.size() << " numbers beginning " << start[0];
    }
}

// Anything left over from the first attempt would show: the maximum would stay at 9 and the counts
// would start from 3.
TEST(StartStatistics, ClearingStartsANewAttemptFromZero) {
    GameState g = with_start({9, 9, 9});
    g.clear_start_statistics();
    g.count_start_value(0);
    g.count_start_value(7);
    EXPECT_EQ(g.start.nonzero_count, 1);
    EXPECT_EQ(g.start.above_one_count, 1);
    EXPECT_EQ(g.start.max, 7);
    // The 7 has been counted but not summed, because the sum is only filled in by
    // finish_start_statistics, which has not run.
    EXPECT_EQ(g.start.sum, 0);
}

// Adding to the earlier result would give a sum of 24, and a second XOR would cancel the nim-sum
// to 0, so finishing has to compute both afresh.
TEST(StartStatistics, FinishingTwiceCountsOnce) {
    GameState g = with_start({3, 4, 5});
    g.finish_start_statistics();
    EXPECT_EQ(start_statistics(g), (Statistics{12, 3, 3, 5, 2}));
}

TEST(ClearCollection, ZeroesAllEighteenSlots) {
    GameState g = with_start({1, 2, 3});
    g.begin_match();
    // Slot 18 lies far beyond the number_count of 3, so clearing must run over all slots and not
    // just those in use.
    g.start_value[18] = 4;
    g.current_value[18] = 4;
    g.clear_collection();
    for (int i = 1; i <= max_numbers; ++i) {
        EXPECT_EQ(g.start_value[i], 0) << "slot " << i;
        EXPECT_EQ(g.current_value[i], 0) << "slot " << i;
    }
}

TEST(BeginMatch, CopiesTheStartAndResetsTheCounters) {
    GameState g = with_start({3, 4, 5});
    // Gives every counter and flag a value different from its reset value, so that a reset left
    // out would be noticed.
    g.player_moves = 4;
    g.analyses_requested = 2;
    g.analysis_available = false;
    g.last_move_row = 7;
    g.begin_match();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g.current_value[i], g.start_value[i]);
    }
    EXPECT_EQ(current_statistics(g), start_statistics(g));
    EXPECT_EQ(g.player_moves, 0);
    EXPECT_EQ(g.analyses_requested, 0);
    EXPECT_TRUE(g.analysis_available);
    // Row 2 is the row of slot 1.
    EXPECT_EQ(g.last_move_row, 2);
}

TEST(BeginMatch, AfterMovesRestoresTheFirstGameStart) {
    GameState g = with_start({3, 4, 5, 0, 9});
    g.begin_match();
    const Statistics first = current_statistics(g);
    // The three moves turn 3, 4, 5, 0, 9 into 2, 1, 5, 0, 0. begin_match can bring the first
    // position back only because the replacements left the start values alone.
    g.apply_replacement(5, 0);
    g.apply_replacement(2, 1);
    g.apply_replacement(1, 2);
    g.player_moves = 2;
    g.analyses_requested = 1;
    g.analysis_available = false;
    g.last_move_row = 2;
    g.begin_match();
    EXPECT_EQ(current_statistics(g), first);
    const int expected[] = {3, 4, 5, 0, 9};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(g.current_value[i], expected[i - 1]) << "slot " << i;
    }
    EXPECT_EQ(g.player_moves, 0);
    EXPECT_EQ(g.analyses_requested, 0);
    EXPECT_TRUE(g.analysis_available);
}

// The 7 in slot 2 still stands, so the maximum may not simply drop to the new value when a number
// equal to it is lowered.
TEST(ApplyReplacement, OneOfTwoEqualMaximaKeepsTheMaximum) {
    GameState g = with_start({7, 7});
    g.begin_match();
    g.apply_replacement(1, 3);
    EXPECT_EQ(g.current.max, 7);
    EXPECT_TRUE(current_statistics_hold(g));
}

// First 9 goes to 1, and the new maximum is the 5 in another slot. Then 5 goes to 4 in 2, 1, 4,
// and the new value is itself the maximum, so a search has to include the replaced slot.
TEST(ApplyReplacement, LoweringTheOnlyMaximumFindsTheNextOne) {
    GameState g = with_start({2, 9, 5});
    g.begin_match();
    g.apply_replacement(2, 1);
    EXPECT_EQ(g.current.max, 5);
    g.apply_replacement(3, 4);
    EXPECT_EQ(g.current.max, 4);
    EXPECT_TRUE(current_statistics_hold(g));
}

TEST(ApplyReplacement, NonzeroAndAboveOneCounts) {
    struct Case {
        int old_value, new_value, nonzero_drop, above_one_drop;
    };
    // The cases cover each combination: 2 to 1 leaves the numbers above one, 1 to 0 leaves the
    // nonzero ones, 5 to 0 does both and 5 to 2 neither. The 3 in slot 2 stays put and so adds
    // nothing to the drops.
    for (const Case c : {Case{2, 1, 0, 1}, Case{1, 0, 1, 0}, Case{5, 0, 1, 1}, Case{5, 2, 0, 0}}) {
        GameState g = with_start({c.old_value, 3});
        g.begin_match();
        const Statistics before = current_statistics(g);
        g.apply_replacement(1, static_cast<std::int16_t>(c.new_value));
        EXPECT_EQ(before.nonzero - g.current.nonzero_count, c.nonzero_drop)
            << c.old_value << " -> " << c.new_value;
        EXPECT_EQ(before.above_one - g.current.above_one_count, c.above_one_drop)
            << c.old_value << " -> " << c.new_value;
        EXPECT_TRUE(current_statistics_hold(g)) << c.old_value << " -> " << c.new_value;
    }
}

// A start of 6, 2 has nim-sum 4 and must keep it after the 6 is gone from the current values,
// because a rematch is set up from the start.
TEST(ApplyReplacement, LeavesTheStartUntouched) {
    GameState g = with_start({6, 2});
    g.begin_match();
    g.apply_replacement(1, 0);
    EXPECT_EQ(g.start_value[1], 6);
    EXPECT_EQ(start_statistics(g), (Statistics{8, 2, 2, 6, 4}));
}

// Slots run from 1 to number_count, and a new value has to be at least 0 and below the old one.
// That also rules out any move on a zero. EXPECT_THROW accepts classes derived from
// std::logic_error as well.
TEST(ApplyReplacement, RefusesMovesThatWouldCorruptTheState) {
    GameState g = with_start({4, 0, 4});
    g.begin_match();
    EXPECT_THROW(g.apply_replacement(0, 1), std::logic_error);
    EXPECT_THROW(g.apply_replacement(4, 0), std::logic_error);  // beyond number_count
    EXPECT_THROW(g.apply_replacement(1, 4), std::logic_error);  // not lower
    EXPECT_THROW(g.apply_replacement(1, 5), std::logic_error);
    EXPECT_THROW(g.apply_replacement(1, -1), std::logic_error);
    EXPECT_THROW(g.apply_replacement(2, 0), std::logic_error);  // nothing to take
    // Checked after all six refusals: a move must be rejected before anything is written, or the
    // values and the statistics would drift apart.
    EXPECT_EQ(g.current_value[1], 4);
    EXPECT_TRUE(current_statistics_hold(g));
}

TEST(ApplyReplacement, StatisticsHoldThroughRandomMatches) {
    // The fixed seed gives the same matches on every run with the same standard library, so a
    // failing match number can be looked up again.
    std::mt19937 generator(20240611);
    for (int match = 0; match < 300; ++match) {
        const int count = std::uniform_int_distribution<int>(2, max_numbers)(generator);
        GameState g;
        g.clear_collection();
        g.clear_start_statistics();
        g.number_count = static_cast<std::int16_t>(count);
        for (int i = 1; i <= count; ++i) {
            // Drawn from a few values, so zeros and ties of the maximum are common.
            constexpr int pool[] = {0, 0, 1, 2, 5, 7, 7, 31, 64, 99};
            // The indices 0 to 9 cover the ten entries of the pool. If only zeros are drawn, the
            // loop below is skipped and the final check still holds.
            const int v = pool[std::uniform_int_distribution<int>(0, 9)(generator)];
            g.start_value[i] = static_cast<std::int16_t>(v);
            g.count_start_value(g.start_value[i]);
        }
        g.finish_start_statistics();
        ASSERT_EQ(start_statistics(g), statistics_of(g.start_value, count));
        g.begin_match();
        ASSERT_TRUE(current_statistics_hold(g));

        // Ends for certain, since each replacement lowers a number by at least 1.
        while (g.current.nonzero_count > 0) {
            std::vector<int> movable;
            for (int i = 1; i <= count; ++i) {
                if (g.current_value[i] > 0) {
                    movable.push_back(i);
                }
            }
            // movable cannot be empty here: the statistics were asserted to match the slots, so a
            // nonzero_count above 0 means that some slot is above 0. With an empty list, size() -
            // 1 would wrap around.
            const int slot =
                movable[std::uniform_int_distribution<std::size_t>(0, movable.size() - 1)(generator)];
            // The slot holds at least 1, so the range from 0 to one below its value is never
            // empty, and the move is legal.
            const int new_value = std::uniform_int_distribution<int>(0, g.current_value[slot] - 1)(generator);
            g.apply_replacement(slot, static_cast<std::int16_t>(new_value));
            ASSERT_TRUE(current_statistics_hold(g)) << "match " << match;
        }
        // With every number at 0, all five figures have to be back at 0, the maximum and the
        // nim-sum included.
        EXPECT_EQ(current_statistics(g), (Statistics{}));
    }
}

}  // namespace
}  // namespace morvelis
