// The verdict rests on the game's own judgement of a position (side_to_move_wins), which
// also settles a finished game: at all zeros the side that made the last replacement has
// lost when the last replacement loses and won when it wins.
#include "companion/verdict.hpp"

#include <algorithm>

#include "console/numbers.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

Verdict verdict_for(Variant variant, std::span<const std::int16_t> values) {
    const bool wins = side_to_move_wins(variant, values);
    const bool finished = std::all_of(values.begin(), values.end(), [](std::int16_t v) { return v == 0; });
    if (finished) {
        return wins ? Verdict::side_to_move_won : Verdict::other_side_won;
    }
    return wins ? Verdict::side_to_move_wins : Verdict::other_side_wins;
}

std::string_view verdict_text(Verdict verdict) {
    switch (verdict) {
        case Verdict::side_to_move_wins: return "Me svstO paixnIdi kerdIzei aytOs poy paIzei tVra.";
        case Verdict::other_side_wins: return "Me svstO paixnIdi kerdIzei o antIpalos.";
        case Verdict::side_to_move_won: return "TElos paixnidioY: kErdise aytOs poy ua Epaize tVra.";
        case Verdict::other_side_won: return "TElos paixnidioY: kErdise o antIpalos.";
    }
    return {};
}

std::string verdict_line(Variant variant, std::span<const std::int16_t> values) {
    int nim_sum = 0;
    for (const int v : values) {
        nim_sum ^= v;
    }
    // At most 24 columns for the nim-sum part and 51 for the verdict: within 79.
    return "Nim-ajIa ths uEshs:" + number_text(nim_sum) + " " + std::string(verdict_text(verdict_for(variant, values)));
}

}  // namespace morvelis
