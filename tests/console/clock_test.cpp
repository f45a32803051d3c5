// SPDX-License-Identifier: MIT
// Pauses in whole ticks of the 1,193,180 / 65,536 Hz clock, and the time of day.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/tick_clock.hpp"
#include "support/run.hpp"

namespace morvelis::testing {
namespace {

// Checks the conversion between nanoseconds and clock ticks first, then the pauses built on it,
// then the time of day as text. Time is virtual: the platform's clock moves when a test sleeps or
// the console pauses, so end times can be compared to the nanosecond. A pause turns its seconds
// into a whole number of ticks and ends on the boundary that many ticks after the current tick's
// start.
TEST(TickClock, BoundariesAreTheFirstNanosecondOfEachTick) {
    // 2,814,749 and 2,814,750 lie on either side of the 42 hours where the conversions
    // change from the direct formulas to the split ones.
    for (const std::int64_t tick : {0LL, 1LL, 7LL, 18LL, 59'658LL, 59'659LL, 59'660LL, 1'573'040LL,
                                    2'814'749LL, 2'814'750LL, 100'000'000'000LL}) {
        const MonoTime boundary = tick_boundary(tick);
        EXPECT_EQ(tick_at(boundary), tick) << tick;
        // One nanosecond earlier must still belong to the tick before. Tick 0 has none before it,
        // so the time of -1 ns is expected to give tick 0 as well.
        EXPECT_EQ(tick_at(boundary - MonoTime{1}), tick - (tick > 0 ? 1 : 0)) << tick;
    }
    EXPECT_EQ(tick_boundary(1).count(), 54'925'494);  // 65,536 / 1,193,180 s, rounded up
    // 59,659 is a twentieth of 1,193,180, so this boundary is exactly 65,536 / 20 = 3,276.8 s and
    // rounding up must add nothing.
    EXPECT_EQ(tick_boundary(59'659), MonoTime{3'276'800'000'000});
}

TEST(TickClock, StaysExactOverDaysOfRunning) {
    const MonoTime ten_days{10LL * 86'400 * 1'000'000'000};
    // 10 days of 1,193,180 / 65,536 ticks a second: 15,730,400.390625 ticks.
    EXPECT_EQ(tick_at(ten_days), 15'730'400);
    EXPECT_LE(tick_boundary(15'730'400), ten_days);
    EXPECT_GT(tick_boundary(15'730'401), ten_days);
}

class Pause : public ::testing::Test {
protected:
    HeadlessConsole h;
    Console& console = h.console;

    MonoTime now() { return h.platform.now(); }
};

TEST_F(Pause, ZeroReturnsAtOnce) {
    h.platform.sleep_until(MonoTime{12'345'678});
    const int frames = h.platform.frames();
    console.pause(0);
    EXPECT_EQ(now(), MonoTime{12'345'678});
    EXPECT_EQ(h.platform.frames(), frames);
}

// 0.06 s is about 1.09 ticks and counts as one. Begun 40 ms into a tick of nearly 55 ms, that one
// tick lasts only about 15 ms.
TEST_F(Pause, SixHundredthsWaitsForTheNextTickBoundary) {
    h.platform.sleep_until(tick_boundary(3) + MonoTime{40'000'000});  // most of tick 3 gone
    console.pause(0.06);
    EXPECT_EQ(now(), tick_boundary(4));
    console.pause(0.06);  // from a boundary: one whole tick
    EXPECT_EQ(now(), tick_boundary(5));
}

TEST_F(Pause, FourTenthsFromMidTickLandsOnTheSeventhBoundary) {
    h.platform.sleep_until(tick_boundary(10) + MonoTime{27'000'000});
    console.pause(0.4);
    EXPECT_EQ(now(), tick_boundary(17));
}

// For example, 0.02 s is 0.36 ticks and gives 0, 0.03 s is 0.55 and gives 1, and 2000 s is
// 36,412.96 and gives 36,413, which is beyond a signed 16-bit count.
TEST_F(Pause, CountsRoundHalfToEvenWithoutTheSixteenBitLimit) {
    const struct {
        double seconds;
        std::int64_t ticks;
    } cases[] = {
        {0.02, 0}, {0.03, 1}, {1.0, 18}, {0.4, 7}, {10.0, 182}, {2000.0, 36'413}, {86'400.0, 1'573'040},
    };
    for (const auto& c : cases) {
        // A new console starts at time zero, itself a boundary, so the end time is the tick count
        // alone.
        HeadlessConsole fresh;
        fresh.console.pause(c.seconds);
        EXPECT_EQ(fresh.platform.now(), tick_boundary(c.ticks)) << c.seconds;
    }
}

TEST_F(Pause, PresentsTheScreenOnceBeforeSleeping) {
    std::vector<std::pair<std::string, MonoTime>> seen;
    h.platform.on_present(
        [&](const Screen& s, MonoTime at) { seen.emplace_back(s.row_text(1).substr(0, 4), at); });
    console.print_text("step");
    console.pause(0.4);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "step");
    EXPECT_EQ(seen[0].second, MonoTime{0});
}

TEST_F(Pause, KeysTypedMeanwhileStayQueuedAndABreakDoesNotEndIt) {
    h.platform.at(0.1);
    h.platform.press_break();
    h.platform.type("x");
    EXPECT_EQ(h.run([&] { console.pause(0.4); }).end, RunEnd::returned);
    EXPECT_TRUE(console.key_waiting());
}

// The limits apply to the seconds before rounding: -0.001 would round to 0 ticks and 86,400.001 to
// the same 1,573,040 as the accepted 86,400. The clock must not have moved when the error is
// raised.
TEST_F(Pause, OutOfRangeFails) {
    for (const double seconds : {-1.0, -0.001, 86'401.0, 86'400.001}) {
        HeadlessConsole fresh;
        EXPECT_TRUE(fresh.run([&] { fresh.console.pause(seconds); }).ended_by(EndReason::error_report))
            << seconds;
        EXPECT_EQ(fresh.platform.now(), MonoTime{0});
    }
}

TEST(TimeOfDay, RoundsToTheNearestSecondWithCarry) {
    const struct {
        ClockTime time;
        const char* text;
    } cases[] = {
        {{10, 30, 15, 0}, "10:30:15"},  {{10, 30, 15, 49}, "10:30:15"}, {{10, 30, 15, 50}, "10:30:16"},
        {{19, 59, 59, 60}, "20:00:00"}, {{23, 59, 59, 60}, "00:00:00"}, {{23, 59, 59, 49}, "23:59:59"},
        {{0, 0, 0, 0}, "00:00:00"},     {{7, 5, 9, 99}, "07:05:10"},    {{9, 59, 59, 50}, "10:00:00"},
    };
    for (const auto& c : cases) {
        HeadlessConsole h;
        h.platform.set_time_of_day(c.time);
        EXPECT_EQ(h.console.time_of_day(), c.text) << c.text;
    }
}

TEST(TimeOfDay, AdvancesWithTheClock) {
    HeadlessConsole h;
    h.platform.set_time_of_day({23, 59, 58, 0});
    // 23:59:58.00 plus 1.6 s is 23:59:59.60, which rounds up past midnight.
    h.platform.sleep_until(MonoTime{1'600'000'000});
    EXPECT_EQ(h.console.time_of_day(), "00:00:00");
}

}  // namespace
}  // namespace morvelis::testing
