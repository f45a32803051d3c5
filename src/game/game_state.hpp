// SPDX-License-Identifier: MIT
// The one record of a match: the collection with its starting and current values, the
// options of the setup, the statistics of the start and of the current collection, the
// counters of the summary and the screen bookkeeping of the move markers.
//
// Integer types: every field is a signed 16-bit integer (std::int16_t), the width the
// game's numbers have everywhere. The values in use stay within 0 to 1782 (18 numbers
// of 99), so sums and exclusive-ors never overflow. Arithmetic on the fields is done
// in int (the usual promotion) and narrowed back on assignment; the only wider
// parameter is the slot index, an int like every row and column of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace morvelis {

inline constexpr int max_numbers = 18;

// Who the last replacement decides for: the game names the variants by the first
// letters of their words, "x" (XaNEI, loses) and "k" (KERDiZEI, wins).
enum class Variant {
    last_loses,  // whoever makes the last replacement loses
    last_wins,   // whoever makes the last replacement wins
};

inline Variant other_variant(Variant variant) {
    return variant == Variant::last_loses ? Variant::last_wins : Variant::last_loses;
}

// Slots 1 to 18, as the board numbers them.
class Slots {
public:
    std::int16_t& operator[](int slot) { return values_.at(static_cast<std::size_t>(slot - 1)); }
    std::int16_t operator[](int slot) const { return values_.at(static_cast<std::size_t>(slot - 1)); }
    void clear() { values_.fill(0); }

private:
    std::array<std::int16_t, max_numbers> values_{};
};

// What the game keeps of a collection, for its start and for its current values.
struct Statistics {
    std::int16_t sum = 0;
    std::int16_t nonzero_count = 0;
    std::int16_t above_one_count = 0;
    std::int16_t max = 0;
    std::int16_t nim_sum = 0;
    friend bool operator==(const Statistics&, const Statistics&) = default;
};

struct GameState {
    Slots start_value;
    Slots current_value;

    std::int16_t number_count = 0;  // 2 to 18
    Variant variant = Variant::last_loses;
    std::int16_t strength = 0;              // 1 to 3
    std::int16_t perfect_play_ceiling = 0;  // 3, 7, 99
    std::int16_t draw_span = 0;             // 6, 14, 98

    Statistics start;    // of start slots 1..number_count
    Statistics current;  // of current slots 1..number_count

    std::int16_t player_moves = 0;
    std::int16_t analyses_requested = 0;
    bool analysis_available = false;  // the player may still ask for the analysis
    std::int16_t last_move_row = 0;   // screen row of the last move's marker

    // All 18 slots, start and current, to 0: the beginning of every new setup.
    void clear_collection();
    // Sum, non-zero count, above-one count and maximum of the start to 0.
    void clear_start_statistics();
    // Counts one accepted start value (non-zero, above one, maximum).
    void count_start_value(std::int16_t v);
    // The sum and the nim-sum of start slots 1..number_count, once the start is complete.
    void finish_start_statistics();
    // The start copied into the current collection, the match counters reset.
    void begin_match();
    // The one way a move changes the state: `slot` (1..number_count) drops from its
    // current value to new_value (0 <= new_value < current value). The statistics follow
    // incrementally; only the maximum is found again, and only when it was the old value.
    // A call outside those bounds is a programming error and throws std::logic_error
    // before anything changes.
    void apply_replacement(int slot, std::int16_t new_value);
};

}  // namespace morvelis
