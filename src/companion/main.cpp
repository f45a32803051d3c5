// The companion analyser's entry: its dialogue on the real terminal.
#include "companion/analyser.hpp"
#include "console/terminal/run_on_terminal.hpp"

int main() { return morvelis::terminal::run_on_terminal("volkara.chn", morvelis::run_analyser); }
