// SPDX-License-Identifier: MIT
// The frame writer with the real descriptions of the terminals players use: a whole
// match of the example, frame by frame, through a small terminal that interprets what
// the writer sends. Every frame must leave the terminal showing the model, in the
// model's colours, and every step of an animation must fit what a 9600-baud line
// carries in a tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/tick_clock.hpp"
#include "descriptions.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"
#include "match/match_flow.hpp"
#include "support/run.hpp"
#include "terminal/frame_writer.hpp"
#include "tiny_terminal.hpp"

namespace morvelis::terminal {
namespace {

// The example match (variant "k", strength 3, the typed start 3, 4, 5, the player
// first, four moves), every frame it presents with the virtual time of its present.
struct ShownFrame {
    Screen screen;
    MonoTime time;
};
std::vector<ShownFrame> example_match_frames() {
    testing::HeadlessConsole headless;
    // One key at a time, long after the one before, as a player types at the questions.
    const std::string keys = "233\r23\r4\r5\r15\r1\r3\r2\r2\r1\r1\r ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        headless.platform.at(30.0 * static_cast<double>(i + 1));
        headless.platform.type(keys.substr(i, 1));
    }
    std::vector<ShownFrame> frames;
    const auto keep_frame = [&frames](const Screen& screen, MonoTime time) {
        frames.push_back({screen, time});
    };
    headless.platform.on_present(keep_frame);
    GameState state;
    Context context{headless.console, state};
    headless.console.seed_random(1);
    headless.run([&context] { play_matches(context); });
    return frames;
}

class FrameWriterOnTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameWriterOnTerminal, EveryFrameShowsTheModelAndEveryAnimationStepFitsA9600BaudTick) {
    const TerminalCapabilities caps = described_terminal(GetParam());
    const ColourDepth depth = caps.depth;

    const std::vector<ShownFrame> frames = example_match_frames();
    ASSERT_FALSE(frames.empty());
    std::string last_row_21;
    for (int column = 1; column <= screen_columns; ++column) {
        last_row_21 += static_cast<char>(frames.back().screen.cell(21, column).ch);
    }
    ASSERT_TRUE(last_row_21.starts_with("An uElete n'arxIsome"))
        << "the match did not reach the replay menu: " << last_row_21;
    // Both orders of a frame's runs: the writer's own, and the greedy one it is
    // measured against.
    for (const RunOrder order : {RunOrder::searched, RunOrder::greedy}) {
        SCOPED_TRACE(order == RunOrder::greedy ? "greedy order" : "searched order");
        FrameWriter writer(caps, true, order);
        TinyTerminal terminal(caps.erases_with_background);
        int steps = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string bytes = writer.frame(frames[i].screen, screen_rows, screen_rows,
                                                   screen_columns);
            terminal.feed(bytes);
            expect_terminal_shows(terminal, frames[i].screen, depth, i);
            // A frame one tick after the one before and the one after: a step of a slide
            // (the last step shares its frame with what the game writes next).
            const auto one_tick_apart = [&frames](std::size_t a) {
                return tick_at(frames[a + 1].time) == tick_at(frames[a].time) + 1;
            };
            if (i > 0 && i + 1 < frames.size() && one_tick_apart(i - 1) && one_tick_apart(i)) {
                ++steps;
                EXPECT_LE(bytes.size(), 53u) << "frame " << i;
            }
        }
        EXPECT_GE(steps, 4 * 34 + 3 * 36);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameWriterOnTerminal, ::testing::ValuesIn(described_terminals),
                         [](const auto& info) { return test_name_of(info.param); });

}  // namespace
}  // namespace morvelis::terminal
