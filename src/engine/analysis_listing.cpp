// SPDX-License-Identifier: MIT
// The analysis listing beside the board: the good moves left of the board column, the
// numbers without one to its right, each on its number's row.
#include "console/numbers.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

namespace {

void normal_colours(Console& console) { console.set_colour(7, 0); }
void inverse_colours(Console& console) { console.set_colour(0, 7); }

}  // namespace

void show_analysis_headings(Console& console) {
    console.locate(2, 24);
    inverse_colours(console);
    console.print_text("AnAlysh:");
    console.end_line();
    normal_colours(console);
    console.locate(3, 13);
    console.print_text("EPITREPTeS KINhSEIS");
    console.end_line();
    // Both headings stand on row 3; the line end after the first moves the cursor on, so the
    // second needs its own locate.
    console.locate(3, 49);
    console.print_text("APAGOREYMeNES KINhSEIS");
    console.end_line();
}

// Each kind sets its colours before printing and ends in the normal ones, so entries can be drawn
// singly and in any order.
void show_analysis_entry(Console& console, const AnalysisEntry& entry) {
    console.locate(entry.row(), entry.column());
    switch (entry.kind) {
        case EntryKind::allowed:
            inverse_colours(console);
            console.print_text(format_field("##", entry.value));
            normal_colours(console);
            console.print_text(" <-");
            console.end_line();
            break;
        case EntryKind::forbidden:
            // No line end: the cursor is placed afresh for every entry.
            normal_colours(console);
            console.print_text("->");
            // Three digits, where a good move gets two: this value can be larger than the number
            // it stands beside, as 99 with a nim-sum of 28 would have to become 127.
            console.print_text(format_field("###", entry.value));
            break;
        case EntryKind::endgame_value:
            if (entry.good_move) {
                inverse_colours(console);
            } else {
                normal_colours(console);
            }
            console.print_text(format_field("##", entry.value));
            normal_colours(console);
            console.print_text("-");
            console.end_line();
            break;
        case EntryKind::endgame_blank:
            normal_colours(console);
            console.print_text("  -");
            console.end_line();
            break;
    }
}

void show_analysis(Context& context) {
    Console& console = context.console;
    GameState& state = context.state;
    show_analysis_headings(console);
    // While this is false, ask_player_move answers another request with a beep, and
    // show_computer_move erases the listing before it shows its move.
    state.analysis_available = false;
    ++state.analyses_requested;
    // The loop's reference to the entries member keeps the whole temporary result alive until the
    // last entry is drawn.
    for (const AnalysisEntry& entry : analyse_position(state).entries) {
        show_analysis_entry(console, entry);
    }
}

}  // namespace morvelis
