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

}  // namespace

CellLooks::CellLooks(const TerminalCapabilities& caps, bool utf8) {
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        glyphs_[byte] = glyph_for(byte, caps, utf8);
        pens_[byte] = pen_for(byte, caps.depth);
    }
}

}  // namespace morvelis::terminal
