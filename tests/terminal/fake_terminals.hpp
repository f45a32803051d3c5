// SPDX-License-Identifier: MIT
// Terminal descriptions for the tests of the frame writer and the last screen, with
// the strings of the real ones: a 256-colour xterm, the 8-colour Linux console, a
// monochrome vt100, and a terminal that offers no attributes at all.
#pragma once

#include <string>

#include "terminal/frame_writer.hpp"

namespace morvelis::terminal {

inline std::string csi(int n, char final) { return "\x1b[" + std::to_string(n) + final; }

inline TerminalCapabilities xterm_like() {
    TerminalCapabilities caps;
    caps.depth = ColourDepth::sixteen;
    caps.erases_with_background = true;
    caps.clear_screen = "\x1b[H\x1b[2J";
    caps.reset_attributes = "\x1b(B\x1b[m";
    caps.blink = "\x1b[5m";
    caps.bold = "\x1b[1m";
    caps.reverse = "\x1b[7m";
    caps.right_one = "\x1b[C";
    caps.left_one = "\b";
    caps.enter_alt_charset = "\x1b(0";
    caps.exit_alt_charset = "\x1b(B";
    caps.alt_charset_pairs = "jjkkllmmnnqqtuvwxx";
    caps.move_to = [](int row, int column) {
        return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    };
    caps.column_to = [](int column) { return csi(column + 1, 'G'); };
    caps.right = [](int n) { return csi(n, 'C'); };
    caps.left = [](int n) { return csi(n, 'D'); };
    caps.foreground = [](int c) { return c < 8 ? csi(30 + c, 'm') : csi(90 + c - 8, 'm'); };
    caps.background = [](int c) { return c < 8 ? csi(40 + c, 'm') : csi(100 + c - 8, 'm'); };
    return caps;
}

inline TerminalCapabilities linux_like() {
    TerminalCapabilities caps = xterm_like();
    caps.depth = ColourDepth::eight;
    caps.reset_attributes = "\x1b[m\x0f";
    return caps;
}

inline TerminalCapabilities vt100_like() {
    TerminalCapabilities caps = xterm_like();
    caps.depth = ColourDepth::none;
    caps.erases_with_background = false;
    caps.reset_attributes = "\x1b[m\x0f";
    caps.blink = "\x1b[5m";
    caps.foreground = {};
    caps.background = {};
    caps.column_to = {};
    return caps;
}

inline TerminalCapabilities without_attributes() {
    TerminalCapabilities caps;
    caps.move_to = [](int row, int column) {
        return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    };
    caps.clear_screen = "\x1b[H\x1b[J";
    return caps;
}

}  // namespace morvelis::terminal
