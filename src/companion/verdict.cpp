// SPDX-License-Identifier: MIT
// The verdict rests on the game's own judgement of a position (side_to_move_wins), and
// its rule on the game's own choice of listing: where the game lists the end-game moves,
// the ones decide and the nim-sum does not. At all zeros the side that made the last
// replacement has lost when the last replacement loses and won when it wins.
//
// Every line names the side to move, the one that acts: it leaves the nim-sum at 0 (or
// an odd number of ones) and wins, or finds it so and loses.
#include "companion/verdict.hpp"

#include <algorithm>

#include "console/numbers.hpp"
#include "engine/analysis.hpp"

namespace morvelis {

namespace {

std::string_view name_of(Side side) { return side == Side::first ? "prVtos" : "deYteros"; }

std::string side_text(Side side) { return "o " + std::string(name_of(side)); }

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

std::string verdict_line(Variant variant, std::span<const std::int16_t> values, Side to_move,
                         bool moves_played) {
    const Verdict verdict = verdict_for(variant, values);
    const std::string winning = side_text(winner(verdict, to_move));
    if (verdict.rule == DecidingRule::finished) {
        if (!moves_played) {
            // Typed in so: no side has moved, and the variant's rule alone says who would
            // have won, as if the side not to move had made the last replacement.
            return "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize " + winning + ".";
        }
        const std::string last = "TElos paixnidioY: " + side_text(opponent(to_move)) +
                                 " Epaije teleytaIos kai ";
        if (variant == Variant::last_wins) {
            return last + "kErdise.";
        }
        return last + "Exase. KErdise " + winning + ".";
    }
    // The nim-sum reaches 127 only while the nim-sum decides; under the ones it is at
    // most 99, so the longer text still ends by column 79. A full stop ends the number,
    // so that its last figure and the capital O after it are not read as one.
    std::string nim_sum = std::string(nim_sum_name) + ":" + number_text(nim_sum_of(values));
    nim_sum.back() = '.';
    nim_sum += ' ';
    const bool wins = verdict.side_to_move_wins;
    if (verdict.rule == DecidingRule::ones) {
        return nim_sum + "Den metrA: " + side_text(to_move) +
               (wins ? " afHnei perittEs monAdes kai kerdIzei." : " brIskei perittEs monAdes kai xAnei.");
    }
    return nim_sum + "O " + std::string(name_of(to_move)) +
           (wins ? " to afHnei 0 kai kerdIzei." : " to brIskei 0 kai xAnei.");
}

}  // namespace morvelis
