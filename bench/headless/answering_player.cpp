// SPDX-License-Identifier: MIT
#include "headless/answering_player.hpp"

#include <stdexcept>
#include <vector>

namespace morvelis::bench {

namespace {

// Beginnings of the prompts, matched byte for byte from column 1. They stand in row 21 unless a
// comment beside them names another row.
constexpr std::string_view replay_menu = "An uElete n'arxIsome";
constexpr std::string_view variant_question = "An uElete, o paIkths poy ua antikatastHsei";
constexpr std::string_view strength_question = "Gia xamhlH stAumh";
constexpr std::string_view count_question = "POsoys ariumoYs";
constexpr std::string_view start_kind_question = "An uElete to paixnIdi na arxIsei";
constexpr std::string_view start_value_question = "AriumOs";  // row 22
constexpr std::string_view who_first_question = "Gia na paIjei prVtos";
constexpr std::string_view move_question = "DVste ton ariumO poy uElete";
constexpr std::string_view analysis_offer = "An uElete    anAlysh";  // row 22
// Shares its first words with move_question; the comma after them is what tells the two apart.
constexpr std::string_view replacement_question = "DVste ton ariumO, o opoIos";
constexpr std::string_view closing_prompt = "PatHste Ena koympI";  // rows 22 to 24

}  // namespace

bool row_begins_with(const Screen& screen, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Screen columns count from 1, the text from 0. The cast keeps a character above 127 from
        // turning negative in the comparison.
        if (screen.cell(row, static_cast<int>(i) + 1).ch != static_cast<std::uint8_t>(text[i])) return false;
    }
    return true;
}

void AnsweringPlayer::present(const Screen& screen) {
    // Only the address is kept, so the screen must still exist when wait_input reads it.
    screen_ = &screen;
    HeadlessPlatform::present(screen);
}

void AnsweringPlayer::wait_input(std::optional<MonoTime> deadline) {
    // Every wait for keys is preceded by a present of the screen it waits on.
    if (script_finished() && screen_ != nullptr) {
        // The answer is stamped with the current time before the base class waits, so the wait
        // finds it there. An exception from answer() leaves through here and ends the match.
        at(seconds());
        type(answer(*screen_));
    }
    HeadlessPlatform::wait_input(deadline);
}

std::string RandomPlayer::name_a_number() {
    std::vector<std::int16_t> values;
    for (int slot = 1; slot <= state_.number_count; ++slot) {
        // Slots count from 1, and a slot holding 0 offers no move. With 3, 0, 5 on the board the
        // choice is between 3 and 5.
        if (state_.current_value[slot] != 0) values.push_back(state_.current_value[slot]);
    }
    if (values.empty()) throw std::logic_error("the move question on an empty board");
    // Remembered because the replacement question comes in a later call and needs it as its upper
    // bound.
    named_value_ = values[static_cast<std::size_t>(between(0, static_cast<int>(values.size()) - 1))];
    ++moves_;
    return std::to_string(named_value_) + "\r";
}

std::string RandomPlayer::answer(const Screen& screen) {
    for (int row = 22; row <= 24; ++row) {
        if (row_begins_with(screen, row, closing_prompt)) return " ";
    }
    if (row_begins_with(screen, 22, start_value_question)) {
        // One start value in ten is 0, the others are spread evenly over 1 to 99.
        return std::to_string(between(0, 9) == 0 ? 0 : between(1, 99)) + "\r";
    }
    if (row_begins_with(screen, 21, replay_menu)) throw ReplayMenuReached{};
    if (row_begins_with(screen, 21, variant_question)) return between(0, 1) == 0 ? "1" : "2";
    if (row_begins_with(screen, 21, strength_question)) return std::to_string(between(1, 3));
    if (row_begins_with(screen, 21, count_question)) return std::to_string(between(2, max_numbers)) + "\r";
    if (row_begins_with(screen, 21, start_kind_question)) return between(0, 3) == 0 ? "2" : "1";
    if (row_begins_with(screen, 21, who_first_question)) return between(0, 1) == 0 ? "1" : "2";
    if (row_begins_with(screen, 21, replacement_question)) {
        // The replacement is below the named number: 0 to 4 for a 5, and only 0 for a 1.
        return std::to_string(between(0, named_value_ - 1)) + "\r";
    }
    if (row_begins_with(screen, 21, move_question)) {
        // Asking for the analysis names no number and leaves moves_ as it was.
        if (row_begins_with(screen, 22, analysis_offer) && between(0, 9) == 0) return "A\r";
        return name_a_number();
    }
    throw std::logic_error("no answer for the question: " + screen.row_text(21));
}

}  // namespace morvelis::bench
