// The analyser's screen: the banner naming the program (and the variant once chosen),
// the board of values at column 40, the game's analysis listing beside it and the
// verdict under it.
#pragma once

#include <optional>
#include <string>

#include "game/context.hpp"

namespace morvelis {

inline constexpr int verdict_row = 20;  // below the largest board (rows 2 to 19)

// The banner text, centred in 80 columns; no variant before it has been chosen.
std::string analyser_banner(std::optional<Variant> variant);

// Row 1 in inverse colours across the whole width.
void draw_analyser_banner(Console& console, std::optional<Variant> variant);

// The whole screen of an analysed position: banner, board, listing, verdict. The
// current values and statistics of the state are those of the position.
void show_position_analysis(Context& context);

}  // namespace morvelis
