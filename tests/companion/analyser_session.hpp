// SPDX-License-Identifier: MIT
// The analyser on the headless console: the player's answers scripted a second apart
// (so the beeps of one answer are heard apart from the next), the dialogue run until it
// waits for a key the script does not hold, and the screen read back then.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "companion/analyser.hpp"
#include "console/console.hpp"
#include "support/headless_platform.hpp"
#include "support/run.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {

struct AnalyserSession {
    HeadlessPlatform platform;
    Console console{platform};
    double next_answer = 1.0;

    void answer(std::string_view keys) {
        platform.at(next_answer);
        platform.type(keys);
        next_answer += 1.0;
    }
    void answer_line(std::string_view line) {
        answer(line);
        platform.press_enter();
    }
    void answer_extended(std::uint8_t scan) {
        platform.at(next_answer);
        platform.press_extended(scan);
        next_answer += 1.0;
    }
    void answer_break() {
        platform.at(next_answer);
        platform.press_break();
        next_answer += 1.0;
    }
    // The variant key ("1" for "x", "2" for "k"), the count and every value.
    void enter(std::string_view variant_key, const std::vector<int>& values) {
        answer(variant_key);
        answer_line(std::to_string(values.size()));
        for (const int v : values) {
            answer_line(std::to_string(v));
        }
    }

    // Menu choice 4: the number named by its value, then its replacement (none for a 1).
    void play(int value, int replacement) {
        answer("4");
        answer_line(std::to_string(value));
        if (value != 1) {
            answer_line(std::to_string(replacement));
        }
    }
    // Menu choice 5: back to the position before the last move played.
    void step_back() { answer("5"); }

    RunResult run() {
        return run_program([this] { run_analyser(console); });
    }
    // Runs until the analyser waits for the answer after the script's last one.
    void run_until_waiting() {
        const RunResult result = run();
        ASSERT_EQ(result.end, RunEnd::idle) << dump(screen());
    }

    const Screen& screen() const { return console.screen(); }
    int bells() const { return static_cast<int>(platform.bells().size()); }
};

}  // namespace morvelis::testing
