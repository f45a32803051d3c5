// SPDX-License-Identifier: MIT
// The rules of Nim behind the analysis. With the last replacement winning a position
// is lost for the side to move exactly when its nim-sum is 0, and the good moves are
// those that leave a nim-sum of 0. With the last replacement losing the same holds
// while two or more numbers exceed 1; once at most one does, the good moves are those
// that leave only zeros and an odd number of ones.
#include <stdexcept>

#include "engine/analysis.hpp"

namespace morvelis {

namespace {

struct Counts {
    int nim_sum = 0;
    int nonzero = 0;
    int above_one = 0;
};

Counts count(std::span<const std::int16_t> values) {
    Counts counts;
    for (int v : values) {
        counts.nim_sum ^= v;
        counts.nonzero += v != 0 ? 1 : 0;
        counts.above_one += v > 1 ? 1 : 0;
    }
    return counts;
}

bool endgame_applies(Variant variant, const Counts& counts) {
    return variant == Variant::last_loses && counts.above_one < 2;
}

std::vector<std::int16_t> values_of(const GameState& state) {
    std::vector<std::int16_t> values;
    for (int slot = 1; slot <= state.number_count; ++slot) {
        values.push_back(state.current_value[slot]);
    }
    return values;
}

AnalysisEntry nim_sum_entry(int slot, int c, int nim_sum) {
    const auto target = static_cast<std::int16_t>(c ^ nim_sum);
    if (c > target) {
        return {slot, EntryKind::allowed, target, true};
    }
    return {slot, EntryKind::forbidden, target, false};
}

AnalysisEntry endgame_entry(int slot, int c, const Counts& counts, int first_above_one) {
    const bool even = counts.nonzero % 2 == 0;
    if (counts.above_one == 0) {
        if (!even) {
            return {slot, EntryKind::endgame_value, static_cast<std::int16_t>(c), false};
        }
        // A 1 taken away leaves the other side an odd number of ones; a 0 shows the 1
        // it is not.
        return c == 1 ? AnalysisEntry{slot, EntryKind::endgame_value, 0, true}
                      : AnalysisEntry{slot, EntryKind::endgame_value, 1, false};
    }
    if (slot == first_above_one) {
        return {slot, EntryKind::endgame_value, static_cast<std::int16_t>(even ? 0 : 1), true};
    }
    return {slot, EntryKind::endgame_blank, 0, false};
}

}  // namespace

int AnalysisEntry::column() const {
    switch (kind) {
        case EntryKind::allowed: return 34;
        case EntryKind::forbidden: return 43;
        case EntryKind::endgame_value:
        case EntryKind::endgame_blank: return 35;
    }
    throw std::logic_error("unknown analysis entry");
}

PositionAnalysis analyse_position(Variant variant, std::span<const std::int16_t> values) {
    const Counts counts = count(values);
    PositionAnalysis analysis;
    analysis.listing = endgame_applies(variant, counts) ? ListingKind::endgame : ListingKind::nim_sum;

    int first_above_one = 0;
    for (std::size_t i = 0; i < values.size() && first_above_one == 0; ++i) {
        if (values[i] > 1) {
            first_above_one = static_cast<int>(i) + 1;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        analysis.entries.push_back(analysis.listing == ListingKind::endgame
                                       ? endgame_entry(slot, values[i], counts, first_above_one)
                                       : nim_sum_entry(slot, values[i], counts.nim_sum));
    }
    return analysis;
}

PositionAnalysis analyse_position(const GameState& state) {
    return analyse_position(state.variant, values_of(state));
}

int nim_sum_of(std::span<const std::int16_t> values) { return count(values).nim_sum; }

bool side_to_move_wins(Variant variant, std::span<const std::int16_t> values) {
    const Counts counts = count(values);
    if (endgame_applies(variant, counts)) {
        // One value above 1 is always a win; with only ones, an even count of them is.
        return counts.above_one == 1 || counts.nonzero % 2 == 0;
    }
    return counts.nim_sum != 0;
}

bool side_to_move_wins(const GameState& state) { return side_to_move_wins(state.variant, values_of(state)); }

}  // namespace morvelis
