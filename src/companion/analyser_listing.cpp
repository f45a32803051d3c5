// SPDX-License-Identifier: MIT
// A student reads the listing as a list of moves: a value under the allowed heading is
// a move to that value, written the same way in both listings, so a number that has
// none shows nothing there. An entry right of the board is no move at all but the value
// that number would have to take, larger than it is, and the legend says so in words.
#include "companion/analyser_listing.hpp"

#include "console/numbers.hpp"

namespace morvelis {

namespace {

constexpr int headings_last_column = 31;
constexpr int allowed_heading_row = 3;
constexpr int forbidden_heading_row = 4;
constexpr int no_good_move_column = 13;

void print_ending_at(Console& console, int row, int last, std::string_view text) {
    console.locate(row, last + 1 - static_cast<int>(text.size()));
    console.print_text(text);
}

void show_headings(Console& console) {
    console.locate(2, 24);
    console.set_colour(0, 7);
    console.print_text("AnAlysh:");
    console.set_colour(7, 0);
    print_ending_at(console, allowed_heading_row, headings_last_column, allowed_heading);
    print_ending_at(console, forbidden_heading_row, headings_last_column, forbidden_heading);
}

}  // namespace

std::string forbidden_legend(std::int16_t number, std::int16_t needed) {
    return format_field("##", number) + " ->" + format_field("###", needed) + ": ua Eprepe na megalVsei";
}

void show_analyser_listing(Console& console, std::span<const std::int16_t> values,
                           const PositionAnalysis& analysis) {
    show_headings(console);
    bool good_move = false;
    const AnalysisEntry* first_forbidden = nullptr;
    for (const AnalysisEntry& entry : analysis.entries) {
        if (entry.good_move) {
            // The end game's good move in the nim-sum listing's form: value, then "<-".
            show_analysis_entry(console, {entry.slot, EntryKind::allowed, entry.value, true});
            good_move = true;
        } else if (entry.kind == EntryKind::forbidden) {
            show_analysis_entry(console, entry);
            if (first_forbidden == nullptr) {
                first_forbidden = &entry;
            }
        }
    }
    console.set_colour(7, 0);
    if (!good_move) {
        console.locate(no_good_move_row, no_good_move_column);
        console.print_text(no_good_move);
    }
    if (first_forbidden != nullptr) {
        console.locate(legend_row, 1);
        console.print_text(forbidden_legend(values[static_cast<std::size_t>(first_forbidden->slot - 1)],
                                            first_forbidden->value));
    }
}

}  // namespace morvelis
