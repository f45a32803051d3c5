// SPDX-License-Identifier: MIT
// The game's start-up taken apart, for the start-up figures: the same text the title
// shows first, written after doing only part of what the game does before it.
//   bench_start_parts loading    the programs' shared libraries loaded and started
//   bench_start_parts terminfo   ... and the terminal's description read, with every
//                                string, key and colour the game takes from it
// Each then waits until it is killed. What the game costs beyond the second is its
// first frame (the terminal set up, the title screen made and drawn).
#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "terminal/described_keys.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminal/terminal_type.hpp"

int main(int argc, char** argv) {
    using namespace morvelis::terminal;
    const std::string part = argc > 1 ? argv[1] : "";
    if (part != "loading" && part != "terminfo") {
        std::fprintf(stderr, "usage: %s loading|terminfo\n", argv[0]);
        return 2;
    }
    if (part == "terminfo") {
        read_terminal_description();
        const TerminalCapabilities caps = read_capabilities(described_colour_depth());
        const auto keys = described_keys();
        if (caps.clear_screen.empty() && keys.empty()) return 3;
    }
    const std::string text = "MORVELIS\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) return 1;
    ::pause();
    return 0;
}
