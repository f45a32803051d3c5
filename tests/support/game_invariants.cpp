// SPDX-License-Identifier: MIT
#include "support/game_invariants.hpp"

#include <algorithm>

#include "support/variant_printing.hpp"

namespace morvelis::testing {

namespace {

// The statistics counted afresh from the values, in int.
struct CountedStatistics {
    int sum = 0;
    int nonzero_count = 0;
    int above_one_count = 0;
    int max = 0;
    int nim_sum = 0;
};

// Counts over slots 1 to count; index 0 is not read. The values 3, 5, 0, 1 give sum 9,
// nonzero_count 3, above_one_count 2, max 5 and nim_sum 7 (3 ^ 5 = 6, 6 ^ 1 = 7). The caller must
// have checked count against max_numbers, as nothing here does.
CountedStatistics statistics_of(const Slots& values, int count) {
    CountedStatistics s;
    for (int slot = 1; slot <= count; ++slot) {
        const int v = values[slot];
        s.sum += v;
        s.nonzero_count += v != 0;
        s.above_one_count += v > 1;
        s.max = std::max(s.max, v);
        s.nim_sum ^= v;
    }
    return s;
}

// Adds a line only on a mismatch, with both numbers in it, such as "current.sum is 8, the values
// give 9".
void expect_equal(std::vector<std::string>& out, const char* name, int actual, int expected) {
    if (actual != expected) {
        out.push_back(std::string(name) + " is " + std::to_string(actual) + ", the values give " +
                      std::to_string(expected));
    }
}

void expect_statistics(std::vector<std::string>& out, const char* which, const CountedStatistics& s,
                       const Statistics& kept) {
    const std::string prefix = which;
    // The joined string is a temporary that lives until the call has returned, so the pointer from
    // c_str() is valid for as long as expect_equal uses it.
    expect_equal(out, (prefix + ".sum").c_str(), kept.sum, s.sum);
    expect_equal(out, (prefix + ".nonzero_count").c_str(), kept.nonzero_count, s.nonzero_count);
    expect_equal(out, (prefix + ".above_one_count").c_str(), kept.above_one_count, s.above_one_count);
    expect_equal(out, (prefix + ".max").c_str(), kept.max, s.max);
    expect_equal(out, (prefix + ".nim_sum").c_str(), kept.nim_sum, s.nim_sum);
}

}  // namespace

std::vector<std::string> state_violations(const GameState& state) {
    std::vector<std::string> out;
    // A count out of range ends the check at once, since the test for slots in use below would
    // mean nothing. It also keeps match_violations from handing such a count to statistics_of as a
    // loop bound.
    if (state.number_count < 0 || state.number_count > max_numbers) {
        out.push_back("number_count " + std::to_string(state.number_count) + " is outside 0 to 18");
        return out;
    }
    for (int slot = 1; slot <= max_numbers; ++slot) {
        const int start = state.start_value[slot];
        const int current = state.current_value[slot];
        const std::string where = "slot " + std::to_string(slot) + ": ";
        // Slots past the count must hold 0 in both arrays. For those in use one chain covers every
        // bound: start 7 with current 9 fails at current <= start, and a negative current at the
        // first comparison.
        if (slot > state.number_count) {
            if (start != 0 || current != 0) out.push_back(where + "not in use but holds a value");
        } else if (!(0 <= current && current <= start && start <= 99)) {
            out.push_back(where + "current " + std::to_string(current) + ", start " + std::to_string(start));
        }
    }
    // Strength 0 passes here, because this check also covers the setup; match_violations demands
    // at least 1.
    if (state.strength < 0 || state.strength > 3)
        out.push_back("strength is " + std::to_string(state.strength));
    if (state.player_moves < 0) out.push_back("player_moves is negative");
    if (state.analyses_requested < 0) out.push_back("analyses_requested is negative");
    return out;
}

std::vector<std::string> match_violations(const GameState& state) {
    std::vector<std::string> out = state_violations(state);
    // The checks below build on the ranges just tested, so a state that fails them is reported
    // with those findings alone.
    if (!out.empty()) return out;
    if (state.number_count < 2)
        out.push_back("number_count " + std::to_string(state.number_count) + " in a match");
    if (state.strength < 1) out.push_back("no strength in a match");

    expect_statistics(out, "current", statistics_of(state.current_value, state.number_count), state.current);
    expect_statistics(out, "start", statistics_of(state.start_value, state.number_count), state.start);
    // Reads the kept count, not a fresh one; if the two differ, the comparison of the start
    // statistics has already reported it.
    if (state.start.nonzero_count < 2) {
        out.push_back("start.nonzero_count is " + std::to_string(state.start.nonzero_count));
    }
    // The accepted rows are as many as the slots and begin at row 2: with 5 numbers they are 2 to
    // 6.
    if (state.last_move_row < 2 || state.last_move_row > state.number_count + 1) {
        out.push_back("last_move_row " + std::to_string(state.last_move_row) + " is off the board");
    }
    // The turn in progress may have its analysis before its move is counted, hence the 1: after 3
    // moves up to 4 analyses are accepted.
    if (state.analyses_requested > state.player_moves + 1) {
        out.push_back("more analyses than turns");
    }
    return out;
}

std::vector<std::string> state_differences(const GameState& a, const GameState& b) {
    std::vector<std::string> out;
    auto field = [&out](const char* name, int x, int y) {
        if (x != y) out.push_back(std::string(name) + " " + std::to_string(x) + " -> " + std::to_string(y));
    };
    // Goes through all slots, not just those in use, so a stray write past number_count shows up
    // as well.
    for (int slot = 1; slot <= max_numbers; ++slot) {
        const std::string n = std::to_string(slot);
        field(("start_value[" + n + "]").c_str(), a.start_value[slot], b.start_value[slot]);
        field(("current_value[" + n + "]").c_str(), a.current_value[slot], b.current_value[slot]);
    }
    if (a.variant != b.variant)
        out.push_back("variant " + variant_letter(a.variant) + " -> " + variant_letter(b.variant));
// Uses one spelling as both label and member path: start.sum becomes field("start.sum",
// a.start.sum, b.start.sum). A new field of the state goes unnoticed here until it gets a line of
// its own.
#define MORVELIS_FIELD(name) field(#name, a.name, b.name)
    MORVELIS_FIELD(number_count);
    MORVELIS_FIELD(strength);
    MORVELIS_FIELD(perfect_play_ceiling);
    MORVELIS_FIELD(draw_span);
    MORVELIS_FIELD(start.sum);
    MORVELIS_FIELD(start.nonzero_count);
    MORVELIS_FIELD(start.above_one_count);
    MORVELIS_FIELD(start.max);
    MORVELIS_FIELD(start.nim_sum);
    MORVELIS_FIELD(current.sum);
    MORVELIS_FIELD(current.nonzero_count);
    MORVELIS_FIELD(current.above_one_count);
    MORVELIS_FIELD(current.max);
    MORVELIS_FIELD(current.nim_sum);
    MORVELIS_FIELD(player_moves);
    MORVELIS_FIELD(analyses_requested);
    MORVELIS_FIELD(analysis_available);
    MORVELIS_FIELD(last_move_row);
#undef MORVELIS_FIELD
    return out;
}

std::string describe(const std::vector<std::string>& violations) {
    std::string text;
    for (const std::string& v : violations) {
        // The separator goes in front of every entry but the first, so an empty list gives "" and
        // a single entry stands bare.
        if (!text.empty()) text += "; ";
        text += v;
    }
    return text;
}

}  // namespace morvelis::testing
