// SPDX-License-Identifier: MIT
// The companion analyser's entry in the web page, where the game hands over to it.
#include "companion/analyser.hpp"
#include "web/run_on_web.hpp"

int main() { return morvelis::web::run_on_web(morvelis::run_analyser); }
