// SPDX-License-Identifier: MIT
// Players for the headless benchmarks: the headless platform of the tests, with a player
// who answers each wait for keys at once, from the question the screen shows.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "game/game_state.hpp"
#include "support/headless_platform.hpp"

namespace morvelis::bench {

// The match is over: the program waits at the replay menu.
struct ReplayMenuReached {};

// True when the text at `row`, from column 1, begins with `text`.
bool row_begins_with(const Screen& screen, int row, std::string_view text);

class AnsweringPlayer : public testing::HeadlessPlatform {
public:
    void present(const Screen& screen) override;
    void wait_input(std::optional<MonoTime> deadline) override;

protected:
    // The keys that answer the question on the screen.
    virtual std::string answer(const Screen& screen) = 0;

private:
    const Screen* screen_ = nullptr;
};

// A random setup, a random first mover and random legal moves, with the analysis asked
// for now and then: every match a different one, the same ones on every run.
class RandomPlayer final : public AnsweringPlayer {
public:
    RandomPlayer(const GameState& state, std::mt19937& random) : state_(state), random_(random) {}

    int moves() const { return moves_; }

protected:
    std::string answer(const Screen& screen) override;

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::string name_a_number();

    const GameState& state_;
    std::mt19937& random_;
    std::int16_t named_value_ = 0;
    int moves_ = 0;
};

}  // namespace morvelis::bench
