// SPDX-License-Identifier: MIT
// The pace of a slow line: how many of the bytes written are still on their way, by the
// line's speed or by its driver's count, and whether a frame written now reaches the
// terminal in time for the next one.
#include <gtest/gtest.h>

#include <chrono>

#include "terminal/line_pace.hpp"

namespace morvelis::terminal {
namespace {

using std::chrono::milliseconds;

MonoTime at(int ms) { return std::chrono::duration_cast<MonoTime>(milliseconds(ms)); }

TEST(LinePace, CountsTheBytesInFlightAtTheLinesSpeed) {
    LinePace line(2400, true);  // 240 bytes a second, 13 in a tick
    EXPECT_EQ(line.bytes_per_tick(), 13u);
    line.wrote(120, at(0));
    line.wrote(120, at(0));
    const struct {
        int ms;
        std::size_t driver_queue;
        std::size_t queued;
    } cases[] = {
        {0, 0, 240}, {500, 0, 120}, {950, 0, 12}, {1000, 0, 0}, {1000, 30, 30},  // the driver's, when larger
    };
    for (const auto& c : cases) EXPECT_EQ(line.queued(at(c.ms), c.driver_queue), c.queued) << c.ms;
    EXPECT_EQ(line.sent_at(at(0), 0), at(1000));
    EXPECT_EQ(line.sent_at(at(2000), 0), at(2000));
}

// A step of a slide (25 bytes) and the next due a tick (55 ms) later: written only if it
// and everything before it arrive by a tick after that, 26 bytes at 2400 baud, none
// at 1200, where a step alone takes three ticks.
TEST(LinePace, AFrameIsWrittenOnlyIfItArrivesWithinATickOfTheNext) {
    const struct {
        long speed;
        int wrote_before;  // bytes, at time 0
        int now_ms;
        std::size_t bytes;
        int deadline_ms;
        bool in_time;
    } cases[] = {
        {2400, 0, 0, 25, 55, true},     {2400, 10, 0, 25, 55, false}, {2400, 10, 40, 25, 95, true},
        {1200, 0, 0, 25, 55, false},    {1200, 0, 0, 25, 400, true},  // a long pause carries it
        {38400, 2000, 0, 25, 55, true},                               // a fast line is not paced
    };
    for (const auto& c : cases) {
        LinePace line(c.speed, c.speed < 38400);
        if (c.wrote_before > 0) line.wrote(static_cast<std::size_t>(c.wrote_before), at(0));
        EXPECT_EQ(line.carries_in_time(at(c.now_ms), 0, c.bytes, at(c.deadline_ms)), c.in_time)
            << c.speed << " baud, " << c.wrote_before << " B before, " << c.bytes << " B at " << c.now_ms
            << " ms";
    }
}

TEST(LinePace, AnIdleLineStartsCountingAfresh) {
    LinePace line(1200, true);
    line.wrote(120, at(0));
    line.wrote(120, at(5000));  // long after the first had gone
    EXPECT_EQ(line.queued(at(5000), 0), 120u);
    EXPECT_EQ(line.queued(at(6000), 0), 0u);
}

TEST(LinePace, WithoutPacingOnlyTheDriversCountHolds) {
    LinePace fast(38400, false);  // a pseudo-terminal's own speed says nothing of the line
    fast.wrote(4000, at(0));
    EXPECT_EQ(fast.queued(at(0), 0), 0u);
    EXPECT_FALSE(fast.slow(0));
    EXPECT_TRUE(fast.slow(211));  // a serial line's driver still holding bytes
    EXPECT_FALSE(fast.carries_in_time(at(0), 500, 25, at(55)));
    const LinePace unknown(0, false);
    EXPECT_FALSE(unknown.slow(100000));
    EXPECT_TRUE(unknown.carries_in_time(at(0), 100000, 25, at(55)));
}

}  // namespace
}  // namespace morvelis::terminal
