// The program's entry: the real terminal, the console on it, the one game state. Every
// end of the program (the stop request, an error report, a signal) unwinds back here,
// where the terminal is given back and the last screen is left on it.
#include <cstdio>
#include <exception>
#include <optional>

#include "app/shell.hpp"
#include "console/console.hpp"
#include "console/program_end.hpp"
#include "console/terminal/terminal_platform.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"

namespace {

constexpr int exit_cannot_start = 2;
constexpr int exit_internal_error = 70;

}  // namespace

int main() {
    using namespace morvelis;
    std::optional<terminal::TerminalPlatform> platform;
    try {
        platform.emplace();
    } catch (const terminal::TerminalStartError& error) {
        std::fprintf(stderr, "morvelis: %s\n", error.what());
        return exit_cannot_start;
    }

    Console console(*platform);
    GameState state;
    Context context{console, state};
    try {
        start_program(context);
    } catch (const ProgramEnd& end) {
        // A terminal that went away gets nothing more written to it.
        platform->finish(console.screen(), end.reason != EndReason::hang_up);
        return end.exit_status;
    } catch (const std::exception& error) {
        platform->finish(console.screen(), true);
        std::fprintf(stderr, "morvelis: internal error: %s\n", error.what());
        return exit_internal_error;
    }
}
