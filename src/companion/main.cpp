// The companion analyser as a program: the console on the real terminal, the dialogue,
// and at the end the terminal given back with the last screen left readable.
#include <cstdio>
#include <optional>

#include "companion/analyser.hpp"
#include "console/console.hpp"
#include "console/terminal/terminal_platform.hpp"

int main() {
    std::optional<morvelis::terminal::TerminalPlatform> platform;
    try {
        platform.emplace();
    } catch (const morvelis::terminal::TerminalStartError& error) {
        std::fprintf(stderr, "volkara.chn: %s\n", error.what());
        return 2;
    }
    morvelis::Console console(*platform);
    try {
        morvelis::run_analyser(console);
    } catch (const morvelis::ProgramEnd& end) {
        // A terminal that went away has nowhere to show the last screen.
        platform->finish(console.screen(), end.reason != morvelis::EndReason::hang_up);
        return end.exit_status;
    }
}
