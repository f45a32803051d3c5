// SPDX-License-Identifier: MIT
// The terminal's pen: the strings that change its colours and video attributes, and
// with them the line-drawing character set.
#pragma once

#include <optional>
#include <string>

#include "terminal/colours.hpp"
#include "terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

// The terminal's strings that take its pen from `from` (nullopt: not known) to `to`,
// the shorter of a reset followed by what `to` has and, where the terminal can end
// each attribute alone, the attributes and colours that differ.
std::string pen_change(const TerminalCapabilities& caps, const std::optional<Pen>& from, const Pen& to);

// The other pen that shows what `pen` shows: its two colours swapped, under reverse
// video (or out of it). None where the terminal has no reverse video, where a colour is
// the terminal's own, or with bold, which brightens the foreground on some terminals
// and the colour that reverse video moves to the background on others.
std::optional<Pen> reversed_pen(const Pen& pen, const TerminalCapabilities& caps);

// A pen and the character set a glyph is drawn in.
struct Style {
    Pen pen;
    bool alt_charset = false;
    friend bool operator==(const Style&, const Style&) = default;
};

// The strings from style `from` (nullopt: not known) to `to`.
std::string style_change(const TerminalCapabilities& caps, const std::optional<Style>& from, const Style& to);

}  // namespace morvelis::terminal
