// The option questions before a match from a new start, and the single-key routine
// that every one-key question uses.
#pragma once

#include <string>

#include "game/context.hpp"

namespace morvelis {

enum class StartKind { drawn, typed };

// Waits for "1", "2" or "3"; beeps at every other key. A key typed ahead answers at once.
std::string read_choice_key(Console& console);

// Blanks rows 21-23, column 80 included (where a long typed answer wraps); leaves the
// cursor at row 24, column 1.
void clear_prompt_area(Console& console);

// The variant question: "x" (the last replacement loses) for key 1, "k" for key 2; key 3
// is refused and the question printed again. Leaves the prompt area blank.
std::string ask_variant(Console& console);

// Variant, strength, count and start kind, in that order.
StartKind run_setup(Context& context);

}  // namespace morvelis
