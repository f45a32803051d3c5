// SPDX-License-Identifier: MIT
// The hand-over to the companion program.
#include <gtest/gtest.h>

#include <regex>

#include "console/hand_over.hpp"
#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {
namespace {

// Runs the hand-over against a platform whose answer is set beforehand: a failure, or no value for
// success. A failure becomes an error report printed under the menu, while success ends the run
// with the screen untouched. The fixture's menu line gives both outcomes something on the screen
// to preserve.
class HandOver : public ::testing::Test {
protected:
    HeadlessConsole h;
    // Leaves the cursor on row 21 behind the text, so an error report has to begin a new line and
    // lands on row 22.
    void show_menu() {
        h.console.locate(21, 1);
        h.console.print_text("menu line");
    }
};

TEST_F(HandOver, MissingFileShowsErrorFiftyThreeBelowTheScreen) {
    show_menu();
    const RunResult result = h.run([&] { hand_over(h.console, companion_file_name); });
    ASSERT_TRUE(result.ended_by(EndReason::error_report));
    // The attempt is recorded even though it failed.
    EXPECT_EQ(h.platform.hand_overs(), std::vector<std::string>{"volkara.chn"});
    EXPECT_EQ(row(h.screen(), 21), "menu line");
    EXPECT_TRUE(std::regex_match(row(h.screen(), 22), std::regex{R"(Error 53  at pgm-ctr: \d+)"}))
        << dump(h.screen());
}

TEST_F(HandOver, FileThatCannotBeStartedShowsErrorSeventyFive) {
    h.platform.set_hand_over_result(HandOverFailure::not_startable);
    show_menu();
    const RunResult result = h.run([&] { hand_over(h.console, companion_file_name); });
    ASSERT_TRUE(result.ended_by(EndReason::error_report));
    EXPECT_TRUE(std::regex_match(row(h.screen(), 22), std::regex{R"(Error 75  at pgm-ctr: \d+)"}));
}

TEST_F(HandOver, SuccessLeavesTheScreenAsItIs) {
    h.platform.set_hand_over_result(std::nullopt);
    // Colours other than the default make a reset of the attribute visible in the comparison
    // below.
    h.console.set_colour(0, 7);
    show_menu();
    // This is a copy, taken after the menu is drawn, so later changes to the live screen do not
    // reach it.
    const Screen before = h.screen();
    const RunResult result = h.run([&] { hand_over(h.console, companion_file_name); });
    ASSERT_EQ(result.end, RunEnd::handed_over);
    EXPECT_EQ(result.handed_over_to, "volkara.chn");
    for (int r = 1; r <= screen_rows; ++r) {
        for (int c = 1; c <= screen_columns; ++c) ASSERT_EQ(h.screen().cell(r, c), before.cell(r, c));
    }
    EXPECT_EQ(h.screen().attribute(), inverse_attribute);
    EXPECT_EQ(h.screen().cursor_row(), before.cursor_row());
    EXPECT_EQ(h.screen().cursor_column(), before.cursor_column());
}

}  // namespace
}  // namespace morvelis::testing
