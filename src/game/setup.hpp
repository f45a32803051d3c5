// SPDX-License-Identifier: MIT
// The option questions before a match from a new start.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/context.hpp"

namespace morvelis {

enum class StartKind { drawn, typed };

// The variant question: the last replacement loses for key 1, wins for key 2; key 3 is
// refused and the question printed again. Leaves the prompt area blank.
Variant ask_variant(Console& console);

// The lines of that question, rows 21 to 23.
std::span<const std::string_view> variant_question_lines();

// Variant, strength, count and start kind, in that order.
StartKind run_setup(Context& context);

}  // namespace morvelis
