// SPDX-License-Identifier: MIT
// The game's entry in the web page: the console on the page's screen.
#include "app/shell.hpp"
#include "web/run_on_web.hpp"

int main() { return morvelis::web::run_on_web(morvelis::run_game); }
