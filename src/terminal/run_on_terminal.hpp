// SPDX-License-Identifier: MIT
// How a program of this project runs on the real terminal: the platform set up, the
// console on it, the program's body, and every end (the stop request, an error report,
// a signal) unwound back here, where the terminal is given back and the last screen is
// left on it.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace morvelis::terminal {

// Runs `body` and returns the exit status of the way it ended. `program_name` prefixes
// the one-line messages on standard error.
int run_on_terminal(const char* program_name, const std::function<void(Console&)>& body);

// The name a program was started by, the last part of `argv0`, for its messages: the
// launchers start the programs under the command the player typed. `usual_name` when
// `argv0` is missing, empty or ends in a slash.
const char* started_as(const char* argv0, const char* usual_name);

}  // namespace morvelis::terminal
