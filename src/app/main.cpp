// The game's entry: the console on the real terminal and the one game state.
#include "app/shell.hpp"
#include "console/terminal/run_on_terminal.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"

int main() {
    using namespace morvelis;
    return terminal::run_on_terminal("morvelis", [](Console& console) {
        GameState state;
        Context context{console, state};
        start_program(context);
    });
}
