#include "companion/analyser_menu.hpp"

#include <string>

#include "game/prompt_area.hpp"

namespace morvelis {

AnalyserChoice ask_analyser_choice(Console& console) {
    console.locate(prompt_first_row, 1);
    console.print_text("Gia Allh uEsh,                         patHste 1");
    console.end_line();
    console.print_text("Gia thn Idia uEsh sthn Allh parallagH, patHste 2");
    console.end_line();
    console.print_text("Gia allagH enOs ariumoY,               patHste 3");
    console.end_line();
    const std::string key = read_choice_key(console);
    clear_prompt_area(console);
    if (key == "1") {
        return AnalyserChoice::new_position;
    }
    return key == "2" ? AnalyserChoice::other_variant : AnalyserChoice::change_number;
}

}  // namespace morvelis
