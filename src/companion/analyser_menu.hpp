// The question after each analysis: what to look at next.
#pragma once

#include "console/console.hpp"

namespace morvelis {

enum class AnalyserChoice {
    new_position,   // key 1: the whole entry again, from the variant
    other_variant,  // key 2: the same numbers under the other rule
    change_number,  // key 3: one number given a new value
};

// Rows 21 to 23, answered with one key; the prompt area is blank afterwards.
AnalyserChoice ask_analyser_choice(Console& console);

}  // namespace morvelis
