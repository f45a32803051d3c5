// SPDX-License-Identifier: MIT
// How much of the 80x25 model a terminal window shows.
#pragma once

#include "console/screen.hpp"

namespace morvelis::terminal {

// The rows of `model` a window of `rows` by `columns` shows from the top: all 25 when
// it is large enough; 24 on a window of 24 rows while row 25 of the model is blank (the
// game writes there only after a locate to it, and no dialogue does); 0 when the window
// must show the size notice instead.
int rows_shown(const Screen& model, int rows, int columns);

// The fewest rows a window of 80 columns needs to show `model`: 24 while row 25 is
// blank, else 25. The size notice names it, so a player does not enlarge a window of
// 80x24 that the game would use in full.
int rows_needed(const Screen& model);

}  // namespace morvelis::terminal
