// SPDX-License-Identifier: MIT
#include "headless/example_match.hpp"

#include <string>
#include <vector>

#include "console/console.hpp"
#include "headless/answering_player.hpp"
#include "match/match_flow.hpp"
#include "support/run.hpp"

namespace morvelis::bench {
namespace {

const std::vector<std::string> example_match_answers = {
    "2",   "3",   "3\r", "2",   "3\r", "4\r", "5\r",  // setup: "k", strength 3, typed 3, 4, 5
    "1",                                              // the player moves first
    "5\r", "1\r", "3\r", "2\r", "2\r", "1\r", "1\r",
    " ",  // the computer has won: any key
};

constexpr double seconds_between_answers = 10.0;

}  // namespace

bool play_example_match(testing::HeadlessPlatform& platform) {
    double time = 0.0;
    for (const std::string& keys : example_match_answers) {
        time += seconds_between_answers;
        platform.at(time);
        platform.type(keys);
    }
    Console console(platform);
    console.seed_random(1);
    GameState state;
    Context context{console, state};
    const testing::RunResult result = testing::run_program([&] { play_matches(context); });
    return result.end == testing::RunEnd::idle && platform.script_finished() &&
           row_begins_with(console.screen(), 21, "An uElete n'arxIsome") && state.player_moves == 4;
}

}  // namespace morvelis::bench
