// SPDX-License-Identifier: MIT
// The tone queue on the monotonic clock: tones in a row sound as one, the bell rings
// after silence, a full queue makes beep wait, and the ends wait for the last tone.
#include <gtest/gtest.h>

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

TEST_F(Tones, BeepsInARowRingOnceAndReturnAtOnce) {
    console.beep();
    console.beep();
    console.beep();
    EXPECT_EQ(h.platform.bells(), std::vector<MonoTime>{MonoTime{0}});
    EXPECT_EQ(now(), MonoTime{0});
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

TEST_F(Tones, ABeepAfterSilenceRingsAgain) {
    console.beep();
    console.beep();
    h.platform.sleep_until(tone + tone / 2);  // the second tone still plays
    console.beep();
    EXPECT_EQ(h.platform.bells().size(), 1u);
    h.platform.sleep_until(3 * tone);  // all three have ended
    console.beep();
    ASSERT_EQ(h.platform.bells().size(), 2u);
    EXPECT_EQ(h.platform.bells()[1], 3 * tone);
}

TEST_F(Tones, TheThirtyThirdBeepWaitsForTheFirstTone) {
    for (int i = 0; i < 32; ++i) console.beep();
    EXPECT_EQ(now(), MonoTime{0});
    console.beep();
    EXPECT_EQ(now(), tone);
    EXPECT_EQ(h.platform.bells().size(), 1u);
    console.beep();  // the 34th waits for the second
    EXPECT_EQ(now(), 2 * tone);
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
