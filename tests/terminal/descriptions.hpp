// SPDX-License-Identifier: MIT
// The real terminal descriptions the frame writer is tested with: xterm, tmux, GNU
// screen and the Linux console, a plain xterm and vt100, and three whose descriptions
// alone say that they end blinking and reverse video with SGR 25 and 27 (rxvt-unicode
// with its 88 colours, PuTTY, and the VT220, which has no colours).
#pragma once

#include <string>
#include <vector>

#include "terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

inline constexpr const char* described_terminals[] = {"xterm-256color", "tmux-256color", "screen-256color",
                                                      "linux",          "xterm",         "vt100",
                                                      "rxvt-unicode",   "putty",         "vt220"};

// The capabilities of terminal `name`, read from its description as the session does.
TerminalCapabilities described_terminal(const char* name);

// The TERMs whose keypads the end-to-end tests try, and a few more.
inline constexpr const char* keyboard_terminals[] = {
    "tmux-256color", "xterm-256color", "xterm", "screen", "screen-256color", "linux",        "vt100", "vt102",
    "vt220",         "putty",          "rxvt",  "Eterm",  "xterm-xfree86",   "rxvt-unicode", "st",    "ansi"};

// Each key capability that terminal `name`'s description offers, with its string.
struct OfferedKey {
    const char* capability;
    std::string sequence;
};
std::vector<OfferedKey> offered_keys(const char* name);

// A test name from a TERM: xterm-256color gives xterm_256color.
inline std::string test_name_of(std::string term) {
    for (char& c : term) {
        if (c == '-') c = '_';
    }
    return term;
}

}  // namespace morvelis::terminal
