// SPDX-License-Identifier: MIT
#include "terminal/cell_looks.hpp"

#include <string>

#include "terminal/cp737.hpp"

namespace morvelis::terminal {
namespace {

Glyph glyph_for(std::uint8_t ch, const TerminalCapabilities& caps, bool utf8) {
    std::string bytes;
    bool alt = false;
    if (utf8) {
        append_utf8(bytes, cp737_glyph(ch));
    } else {
        const FallbackGlyph fallback = fallback_glyph(ch);
        bytes = std::string(1, fallback.ascii);
        if (fallback.acs != 0 && !caps.enter_alt_charset.empty()) {
            const std::string& pairs = caps.alt_charset_pairs;
            for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
                if (pairs[i] == fallback.acs) {
                    bytes = std::string(1, pairs[i + 1]);
                    alt = true;
                    break;
                }
            }
        }
    }
    Glyph glyph;
    glyph.size = static_cast<std::uint8_t>(bytes.copy(glyph.bytes.data(), glyph.bytes.size()));
    glyph.alt_charset = alt;
    return glyph;
}

// The pen that draws `attribute`: the inverse of the normal pen's colours (black on light
// grey, the game's marks and highlights) as reverse video of the normal pen, where the
// terminal can end reverse video alone. The screens go back to the normal pen between
// nearly every run, and from it ESC[7m is 4 bytes where ESC[30;47m is 8 (with 256-colour
// codes, 22), and back ESC[27m 5 where ESC[37;40m is 8. Bold is left as it is: whether
// it brightens the colour reverse video moves to the background differs by terminal.
Pen drawing_pen(std::uint8_t attribute, const TerminalCapabilities& caps) {
    Pen pen = pen_for(attribute, caps.depth);
    const Pen normal = pen_for(normal_attribute, caps.depth);
    const bool inverse_of_normal = pen.foreground >= 0 && pen.foreground == normal.background &&
                                   pen.background == normal.foreground && !pen.bold && !normal.bold;
    if (inverse_of_normal && !caps.reverse.empty() && !caps.reverse_off.empty()) {
        pen.foreground = normal.foreground;
        pen.background = normal.background;
        pen.reverse = true;
    }
    return pen;
}

}  // namespace

CellLooks::CellLooks(const TerminalCapabilities& caps, bool utf8) {
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        glyphs_[byte] = glyph_for(byte, caps, utf8);
        pens_[byte] = drawing_pen(byte, caps);
    }
}

}  // namespace morvelis::terminal
