// SPDX-License-Identifier: MIT
// The variants in test messages, by the letters the game names them with: "x" when the
// last replacement loses, "k" when it wins.
#pragma once

#include <ostream>
#include <string>

#include "game/game_state.hpp"

namespace morvelis {

inline std::string variant_letter(Variant variant) { return variant == Variant::last_loses ? "x" : "k"; }

inline std::ostream& operator<<(std::ostream& out, Variant variant) { return out << variant_letter(variant); }

}  // namespace morvelis
