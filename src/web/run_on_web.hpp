// SPDX-License-Identifier: MIT
// How a program of this project runs in the web page: the page's platform, the console
// on it, the program's body, and every end (the stop request, an error report, the
// hand-over to the other program) unwound back here and told to the page.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace morvelis::web {

// Runs `body` and returns the exit status of the way it ended.
int run_on_web(const std::function<void(Console&)>& body);

}  // namespace morvelis::web
