// SPDX-License-Identifier: MIT
// The fewest bytes a frame could have cost: for the cells a frame changed (as the
// screen emulator saw them before and after it), the cheapest of every order in which
// they can be written, by the strings of the terminal's own description. A cell costs
// its glyph; the cursor goes to a run of cells by the cheapest of cup, home, hpa, vpa,
// cr and the relative moves, or by writing again the unchanged cells before it in a pen
// that keeps their look; a run is drawn in its own colours or, where the description
// has reverse video, in the other two reversed; the pen changes by the shorter of sgr0
// with what the new pen has and of the differences alone (ending blinking and reverse
// video with SGR 25 and 27 only on the terminals known to take them), SGR sequences
// joined. Everything is computed here, from the description and what is known of the
// terminal, apart from the game's own frame writer.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "terminal/screen_emulator.hpp"

namespace morvelis::bench {

class LeastBytes {
public:
    // Reads the description of `term` (terminfo).
    explicit LeastBytes(const std::string& term);

    // Nothing when the frame changed runs of cells in too many places to try every
    // order of them.
    std::optional<std::size_t> of(const ScreenEmulator& before, const ScreenEmulator& after) const;

private:
    struct Spot {
        int row = -1, column = -1;  // row -1: not known
        friend auto operator<=>(const Spot&, const Spot&) = default;
    };
    std::size_t move(const Spot& from, const Spot& to) const;
    std::size_t pen_change(const EmulatedPen& from, const EmulatedPen& to) const;
    std::string with(const std::string& capability, int a, int b = 0) const;

    std::string cup_, hpa_, vpa_, cuf_, cub_, cuu_, cud_;
    std::string cuf1_, cub1_, cuu1_, cud1_, cr_, home_;
    std::string sgr0_, blink_, bold_, rev_, setaf_, setab_;
    bool ends_attributes_alone_;  // SGR 25 and 27
    mutable std::map<std::pair<Spot, Spot>, std::size_t> moves_;
};

}  // namespace morvelis::bench
