// SPDX-License-Identifier: MIT
// A game dialogue on the headless console: keys scripted at virtual times, the screen
// and the bells read back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"
#include "support/headless_platform.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {

class DialogueTest : public ::testing::Test {
protected:
    // Each answer has its own second: the tone of a refusal, and its bell, are over
    // before the next key arrives.
    void answer(std::string_view keys) {
        platform.at(next_answer_);
        platform.type(keys);
        next_answer_ += 1.0;
    }
    void answer_line(std::string_view line) {
        platform.at(next_answer_);
        platform.type(line);
        platform.press_enter();
        next_answer_ += 1.0;
    }
    void answer_extended(std::uint8_t scan) {
        platform.at(next_answer_);
        platform.press_extended(scan);
        next_answer_ += 1.0;
    }

    int bells() const { return static_cast<int>(platform.bells().size()); }
    const Screen& screen() const { return console.screen(); }

    HeadlessPlatform platform;
    Console console{platform};
    GameState state;
    Context context{console, state};

private:
    double next_answer_ = 1.0;
};

}  // namespace morvelis::testing
