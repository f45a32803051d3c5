// SPDX-License-Identifier: MIT
// The fixed texts of the title screen and of the four help pages, in
// title_screen_texts.cpp and help_page_texts.cpp.
#pragma once

#include <span>

#include "screens/text_screen.hpp"

namespace morvelis {

inline constexpr int help_page_count = 4;

std::span<const ScreenText> title_screen_texts();
std::span<const ScreenText> help_page_texts(int page);  // page 1 to help_page_count

}  // namespace morvelis
