// SPDX-License-Identifier: MIT
// The screen of an analysed position is drawn afresh each time: a new position, the
// other variant, a changed number, a move played or taken back all leave the old
// listing behind, and the listing never erases itself.
#include "companion/analyser_screen.hpp"

#include <vector>

#include "companion/analyser_listing.hpp"
#include "companion/binary_forms.hpp"
#include "companion/verdict.hpp"
#include "console/numbers.hpp"
#include "engine/analysis.hpp"
#include "game/prompt_area.hpp"

namespace morvelis {

namespace {

constexpr int screen_width = 80;
// Right of it row 1 holds the place values of the binary forms (binary_forms.hpp).
constexpr int banner_text_width = 62;
constexpr std::string_view title = "ANaLYSH OPOIASDhPOTE UeSHS";
constexpr std::string_view last_player_loses = " - O teleytaIos paIkths XaNEI";
constexpr std::string_view last_player_wins = " - O teleytaIos paIkths KERDiZEI";
constexpr std::string_view end_hint =
    "Gia termatismO patHste Ctrl + Break h'Ctrl + C kai metA opoiodHpote koympI.";

std::string centred(std::string_view text) {
    const auto left = (static_cast<std::size_t>(banner_text_width) - text.size()) / 2;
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

void draw_end_hint(Console& console) {
    console.locate(end_hint_row, 1);
    console.print_text(end_hint);
}

std::string last_move_text(std::int16_t old_value, std::int16_t new_value) {
    return "TeleytaIa kInhsh: " + std::to_string(new_value) + " <- " + std::to_string(old_value);
}

void show_position_analysis(Context& context, const MoveLine& line, bool new_start) {
    Console& console = context.console;
    const GameState& state = context.state;
    const std::vector<std::int16_t> values = current_values(state);
    const Side to_move = line.side_to_move();
    console.set_colour(7, 0);
    console.clear_screen();
    draw_analyser_banner(console, state.variant);
    for (int slot = 1; slot <= state.number_count; ++slot) {
        draw_board_number(console, slot, state.current_value[slot]);
    }
    if (state.current.nonzero_count > 0) {
        // Left of the listing's heading on row 2, which begins at column 24.
        console.locate(2, 1);
        console.print_text(to_move == Side::first ? "SeirA Exei o prVtos" : "SeirA Exei o deYteros");
        const PositionAnalysis analysis = analyse_position(state.variant, values);
        show_analyser_listing(console, values, analysis);
        show_binary_forms(console, values, analysis);
    }
    if (const std::optional<MoveLine::Move> last = line.last_move()) {
        console.set_colour(16, 7);
        console.locate(last->slot + 1, board_column);
        console.print_text(format_field("##", last->new_value));
        console.set_colour(7, 0);
        console.locate(line_note_row, 1);
        console.print_text(last_move_text(last->old_value, last->new_value));
    } else if (new_start) {
        console.locate(line_note_row, 1);
        console.print_text(new_start_note);
    }
    console.locate(verdict_row, 1);
    console.print_text(verdict_line(state.variant, values, to_move, !line.at_start()));
    draw_end_hint(console);
}

}  // namespace morvelis
