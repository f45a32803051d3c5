// SPDX-License-Identifier: MIT
// Refused answers typed faster than the beeper plays them: every one rings the
// terminal's bell once, as its tone starts, a tone's length (0.247 s) after the one
// before, counted in the bytes the game writes to the pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game_stages.hpp"

namespace morvelis::e2e {
namespace {

using Clock = std::chrono::steady_clock;

class Bells : public GameInPane {
protected:
    // Types `keys` in one write and watches the game's output until `expected` bells have
    // come, and half a second more. When each bell was first seen, from the first.
    std::vector<std::chrono::milliseconds> bells_after(std::string_view keys, std::size_t expected) {
        const auto recorded = dir / "bells.out";
        session->start_recording_output(recorded);
        session->send_text(keys);
        std::vector<Clock::time_point> seen;
        const auto give_up = Clock::now() + 8s;
        std::optional<Clock::time_point> quiet_from;
        while (Clock::now() < give_up && !(quiet_from && Clock::now() >= *quiet_from + 500ms)) {
            std::this_thread::sleep_for(10ms);
            const std::string output = dir.read_file("bells.out").value_or("");
            const auto count = static_cast<std::size_t>(std::count(output.begin(), output.end(), '\a'));
            while (seen.size() < count) seen.push_back(Clock::now());
            if (seen.size() >= expected && !quiet_from) quiet_from = Clock::now();
        }
        session->stop_recording_output();
        std::vector<std::chrono::milliseconds> times;
        for (const auto t : seen)
            times.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(t - seen[0]));
        return times;
    }
};

// 0.247 s a tone: nine tones lie between the first bell and the tenth. The bound leaves
// room for a slow machine, which can only bunch the bells as they are seen, not spread them.
constexpr auto nine_tones_at_least = 1500ms;

TEST_F(Bells, TenWrongKeysAtAOneKeyQuestionRingTenBellsATonesLengthApart) {
    ASSERT_TRUE(reach(Stage::line_input));
    ASSERT_TRUE(play_to_first_move());
    const auto times = bells_after("xxxxxxxxxx", 10);
    ASSERT_EQ(times.size(), 10u);
    EXPECT_GE(times.back(), nine_tones_at_least);
    session->send_keys({"1"});  // the question still stands
    EXPECT_TRUE(wait_shows(move_question)) << session->capture();
}

TEST_F(Bells, EveryRefusedLineRingsOnce) {
    ASSERT_TRUE(reach(Stage::line_input));
    ASSERT_TRUE(play_to_count_question());
    // 1, 19 and 0 lie outside 2 to 18; 4 is the answer.
    const auto times = bells_after("1\r19\r0\r4\r", 3);
    EXPECT_EQ(times.size(), 3u);
    EXPECT_TRUE(wait_shows("AlliVs patHste 2")) << session->capture();
}

}  // namespace
}  // namespace morvelis::e2e
