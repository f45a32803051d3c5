// SPDX-License-Identifier: MIT
// A student reads the listing as a list of moves: a value under the allowed heading is
// a move to that value, so a number that has none shows nothing there. The nim-sum's
// binary form stands under the numbers' own, column by column, so the rule behind it
// can be seen: a digit is 1 where its column holds an odd count of ones.
#include "companion/analyser_listing.hpp"

#include <algorithm>
#include <bit>

#include "companion/analyser_screen.hpp"
#include "companion/verdict.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

namespace {

constexpr int last_column = 79;  // column 80 is left alone: a text there would wrap
constexpr int no_move_row = 4;
constexpr int allowed_heading_column = 13;
constexpr char rule_segment = '\xC4';  // a light horizontal line

bool stands_for_a_move(const AnalysisEntry& entry) {
    switch (entry.kind) {
        case EntryKind::allowed:
        case EntryKind::forbidden: return true;
        case EntryKind::endgame_value: return entry.good_move;
        case EntryKind::endgame_blank: return false;
    }
    return false;
}

}  // namespace

void show_analyser_listing(Console& console, const GameState& state) {
    show_analysis_headings(console);
    bool good_move = false;
    for (const AnalysisEntry& entry : analyse_position(state).entries) {
        if (stands_for_a_move(entry)) {
            show_analysis_entry(console, entry);
            good_move = good_move || entry.good_move;
        }
    }
    if (!good_move) {
        console.set_colour(7, 0);
        console.locate(no_move_row, allowed_heading_column);
        console.print_text(no_good_move);
    }
}

std::string binary_digits(int value, int width) {
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int i = 0; i < width; ++i) {
        if ((value >> i) & 1) {
            digits[static_cast<std::size_t>(width - 1 - i)] = '1';
        }
    }
    return digits;
}

void show_binary_forms(Console& console, std::span<const std::int16_t> values) {
    const int count = static_cast<int>(values.size());
    // Below the board and below the headings, whose row 3 a single number leaves to them
    // (and row 4 to no_good_move), and above the verdict.
    int row = std::max(count + 2, no_move_row);
    const int free_rows = verdict_row - row;
    if (free_rows < 1) {
        return;
    }
    const int largest = *std::max_element(values.begin(), values.end());
    const int width = std::bit_width(static_cast<unsigned>(largest));
    const int column = last_column + 1 - width;
    console.set_colour(7, 0);
    for (int i = 0; i < count; ++i) {
        console.locate(i + 2, column);
        console.print_text(binary_digits(values[static_cast<std::size_t>(i)], width));
    }
    if (free_rows >= 2) {
        console.locate(row++, column);
        console.print_text(std::string(static_cast<std::size_t>(width), rule_segment));
    }
    console.locate(row, column - 1 - static_cast<int>(binary_nim_sum_label.size()));
    console.print_text(binary_nim_sum_label);
    console.locate(row, column);
    console.print_text(binary_digits(nim_sum_of(values), width));
}

}  // namespace morvelis
