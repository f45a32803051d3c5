// SPDX-License-Identifier: MIT
// Running a piece of program code in a test until it ends or waits for keys that the
// script will never deliver.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "console/console.hpp"
#include "console/random.hpp"
#include "support/headless_platform.hpp"

namespace morvelis::testing {

enum class RunEnd {
    returned,       // the code returned
    idle,           // it waited for input after the script's last event (ScriptExhausted)
    program_ended,  // ProgramEnd: the stop request or an error report
    handed_over,    // the hand-over succeeded (HandedOver)
};

struct RunResult {
    RunEnd end = RunEnd::returned;
    std::optional<ProgramEnd> program_end;  // when end == program_ended
    std::string handed_over_to;             // when end == handed_over

    bool ended_by(EndReason reason) const { return program_end && program_end->reason == reason; }
};

// Runs `code`, catching the ways a run of program code stops in a test. Any other
// exception (BusyPolling among them) passes through and fails the test.
RunResult run_program(const std::function<void()>& code);

// The next two draws of a random source. Between them they tell its whole 32-bit state:
// two sources draw alike from here on exactly when these two draws are equal.
std::pair<double, double> next_two_draws(Console& console);
std::pair<double, double> next_two_draws(RandomGenerator& generator);

// The console on a headless platform, in the order they must be built.
struct HeadlessConsole {
    HeadlessPlatform platform;
    Console console{platform};

    const Screen& screen() const { return console.screen(); }
    RunResult run(const std::function<void()>& code) { return run_program(code); }
};

}  // namespace morvelis::testing
