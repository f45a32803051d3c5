// SPDX-License-Identifier: MIT
#include "screens/front_screen_texts.hpp"
#include "screens/front_screens.hpp"

namespace morvelis {

namespace {

constexpr char enter_key = 13;

}  // namespace

void show_title_screen(Context& context) {
    draw_text_screen(context.console, title_screen_texts());
    // Only Enter opens the instructions; an extended key starts with byte 0.
    if (wait_key(context.console).front() == enter_key) show_help_pages(context);
    show_start_menu(context);
}

}  // namespace morvelis
