// SPDX-License-Identifier: MIT
// The keyboard queue, single-key polls and the stop request.
#include <gtest/gtest.h>

#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// Follows keys and breaks from the scripted platform through the console's queue to polls, waits
// and line input. A break does not end the program when it is pressed: it stays pending until a
// call that acts on it, such as printing, line input or a poll with a key waiting. Acting on it
// clears the request and discards the queued keys.
class Keyboard : public ::testing::Test {
protected:
    HeadlessConsole h;
    Console& console = h.console;
};

TEST_F(Keyboard, PollReturnsKeysInOrderWithoutEcho) {
    h.platform.type("a1");
    h.platform.press_extended(scan::up);
    EXPECT_TRUE(console.key_waiting());
    EXPECT_EQ(console.poll_key(), "a");
    EXPECT_EQ(console.poll_key(), "1");
    // An extended key arrives as a zero byte and its scan code. The length is given because a
    // plain C string would end at the zero.
    EXPECT_EQ(console.poll_key(), std::string("\0\x48", 2));
    EXPECT_EQ(console.poll_key(), "");
    EXPECT_FALSE(console.key_waiting());
    EXPECT_TRUE(blank(h.screen(), 1));
}

TEST_F(Keyboard, KeyWaitingConsumesNothing) {
    h.platform.type("x");
    EXPECT_TRUE(console.key_waiting());
    EXPECT_TRUE(console.key_waiting());
    EXPECT_EQ(console.poll_key(), "x");
}

TEST_F(Keyboard, KeysScriptedLaterArriveWhenTheClockReachesThem) {
    h.platform.at(1.0);
    h.platform.type("k");
    EXPECT_EQ(console.poll_key(), "");
    // 0.9 s is 16.39 ticks, so the pause ends on boundary 16, at about 0.879 s. The next, 0.2 s or
    // 4 ticks, ends on boundary 20 at about 1.098 s, past the key at 1.0 s.
    console.pause(0.9);  // 16 ticks: not yet
    EXPECT_EQ(console.poll_key(), "");
    console.pause(0.2);
    EXPECT_EQ(console.poll_key(), "k");
}

TEST_F(Keyboard, BlockUntilKeyWaitsOnTheVirtualClockAndConsumesNothing) {
    h.platform.at(2.5);
    h.platform.type("z");
    console.block_until_key();
    EXPECT_DOUBLE_EQ(h.platform.seconds(), 2.5);
    EXPECT_EQ(console.poll_key(), "z");
    // The key has been taken and the script is finished, so a second wait has nothing to wake it
    // and the run ends as idle.
    EXPECT_EQ(h.run([&] { console.block_until_key(); }).end, RunEnd::idle);
}

TEST_F(Keyboard, QueueKeepsAtMost4096Keys) {
    // The 904 keys beyond the limit are lost, not held back for when room appears.
    h.platform.type(std::string(5000, 'q'));
    int count = 0;
    while (!console.poll_key().empty()) ++count;
    EXPECT_EQ(count, 4096);
}

TEST_F(Keyboard, PollOnAnEmptyQueueNeverEndsEvenWithABreakPending) {
    h.platform.press_break();
    EXPECT_EQ(console.poll_key(), "");
    EXPECT_EQ(console.poll_key(), "");
    EXPECT_FALSE(console.key_waiting());
}

TEST_F(Keyboard, AfterABreakTheNextKeyEndsTheProgramAndIsNotDelivered) {
    h.platform.press_break();
    h.platform.at(1.0);
    h.platform.type("ab");
    EXPECT_EQ(console.poll_key(), "");
    std::string delivered = "none";
    const RunResult result = h.run([&] {
        console.block_until_key();
        delivered = console.poll_key();
    });
    ASSERT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_EQ(result.program_end->exit_status(), 0);
    // The run ended before the assignment, so the key that triggered the stop never reached the
    // program.
    EXPECT_EQ(delivered, "none");
    EXPECT_FALSE(console.key_waiting());  // every waiting key was discarded
}

TEST_F(Keyboard, BreakDuringLineInputEndsAtOnce) {
    h.platform.type("12");
    h.platform.at(5.0);
    h.platform.press_break();
    h.platform.at(9.0);
    h.platform.type("3\r");
    const RunResult result = h.run([&] { console.read_line("N"); });
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    // The run stops at the break and does not go on to the keys at 9 s.
    EXPECT_DOUBLE_EQ(h.platform.seconds(), 5.0);
    EXPECT_EQ(row(h.screen(), 1), "N? 12");  // no message
    EXPECT_FALSE(console.key_waiting());
}

TEST_F(Keyboard, BreakBeforeLineInputEndsItBeforeAnyKeyIsRead) {
    h.platform.press_break();
    h.platform.type("7\r");
    EXPECT_TRUE(h.run([&] { console.read_line(""); }).ended_by(EndReason::stop_request));
}

TEST_F(Keyboard, PrintingAfterABreakEnds) {
    h.platform.press_break();
    // None of these calls acts on the pending break. They stand outside run, which is what turns a
    // stop into a result, so a stop in one of them would fail the test.
    console.locate(3, 1);
    console.end_line();
    console.set_colour(0, 7);
    console.clear_screen();
    console.beep();
    console.pause(0.06);
    EXPECT_TRUE(h.run([&] { console.print_text("x"); }).ended_by(EndReason::stop_request));
    EXPECT_TRUE(blank(h.screen(), 1));

    // The first console's request was cleared when it was acted on, so print_number needs a
    // console with its own break.
    HeadlessConsole numbers;
    numbers.platform.press_break();
    EXPECT_TRUE(numbers.run([&] { numbers.console.print_number(5); }).ended_by(EndReason::stop_request));
}

TEST_F(Keyboard, BreakNotedWhileBlockingIsActedOnAtTheNextPoll) {
    h.platform.at(1.0);
    h.platform.press_break();
    h.platform.at(2.0);
    h.platform.type("n");
    console.block_until_key();  // returns: the break alone does not end the program
    EXPECT_DOUBLE_EQ(h.platform.seconds(), 2.0);
    EXPECT_TRUE(h.run([&] { console.poll_key(); }).ended_by(EndReason::stop_request));
}

TEST_F(Keyboard, StopRequestIsClearedWhenActedOn) {
    h.platform.press_break();
    EXPECT_TRUE(h.run([&] { console.stop_check(); }).ended_by(EndReason::stop_request));
    EXPECT_EQ(h.run([&] { console.stop_check(); }).end, RunEnd::returned);
    console.print_text("still here");
    EXPECT_EQ(row(h.screen(), 1), "still here");
}

}  // namespace
}  // namespace morvelis::testing
