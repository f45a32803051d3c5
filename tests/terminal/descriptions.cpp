// SPDX-License-Identifier: MIT
#include "descriptions.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "terminal/curses_wide.hpp"

#include <term.h>

namespace morvelis::terminal {

TerminalCapabilities described_terminal(const char* name) {
    int error = 0;
    if (setupterm(name, fileno(stdout), &error) != OK) {
        ADD_FAILURE() << "no terminal description for " << name;
        return {};
    }
    const ColourDepth depth = choose_colour_depth(true, tigetnum("colors"), tigetnum("pairs"));
    TerminalCapabilities caps = read_capabilities(depth, name);
    del_curterm(cur_term);
    return caps;
}

}  // namespace morvelis::terminal
