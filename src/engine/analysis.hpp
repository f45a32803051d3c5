// SPDX-License-Identifier: MIT
// The analysis of a position: for every number, whether it offers a good move and to
// which value, drawn beside the board.
//
// analyse_position is pure and works on any collection, so the companion analyser uses
// it as the game does; show_analysis draws its result on the match screen. The code:
// position_analysis.cpp (the rules) and analysis_listing.cpp (the listing).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/context.hpp"

namespace morvelis {

enum class EntryKind {
    allowed,        // nim-sum listing: replacing the number by `value` is a good move
    forbidden,      // nim-sum listing: `value` is what the number would have to become
    endgame_value,  // end-game listing: `value`, in inverse colours when it is a good move
    endgame_blank,  // end-game listing: "  -", this number offers no good move
};

struct AnalysisEntry {
    int slot = 0;  // 1..number_count; the entry stands on row slot + 1
    EntryKind kind = EntryKind::forbidden;
    std::int16_t value = 0;  // not used by endgame_blank
    // Replacing the number by `value` leaves the other side a lost position.
    bool good_move = false;

    int row() const { return slot + 1; }
    int column() const;
    friend bool operator==(const AnalysisEntry&, const AnalysisEntry&) = default;
};

enum class ListingKind { nim_sum, endgame };

struct PositionAnalysis {
    ListingKind listing = ListingKind::nim_sum;
    std::vector<AnalysisEntry> entries;  // one per slot, in slot order
};

// `values` are slots 1, 2, ... in order. The counts and the nim-sum are worked out from
// the values, so a position needs nothing else filled in.
PositionAnalysis analyse_position(Variant variant, std::span<const std::int16_t> values);
// The current values of slots 1..number_count.
PositionAnalysis analyse_position(const GameState& state);

// The nim-sum: the values combined by exclusive or, bit by bit.
int nim_sum_of(std::span<const std::int16_t> values);

// True when the side to move can force a win with best play. At all zeros the game is
// over: when the last replacement loses the side to move has won (the other side made
// it), when it wins the side to move has lost.
bool side_to_move_wins(Variant variant, std::span<const std::int16_t> values);
bool side_to_move_wins(const GameState& state);

// Draws the listing of the current position and counts the request.
void show_analysis(Context& context);

// The pieces of that listing: its headings on rows 2 and 3, and one entry on its
// number's row, for a listing that shows only some of the entries.
void show_analysis_headings(Console& console);
void show_analysis_entry(Console& console, const AnalysisEntry& entry);

}  // namespace morvelis
