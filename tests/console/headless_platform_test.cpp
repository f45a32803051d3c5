// SPDX-License-Identifier: MIT
// The test platform itself: scripted events at virtual times, and the clock jumps.
#include <gtest/gtest.h>

#include "support/headless_platform.hpp"
#include "support/run.hpp"

namespace morvelis::testing {
namespace {

// Tests the platform that the other console tests stand on: events are scripted at virtual times,
// and waiting jumps the clock to them instead of taking real time. Calls to at set the time for
// the events scripted after them; without one they are due at time zero and can be taken with no
// wait.
TEST(HeadlessPlatform, KeysAtTimeZeroAreWaitingAtOnce) {
    HeadlessPlatform p;
    p.type("ab");
    EXPECT_EQ(p.take_key(), (Key{'a', 0}));
    EXPECT_EQ(p.take_key(), (Key{'b', 0}));
    EXPECT_EQ(p.take_key(), std::nullopt);
    EXPECT_TRUE(p.script_finished());
}

TEST(HeadlessPlatform, WaitInputJumpsToTheNextEventOrTheEarlierDeadline) {
    HeadlessPlatform p;
    p.at(2.0);
    p.press_break();
    p.at(3.0);
    p.press_extended(0x50);

    // The deadline of 0.5 s comes before the break at 2.0 s, so the clock stops there and the
    // break is not yet delivered.
    p.wait_input(MonoTime{500'000'000});
    EXPECT_DOUBLE_EQ(p.seconds(), 0.5);
    EXPECT_FALSE(p.take_break());

    p.wait_input(std::nullopt);
    EXPECT_DOUBLE_EQ(p.seconds(), 2.0);
    p.wait_input(std::nullopt);  // the break is pending: returns at once
    EXPECT_DOUBLE_EQ(p.seconds(), 2.0);
    EXPECT_TRUE(p.take_break());
    EXPECT_FALSE(p.take_break());

    p.wait_input(std::nullopt);
    EXPECT_DOUBLE_EQ(p.seconds(), 3.0);
    EXPECT_EQ(p.take_key(), (Key{0, 0x50}));

    p.wait_input(MonoTime{4'000'000'000});  // nothing left, but a deadline
    EXPECT_DOUBLE_EQ(p.seconds(), 4.0);
    // With no event left and no deadline nothing could end the wait, so it throws instead of
    // hanging.
    EXPECT_THROW(p.wait_input(std::nullopt), ScriptExhausted);
}

TEST(HeadlessPlatform, ClockNeverRunsBackwards) {
    HeadlessPlatform p;
    p.sleep_until(MonoTime{1000});
    p.sleep_until(MonoTime{10});
    EXPECT_EQ(p.now(), MonoTime{1000});
    EXPECT_THROW(p.at(-1.0), std::logic_error);
}

TEST(HeadlessPlatform, PollingWithoutWaitingIsCaught) {
    HeadlessConsole h;
    // Polling does not move the virtual clock, so this loop would spin for ever if the platform
    // did not throw.
    EXPECT_THROW(
        {
            while (h.console.poll_key().empty()) {
            }
        },
        BusyPolling);
}

// 23:59:59.90 plus 0.15 s is 00:00:00.05. The platform keeps the hundredths; rounding to seconds
// is left to the console.
TEST(HeadlessPlatform, TimeOfDayRunsOnFromTheSetTime) {
    HeadlessPlatform p;
    p.set_time_of_day({23, 59, 59, 90});
    p.sleep_until(MonoTime{150'000'000});
    const ClockTime t = p.time_of_day();
    EXPECT_EQ(t.hours, 0);
    EXPECT_EQ(t.minutes, 0);
    EXPECT_EQ(t.seconds, 0);
    EXPECT_EQ(t.hundredths, 5);
}

TEST(HeadlessPlatform, HandOverFailsAsMissingUnlessToldOtherwise) {
    HeadlessPlatform p;
    EXPECT_EQ(p.replace_process("a"), HandOverFailure::missing);
    p.set_hand_over_result(std::nullopt);
    EXPECT_THROW(p.replace_process("b"), HandedOver);
    // The call that succeeded is listed too, so the name is recorded before HandedOver is thrown.
    EXPECT_EQ(p.hand_overs(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace morvelis::testing
