// SPDX-License-Identifier: MIT
// The analyser's help page: how to read its screen, the rule of each variant and why
// a position with nim-sum 0 is lost for the side to move.
#pragma once

#include <span>
#include <string_view>

#include "console/console.hpp"

namespace morvelis {

struct HelpLine {
    int row;
    int column;
    std::string_view text;
};

std::span<const HelpLine> analyser_help_lines();

// The page on a cleared screen until a key is typed; the screen is then the caller's to
// draw again.
void show_analyser_help(Console& console);

}  // namespace morvelis
