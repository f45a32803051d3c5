// SPDX-License-Identifier: MIT
// The start sequence: one stop check, normal colours, a cleared screen, the seed from
// the clock, then the title screen.
#include <gtest/gtest.h>

#include "app/shell.hpp"
#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// A cell the game never writes: whatever still holds it was not cleared.
constexpr Cell leftover{0xFE, 0x4E};

class StartProgram : public ::testing::Test {
protected:
    HeadlessConsole h;
    GameState state{};
    Context context{h.console, state};

    void fill_with_leftovers() {
        h.console.set_colour(14, 4);
        for (int r = 1; r <= screen_rows; ++r) {
            h.console.locate(r, 1);
            h.console.print_text(std::string(r == screen_rows ? 79 : 80, '\xFE'));
        }
        h.console.set_colour(7, 0);
    }
    bool leftovers_remain() const {
        for (int r = 1; r <= screen_rows; ++r)
            for (int c = 1; c <= screen_columns; ++c)
                if (h.screen().cell(r, c) == leftover) return true;
        return false;
    }
};

TEST_F(StartProgram, WaitsOnAClearedTitleScreenSeededFromTheClock) {
    fill_with_leftovers();
    ASSERT_TRUE(leftovers_remain());
    h.platform.set_time_of_day({9, 5, 8, 0});
    const RunResult result = h.run([&] { start_program(context); });
    EXPECT_EQ(result.end, RunEnd::idle);  // the title screen waits for a key
    EXPECT_FALSE(leftovers_remain()) << dump(h.screen());

    RandomGenerator expected;
    expected.seed(361);
    EXPECT_EQ(next_two_draws(h.console), next_two_draws(expected));
}

TEST_F(StartProgram, ABreakBeforeTheStartEndsTheProgramAtOnce) {
    fill_with_leftovers();
    h.platform.press_break();
    h.platform.type("x");
    const RunResult result = h.run([&] { start_program(context); });
    ASSERT_TRUE(result.ended_by(EndReason::stop_request));
    EXPECT_TRUE(leftovers_remain());  // nothing was cleared or drawn
    EXPECT_FALSE(h.console.key_waiting());
}

}  // namespace
}  // namespace morvelis::testing
