// The game's entry: the console on the real terminal.
#include "app/shell.hpp"
#include "console/terminal/run_on_terminal.hpp"

int main() { return morvelis::terminal::run_on_terminal("morvelis", morvelis::run_game); }
