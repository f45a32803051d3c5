// The screen of an analysed position is drawn afresh each time: a new position, the
// other variant or a changed number all leave the old listing behind, and the listing
// of the game never erases itself.
#include "companion/analyser_screen.hpp"

#include <vector>

#include "companion/verdict.hpp"
#include "engine/analysis.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr int screen_width = 80;
constexpr std::string_view title = "ANaLYSH OPOIASDhPOTE UeSHS";
constexpr std::string_view last_player_loses = " - O paIkths poy ua paIjei teleytaIos XaNEI";
constexpr std::string_view last_player_wins = " - O paIkths poy ua paIjei teleytaIos KERDiZEI";

std::string centred(std::string_view text) {
    const auto left = (static_cast<std::size_t>(screen_width) - text.size()) / 2;
    std::string line(left, ' ');
    line += text;
    line.resize(screen_width, ' ');
    return line;
}

std::vector<std::int16_t> current_values(const GameState& state) {
    std::vector<std::int16_t> values;
    for (int slot = 1; slot <= state.number_count; ++slot) {
        values.push_back(state.current_value[slot]);
    }
    return values;
}

}  // namespace

std::string analyser_banner(std::optional<Variant> variant) {
    std::string text(title);
    if (variant) {
        text += *variant == Variant::last_loses ? last_player_loses : last_player_wins;
    }
    return centred(text);
}

void draw_analyser_banner(Console& console, std::optional<Variant> variant) {
    console.locate(1, 1);
    console.set_colour(0, 7);
    console.print_text(analyser_banner(variant));
    console.set_colour(7, 0);
}

void show_position_analysis(Context& context) {
    Console& console = context.console;
    const GameState& state = context.state;
    console.set_colour(7, 0);
    console.clear_screen();
    draw_analyser_banner(console, state.variant);
    for (int slot = 1; slot <= state.number_count; ++slot) {
        draw_board_number(console, slot, state.current_value[slot]);
    }
    show_analysis(context);
    console.locate(verdict_row, 1);
    console.print_text(verdict_line(state.variant, current_values(state)));
}

}  // namespace morvelis
