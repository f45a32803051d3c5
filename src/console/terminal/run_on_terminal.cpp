#include "console/terminal/run_on_terminal.hpp"

#include <cstdio>
#include <exception>
#include <optional>

#include "console/program_end.hpp"
#include "console/terminal/terminal_platform.hpp"

namespace morvelis::terminal {

namespace {

constexpr int exit_cannot_start = 2;
constexpr int exit_internal_error = 70;

}  // namespace

int run_on_terminal(const char* program_name, const std::function<void(Console&)>& body) {
    std::optional<TerminalPlatform> platform;
    try {
        platform.emplace();
    } catch (const TerminalStartError& error) {
        std::fprintf(stderr, "%s: %s\n", program_name, error.what());
        return exit_cannot_start;
    }

    Console console(*platform);
    try {
        body(console);
        platform->finish(console.screen(), true);
        return 0;
    } catch (const ProgramEnd& end) {
        // A terminal that went away gets nothing more written to it.
        platform->finish(console.screen(), end.reason != EndReason::hang_up);
        return end.exit_status();
    } catch (const std::exception& error) {
        platform->finish(console.screen(), true);
        std::fprintf(stderr, "%s: internal error: %s\n", program_name, error.what());
        return exit_internal_error;
    }
}

}  // namespace morvelis::terminal
