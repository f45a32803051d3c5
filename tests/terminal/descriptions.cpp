// SPDX-License-Identifier: MIT
#include "descriptions.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "terminal/described_keys.hpp"

#include <term.h>

namespace morvelis::terminal {

TerminalCapabilities described_terminal(const char* name) {
    int error = 0;
    if (setupterm(name, fileno(stdout), &error) != 0) {
        ADD_FAILURE() << "no terminal description for " << name;
        return {};
    }
    const ColourDepth depth = choose_colour_depth(true, tigetnum("colors"), tigetnum("pairs"));
    TerminalCapabilities caps = read_capabilities(depth, name);
    del_curterm(cur_term);
    return caps;
}

std::vector<OfferedKey> offered_keys(const char* name) {
    int error = 0;
    if (setupterm(name, fileno(stdout), &error) != 0) {
        ADD_FAILURE() << "no terminal description for " << name;
        return {};
    }
    std::vector<OfferedKey> keys;
    for (const KeyCapability& capability : key_capabilities()) {
        std::string sequence = capability_text(capability.name);
        if (!sequence.empty()) keys.push_back({capability.name, std::move(sequence)});
    }
    del_curterm(cur_term);
    return keys;
}

}  // namespace morvelis::terminal
