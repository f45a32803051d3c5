// SPDX-License-Identifier: MIT
// What the idle figures compare the game's waits with: the terminal platform waiting
// for a key the way it would without blocking, poll_key() in a loop with no wait at
// all until a key arrives. It still ends on SIGTERM, a hang-up or a closed terminal,
// and with the process that started it.
//
//   bench_terminal_child poll-loop
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "console/console.hpp"
#include "console/program_end.hpp"
#include "terminal/terminal_platform.hpp"

namespace morvelis::bench {
namespace {

[[noreturn]] void run_poll_loop(Console& console, pid_t parent) {
    console.set_colour(7, 0);
    console.clear_screen();
    console.locate(8, 36);
    console.print_text("MORVELIS");
    console.locate(10, 20);
    console.print_text("poll_key() in a loop without waiting");
    console.platform().present(console.screen());
    // A wait whose deadline has passed only looks: it ends the program on a signal to
    // end, a hang-up or a closed terminal, and returns at once.
    Platform& platform = console.platform();
    while (console.poll_key().empty()) {
        platform.wait_input(platform.now());
        pollfd terminal{STDIN_FILENO, 0, 0};
        const bool closed = ::poll(&terminal, 1, 0) == 1 &&
                            (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (closed || ::getppid() != parent) throw ProgramEnd{EndReason::hang_up, 128 + SIGHUP};
    }
    console.end_program();
}

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis;
    if (argc < 2 || std::string(argv[1]) != "poll-loop") {
        std::fprintf(stderr, "usage: %s poll-loop\n", argv[0]);
        return 2;
    }
    const pid_t parent = ::getppid();
    // Whatever happens to the terminal, the loop must not outlive what started it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::optional<terminal::TerminalPlatform> terminal;
    try {
        terminal.emplace();
    } catch (const terminal::TerminalStartError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 2;
    }
    Console console(*terminal);
    try {
        bench::run_poll_loop(console, parent);
    } catch (const ProgramEnd& end) {
        terminal->finish(console.screen(), false);
        return end.exit_status();
    }
    terminal->finish(console.screen(), false);
    return 0;
}
