// SPDX-License-Identifier: MIT
// A line question tried with every control key a player can type: their echo keeps to
// the line, their erasure writes only where their echo did, and afterwards the question
// takes its answer as if nothing had been typed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"

namespace morvelis::testing {

// `program` runs from its start; the `steps` (keys typed a second apart) bring it to a
// line question that takes `answer`. There the player types bytes 0 to 31 and 127 (all
// but Backspace, Enter and Esc) and F1, then as many Backspaces; the same keys again,
// then Esc; then the answer and Enter. Each screen is compared with the one at the
// question: outside the typed line nothing changes, and every erasure brings back the
// screen of the question itself, cursor and all. The screen after the answer is the one
// the answer alone gives.
void expect_line_keeps_to_itself(const std::function<void(Console&)>& program,
                                 const std::vector<std::string>& steps, const std::string& answer);

}  // namespace morvelis::testing
