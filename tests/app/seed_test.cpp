// SPDX-License-Identifier: MIT
// The seed taken from the time of day at start-up.
#include <gtest/gtest.h>

#include "app/shell.hpp"
#include "support/run.hpp"

namespace morvelis::testing {
namespace {

// The random state as the next two draws, which tell all of it.
std::pair<double, double> state_after_seeding_at(ClockTime time) {
    HeadlessConsole h;
    h.platform.set_time_of_day(time);
    seed_from_clock(h.console);
    return next_two_draws(h.console);
}

std::pair<double, double> state_for_seed(double seed) {
    RandomGenerator g;
    g.seed(seed);
    return next_two_draws(g);
}

// Only the last digit of the hour counts: 13:59:59 gives 59 * 3 * 59 + 1 = 10444. A zero factor
// leaves seed 1, as at 10:30:15. Hundredths round the time first, so 9:05:07.50 seeds like
// 9:05:08, 5 * 9 * 8 + 1 = 361, and 19:59:59.60 becomes 20:00:00 and seeds 1.
TEST(SeedFromClock, MinutesTimesHourDigitTimesSecondsPlusOne) {
    const struct {
        ClockTime time;
        int seed;
    } cases[] = {
        {{10, 30, 15, 0}, 1},  {{20, 0, 0, 0}, 1},        {{7, 0, 45, 0}, 1},    {{7, 45, 0, 0}, 1},
        {{9, 5, 8, 0}, 361},   {{13, 59, 59, 0}, 10'444}, {{19, 59, 59, 60}, 1}, {{19, 59, 59, 40}, 31'330},
        {{23, 59, 59, 60}, 1}, {{1, 1, 1, 0}, 2},         {{9, 5, 7, 50}, 361},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state_after_seeding_at(c.time), state_for_seed(c.seed))
            << c.time.hours << ":" << c.time.minutes << ":" << c.time.seconds << "." << c.time.hundredths
            << " should seed " << c.seed;
    }
}

// The 45 hundredths stay below the half second, so both times round to 13:59:59; from 50 on, the
// second console would be seeded as at 14:00:00.
TEST(SeedFromClock, TwoStartsInTheSameSecondDrawAlike) {
    HeadlessConsole a, b;
    a.platform.set_time_of_day({13, 59, 59, 0});
    b.platform.set_time_of_day({13, 59, 59, 45});
    seed_from_clock(a.console);
    seed_from_clock(b.console);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.console.random_unit(), b.console.random_unit());
}

}  // namespace
}  // namespace morvelis::testing
