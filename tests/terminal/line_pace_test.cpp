// SPDX-License-Identifier: MIT
// The pace of a slow line: how many of the bytes written are still on their way, by the
// line's speed or by its driver's count, and when it has room for a frame again.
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
    struct Case {
        int ms;
        std::size_t driver_queue;
        std::size_t queued;
        bool behind;
    } cases[] = {
        {0, 0, 240, true},   {500, 0, 120, true},  {950, 0, 12, false},
        {1000, 0, 0, false}, {1000, 30, 30, true},  // the driver's count, when larger
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.queued(at(c.ms), c.driver_queue), c.queued) << c.ms;
        EXPECT_EQ(line.behind(at(c.ms), c.driver_queue), c.behind) << c.ms;
    }
    // Room for a tick's bytes after 227 bytes have gone, everything sent after 240.
    EXPECT_NEAR(std::chrono::duration<double>(line.free_at(at(0), 0, LinePace::Until::a_tick)).count(),
                227.0 / 240, 1e-6);
    EXPECT_NEAR(std::chrono::duration<double>(line.free_at(at(0), 0, LinePace::Until::none)).count(), 1.0,
                1e-6);
    EXPECT_EQ(line.free_at(at(2000), 0, LinePace::Until::none), at(2000));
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
    EXPECT_FALSE(fast.behind(at(0), 0));
    EXPECT_EQ(fast.bytes_per_tick(), 210u);
    EXPECT_TRUE(fast.behind(at(0), 211));  // a serial line's driver still holding them
    const LinePace unknown(0, false);
    EXPECT_FALSE(unknown.behind(at(0), 100000));
}

}  // namespace
}  // namespace morvelis::terminal
