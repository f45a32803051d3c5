// SPDX-License-Identifier: MIT
// How each cell of the model is drawn on this terminal: the bytes of its glyph (UTF-8,
// or a look-alike, from the line-drawing set where there is one) and the style it is
// drawn in. Tables of the 256 bytes and attributes, made once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/screen.hpp"
#include "terminal/pen_change.hpp"
#include "terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    bool alt_charset = false;
    std::string_view text() const { return {bytes.data(), size}; }
};

class CellLooks {
public:
    CellLooks(const TerminalCapabilities& caps, bool utf8);

    const Glyph& glyph(std::uint8_t ch) const { return glyphs_[ch]; }
    Style style(const Cell& cell) const { return Style{pens_[cell.attribute], glyphs_[cell.ch].alt_charset}; }
    // A cell that shows nothing but its background.
    bool blank(const Cell& cell) const { return glyph(cell.ch).text() == " "; }

private:
    std::array<Glyph, 256> glyphs_{};
    std::array<Pen, 256> pens_{};
};

}  // namespace morvelis::terminal
