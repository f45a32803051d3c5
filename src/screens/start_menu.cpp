// SPDX-License-Identifier: MIT
// The start menu: how to end the program, then one typed line choosing the game or the
// companion analyser. Only the exact item "1" chooses the analyser; the comparison is
// of texts, so "01" or "1.0" choose the game like everything else.
#include <compare>

#include "console/hand_over.hpp"
#include "match/match_flow.hpp"
#include "screens/front_screens.hpp"

namespace morvelis {

namespace {

constexpr std::string_view menu_lines[] = {
    "     Gia termatismO toy progrAmmatos opoiadHpote stigmH patHste Ctrl + Break",
    "     kai metA opoiodHpote koympI.",
    "",
    "",
    "     PatHste ENTER gia to paixnIdi",
};

constexpr std::string_view companion_prompt =
    "         h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs ";

}  // namespace

void show_start_menu(Context& context) {
    Console& console = context.console;
    console.clear_screen();
    console.locate(10, 1);
    for (std::string_view line : menu_lines) {
        if (!line.empty()) console.print_text(line);
        console.end_line();
    }
    const std::string answer = console.read_line(companion_prompt);
    if (compare_text(answer, "1") == std::strong_ordering::equal) {
        hand_over(console, companion_file_name);
    }
    console.clear_screen();
    play_matches(context);
}

}  // namespace morvelis
