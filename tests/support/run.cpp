// SPDX-License-Identifier: MIT
#include "support/run.hpp"

namespace morvelis::testing {

// Turns the exceptions that stop program code in a test into a RunResult, where the detail beside
// the end is filled only by its own handler. The helpers after it draw pairs of numbers for
// comparing random sources.
RunResult run_program(const std::function<void()>& code) {
    RunResult result;
    try {
        code();
        result.end = RunEnd::returned;
    } catch (const ScriptExhausted&) {
        result.end = RunEnd::idle;
    } catch (const ProgramEnd& end) {
        result.end = RunEnd::program_ended;
        result.program_end = end;
    } catch (const HandedOver& handed) {
        result.end = RunEnd::handed_over;
        result.handed_over_to = handed.file_name;
    }
    return result;
}

std::pair<double, double> next_two_draws(Console& console) {
    // Drawing moves the source on, so a comparison changes what follows.
    const double first = console.random_unit();
    return {first, console.random_unit()};
}

std::pair<double, double> next_two_draws(RandomGenerator& generator) {
    const double first = generator.next_unit();
    return {first, generator.next_unit()};
}

}  // namespace morvelis::testing
