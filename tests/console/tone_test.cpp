// SPDX-License-Identifier: MIT
// The tone queue on the monotonic clock: tones in a row play one after another, each
// rings its bell as it starts (at once, or at the program's next wait, which wakes for
// it), a full queue makes beep wait, and the ends wait for the last tone.
#include <gtest/gtest.h>

#include <functional>

#include "support/run.hpp"

namespace morvelis::testing {
namespace {

// 144 periods of the 1,193,180 / 2,048 Hz player clock.
constexpr MonoTime tone{294'912LL * 1'000'000'000LL / 1'193'180LL};

class Tones : public ::testing::Test {
protected:
    HeadlessConsole h;
    Console& console = h.console;
    MonoTime now() { return h.platform.now(); }
};

TEST_F(Tones, BeepsReturnAtOnceAndOnlyTheFirstRingsBeforeAWait) {
    console.beep();
    console.beep();
    console.beep();
    EXPECT_EQ(h.platform.bells(), std::vector<MonoTime>{MonoTime{0}});
    EXPECT_EQ(now(), MonoTime{0});
}

// Whatever the program waits in, it wakes to ring each bell at its tone's start.
TEST_F(Tones, EveryWaitRingsEachBellAsItsToneStarts) {
    using Tone = HeadlessPlatform::Tone;
    const struct {
        const char* wait;
        std::function<void(HeadlessConsole&)> run;
    } cases[] = {
        {"pause", [](HeadlessConsole& c) { c.console.pause(2.0); }},
        {"key wait",
         [](HeadlessConsole& c) {
             c.platform.at(2.0);
             c.platform.type("x");
             c.console.block_until_key();
         }},
        {"typed line",
         [](HeadlessConsole& c) {
             c.platform.at(2.0);
             c.platform.type("1\r");
             c.console.read_line("");
         }},
        {"the end", [](HeadlessConsole& c) { c.run([&] { c.console.end_program(); }); }},
    };
    for (const auto& c : cases) {
        HeadlessConsole fresh;
        fresh.console.beep();
        fresh.console.beep();
        fresh.console.beep();
        c.run(fresh);
        EXPECT_EQ(fresh.platform.bells(), (std::vector<MonoTime>{MonoTime{0}, tone, 2 * tone})) << c.wait;
        // The queue's timing is the bells' own.
        EXPECT_EQ(fresh.platform.tones(),
                  (std::vector<Tone>{{MonoTime{0}, tone}, {tone, tone}, {2 * tone, tone}}))
            << c.wait;
    }
}

TEST_F(Tones, BellsThatFellDueWhileTheProgramWasBusyRingAtItsNextWait) {
    console.beep();
    console.beep();
    console.beep();
    h.platform.sleep_until(tone * 5 / 2);  // computing, not waiting: the clock runs on
    console.print_text("no wait");
    EXPECT_EQ(h.platform.bells().size(), 1u);
    h.platform.at(10.0);
    h.platform.type("x");
    console.block_until_key();
    EXPECT_EQ(h.platform.bells(), (std::vector<MonoTime>{MonoTime{0}, tone * 5 / 2, tone * 5 / 2}));
}

TEST_F(Tones, EachBeepIsOneToneStartingWhereTheLastEnds) {
    using Tone = HeadlessPlatform::Tone;
    console.beep();
    console.beep();
    h.platform.sleep_until(tone + tone / 2);  // the second tone still plays
    console.beep();
    h.platform.sleep_until(5 * tone);  // silence
    console.beep();
    EXPECT_EQ(h.platform.tones(),
              (std::vector<Tone>{{MonoTime{0}, tone}, {tone, tone}, {2 * tone, tone}, {5 * tone, tone}}));
}

TEST_F(Tones, ABeepAfterSilenceRingsAtOnce) {
    console.beep();
    h.platform.sleep_until(3 * tone);
    console.beep();
    EXPECT_EQ(h.platform.bells(), (std::vector<MonoTime>{MonoTime{0}, 3 * tone}));
}

TEST_F(Tones, TheThirtyThirdBeepWaitsForTheFirstTone) {
    for (int i = 0; i < 32; ++i) console.beep();
    EXPECT_EQ(now(), MonoTime{0});
    console.beep();
    EXPECT_EQ(now(), tone);
    // Its wait was a wait like any other: the second tone rang as it began.
    EXPECT_EQ(h.platform.bells(), (std::vector<MonoTime>{MonoTime{0}, tone}));
    console.beep();  // the 34th waits for the second
    EXPECT_EQ(now(), 2 * tone);
    ASSERT_EQ(h.platform.tones().size(), 34u);
    EXPECT_EQ(h.platform.tones().back().start, 33 * tone);
}

TEST_F(Tones, EndProgramWaitsForQueuedTones) {
    console.beep();
    console.beep();
    h.platform.sleep_until(tone / 2);
    const RunResult result = h.run([&] { console.end_program(EndReason::stop_request); });
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_EQ(now(), 2 * tone);
}

TEST_F(Tones, ABreakDuringTheWaitOfTheEndSilencesTheRest) {
    for (int i = 0; i < 32; ++i) console.beep();  // 8 s of tones
    h.platform.at(1.0);
    h.platform.press_break();
    const RunResult result = h.run([&] { console.end_program(EndReason::stop_request); });
    EXPECT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_EQ(h.platform.seconds(), 1.0);
    // The tones begun by then rang: those at 0, 0.247, 0.494, 0.741 and 0.988 s.
    EXPECT_EQ(h.platform.bells(), (std::vector<MonoTime>{MonoTime{0}, tone, 2 * tone, 3 * tone, 4 * tone}));
}

TEST_F(Tones, EndProgramWithoutTonesEndsAtOnce) {
    console.beep();
    h.platform.sleep_until(5 * tone);
    h.run([&] { console.end_program(); });
    EXPECT_EQ(now(), 5 * tone);
}

TEST_F(Tones, FailWaitsForQueuedTonesBeforeTheReport) {
    console.beep();
    const RunResult result = h.run([&] { console.set_colour(32, 0); });
    EXPECT_TRUE(result.ended_by(EndReason::error_report));
    EXPECT_EQ(now(), tone);
}

}  // namespace
}  // namespace morvelis::testing
