// SPDX-License-Identifier: MIT
// Turning the help pages: "-" goes back a page (page 1 has none before it and turns
// forward like any other key), every other key forward; past the last page comes the
// start menu.
#include "screens/front_screen_texts.hpp"
#include "screens/front_screens.hpp"

namespace morvelis {

void show_help_pages(Context& context) {
    int page = 1;
    for (;;) {
        draw_text_screen(context.console, help_page_texts(page));
        const std::string key = wait_key(context.console);
        if (key == "-" && page > 1) {
            --page;
        } else if (page == help_page_count) {
            show_start_menu(context);
        } else {
            ++page;
        }
    }
}

}  // namespace morvelis
