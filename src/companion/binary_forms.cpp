// SPDX-License-Identifier: MIT
// A digit per place, spaced so that the place values fit over their columns; a good
// move's target stands left of its number in the same spacing, so a student can put it
// in the number's place and see every column add up to an even count of ones.
#include "companion/binary_forms.hpp"

#include <algorithm>
#include <bit>

#include "companion/analyser_screen.hpp"

namespace morvelis {

namespace {

constexpr int last_column = 79;  // column 80 is left alone: a text there would wrap
constexpr int place_value_row = 1;
constexpr char rule_segment = '\xC4';  // a light horizontal line
constexpr std::string_view target_arrow = "<-";

std::string place_value(int bit) { return std::to_string(1 << bit); }

// The first column of the block: the highest place value's first figure.
int block_left(int width) {
    return binary_digit_column(width - 1) - static_cast<int>(place_value(width - 1).size()) + 1;
}

// The highest 1 of the nim-sum, or -1 where no column decides.
int deciding_bit(std::span<const std::int16_t> values, const PositionAnalysis& analysis) {
    if (analysis.listing != ListingKind::nim_sum) {
        return -1;
    }
    return static_cast<int>(std::bit_width(static_cast<unsigned>(nim_sum_of(values)))) - 1;
}

void use_colours(Console& console, bool marked) {
    if (marked) {
        console.set_colour(0, 7);
    } else {
        console.set_colour(7, 0);
    }
}

// The digits of `value`, each `shift` columns left of its place's column.
void print_digits(Console& console, int row, int value, int width, int shift, int marked_bit) {
    for (int bit = 0; bit < width; ++bit) {
        console.locate(row, binary_digit_column(bit) - shift);
        use_colours(console, bit == marked_bit);
        console.print_text((value >> bit) & 1 ? "1" : "0");
    }
    console.set_colour(7, 0);
}

void print_place_values(Console& console, int width, int marked_bit) {
    // The banner's bar stops before the place values, one blank apart; a blank in
    // column 80 leaves the cursor on row 1, waiting to wrap, and nothing scrolls.
    console.locate(place_value_row, block_left(width) - 1);
    console.set_colour(7, 0);
    console.print_text(std::string(static_cast<std::size_t>(last_column + 3 - block_left(width)), ' '));
    for (int bit = 0; bit < width; ++bit) {
        const std::string text = place_value(bit);
        console.locate(place_value_row, binary_digit_column(bit) - static_cast<int>(text.size()) + 1);
        use_colours(console, bit == marked_bit);
        console.print_text(text);
    }
    console.set_colour(7, 0);
}

void print_ending_at(Console& console, int row, int last, std::string_view text) {
    console.locate(row, last + 1 - static_cast<int>(text.size()));
    console.print_text(text);
}

}  // namespace

int binary_digit_column(int bit) { return last_column - 2 * bit - std::max(0, bit - 4); }

int binary_width(std::span<const std::int16_t> values) {
    const int largest = *std::max_element(values.begin(), values.end());
    return std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(largest))));
}

std::string ones_count_text(std::span<const std::int16_t> values) {
    const auto above_one = std::count_if(values.begin(), values.end(), [](std::int16_t v) { return v > 1; });
    const auto ones = std::count(values.begin(), values.end(), std::int16_t{1});
    return "MegalYteroi toy 1: " + std::to_string(above_one) + ". MonAdes: " + std::to_string(ones) +
           (ones % 2 == 1 ? ", perittEs." : ", zygEs.");
}

void show_binary_forms(Console& console, std::span<const std::int16_t> values,
                       const PositionAnalysis& analysis) {
    const int count = static_cast<int>(values.size());
    const int width = binary_width(values);
    const int marked = deciding_bit(values, analysis);
    const int left = block_left(width);
    print_place_values(console, width, marked);
    // The target's block ends two blanks and the arrow before the number's block.
    const int target_shift = last_column - (left - 5);
    for (int i = 0; i < count; ++i) {
        const int row = i + 2;
        print_digits(console, row, values[static_cast<std::size_t>(i)], width, 0, marked);
        const AnalysisEntry& entry = analysis.entries[static_cast<std::size_t>(i)];
        if (analysis.listing == ListingKind::nim_sum && entry.kind == EntryKind::allowed) {
            print_digits(console, row, entry.value, width, target_shift, -1);
            console.locate(row, left - 3);
            console.print_text(target_arrow);
        }
    }
    int row = count + 2;
    const int free_rows = verdict_row - row;
    if (free_rows < 1) {
        return;
    }
    if (free_rows >= 2) {
        console.locate(row, left);
        console.print_text(std::string(static_cast<std::size_t>(last_column + 1 - left), rule_segment));
        if (analysis.listing == ListingKind::nim_sum) {
            print_ending_at(console, row, left - 2, odd_ones_label);
        }
        ++row;
    }
    if (analysis.listing == ListingKind::nim_sum) {
        print_ending_at(console, row, left - 2, nim_sum_label);
        print_digits(console, row, nim_sum_of(values), width, 0, marked);
    } else {
        print_ending_at(console, row, last_column, ones_count_text(values));
    }
}

}  // namespace morvelis
