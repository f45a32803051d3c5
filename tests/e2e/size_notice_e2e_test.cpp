// SPDX-License-Identifier: MIT
// The notice of a window too small, drawn by curses over what the game drew, on the
// terminals that do not erase with the current background: it must stand alone on a
// blank window, with nothing of the screen it covers left beside it.
#include <gtest/gtest.h>

#include <string>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

class SizeNotice : public GameInPane, public ::testing::WithParamInterface<const char*> {};

TEST_P(SizeNotice, OverAHelpPageLeavesNothingOfThePageBesideIt) {
    ASSERT_TRUE(reach(Stage::key_wait, SessionOptions{}.with_term(GetParam())));
    session->send_keys({"Enter"});
    ASSERT_TRUE(wait_shows("SelIda  1/4"));
    for (int resize = 0; resize < 2; ++resize) {
        session->resize(79, 25);
        ASSERT_TRUE(wait_shows("please enlarge it."));
        const auto rows = session->rows();
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[0], "This terminal is 79x25.") << session->capture();
        EXPECT_EQ(rows[1], "morvelis needs 80x24:") << session->capture();
        EXPECT_EQ(rows[2], "please enlarge it.") << session->capture();
        for (std::size_t row = 3; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << "row " << row + 1;
        // Enlarged again, the page comes back whole.
        session->resize(80, 25);
        ASSERT_TRUE(wait_gone("please enlarge it."));
        EXPECT_TRUE(wait_shows("PerigrafH toy paixnidioY"));
        EXPECT_EQ(row(1), std::string(66, ' ') + "SelIda  1/4") << session->capture();
    }
}

INSTANTIATE_TEST_SUITE_P(WithoutBackgroundErase, SizeNotice,
                         ::testing::Values("tmux-256color", "screen-256color"),
                         [](const auto& info) { return test_name_of(info.param); });

}  // namespace
}  // namespace morvelis::e2e
