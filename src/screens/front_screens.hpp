// SPDX-License-Identifier: MIT
// What the player sees before the first match: the title screen, four help pages and
// the start menu. The code: title_screen.cpp, help_pages.cpp, start_menu.cpp, and
// wait_key.cpp for the key that each of them waits for.
#pragma once

#include <string>

#include "game/context.hpp"

namespace morvelis {

[[noreturn]] void show_title_screen(Context& context);
[[noreturn]] void show_help_pages(Context& context);
[[noreturn]] void show_start_menu(Context& context);

// Polls until a key arrives and returns it; nothing is echoed.
std::string wait_key(Console& console);

}  // namespace morvelis
