// SPDX-License-Identifier: MIT
// The verdict rests on the game's own judgement of a position (side_to_move_wins), and
// its rule on the game's own choice of listing: where the game lists the end-game moves,
// the ones decide and the nim-sum does not. At all zeros the side that made the last
// replacement has lost when the last replacement loses and won when it wins.
#include "companion/verdict.hpp"

#include <algorithm>

#include "console/numbers.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

namespace {

std::string_view name_of(Side side) { return side == Side::first ? "prVtos" : "deYteros"; }

std::string side_text(Side side) { return "o " + std::string(name_of(side)); }

int nim_sum_of(std::span<const std::int16_t> values) {
    int nim_sum = 0;
    for (const int v : values) {
        nim_sum ^= v;
    }
    return nim_sum;
}

}  // namespace

Side opponent(Side side) { return side == Side::first ? Side::second : Side::first; }

Verdict verdict_for(Variant variant, std::span<const std::int16_t> values) {
    const bool wins = side_to_move_wins(variant, values);
    if (std::all_of(values.begin(), values.end(), [](std::int16_t v) { return v == 0; })) {
        return {DecidingRule::finished, wins};
    }
    const bool endgame = analyse_position(variant, values).listing == ListingKind::endgame;
    return {endgame ? DecidingRule::ones : DecidingRule::nim_sum, wins};
}

Side winner(const Verdict& verdict, Side to_move) {
    return verdict.side_to_move_wins ? to_move : opponent(to_move);
}

std::string verdict_line(Variant variant, std::span<const std::int16_t> values, Side to_move) {
    const Verdict verdict = verdict_for(variant, values);
    const std::string winning = side_text(winner(verdict, to_move));
    if (verdict.rule == DecidingRule::finished) {
        return "TElos paixnidioY: " + side_text(opponent(to_move)) + " Epaije teleytaIos, kErdise " +
               winning + ".";
    }
    // The nim-sum reaches 127 only while the nim-sum decides; under the ones it is at
    // most 99, so the longer text still ends by column 79.
    const std::string nim_sum = "Auroisma ths uEshs:" + number_text(nim_sum_of(values));
    if (verdict.rule == DecidingRule::ones) {
        return nim_sum + "Den metrA: " + winning + " afHnei perittEs monAdes, kerdIzei.";
    }
    return nim_sum + "O " + std::string(name_of(winner(verdict, to_move))) + " to afHnei 0, kerdIzei.";
}

}  // namespace morvelis
