// SPDX-License-Identifier: MIT
// What the analyser's screens show, row by row, as the tests expect them: the menu with
// the choices a position offers, the side to move, the end hint and the listing's
// headings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/screen.hpp"
#include "engine/match_screen_fixture.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {

inline const std::string heading_allowed = "EPITREPTeS KINhSEIS";
inline const std::string heading_forbidden = "APAGOREYMeNES KINhSEIS";
inline const std::string first_to_move = "SeirA Exei o prVtos";
inline const std::string second_to_move = "SeirA Exei o deYteros";
inline const std::string end_hint =
    "Gia termatismO patHste Ctrl + Break h'Ctrl + C kai metA opoiodHpote koympI.";
inline const std::string no_good_move = "KamIa kalH kInhsh";
inline const std::string binary_label = "Nim-Auroisma (perittEs monAdes dInoyn 1):";
inline const std::string new_start_note = "NEa arxH apO aytHn th uEsh.";

// The rule under the numbers in binary: `width` light horizontal lines of code page 737.
inline std::string binary_rule(int width) { return std::string(static_cast<std::size_t>(width), '\xC4'); }

struct MenuShown {
    bool play_move = true;
    bool step_back = false;
    bool new_start = false;
};

inline void expect_menu(const Screen& screen, MenuShown shown = {}) {
    std::string row_21 = "Gia Allh uEsh,                         patHste 1";
    std::string row_22 = "Gia thn Idia uEsh sthn Allh parallagH, patHste 2";
    if (shown.play_move) {
        row_21 = row_of({{1, row_21}, {52, "Gia kInhsh,      patHste 4"}});
    }
    if (shown.step_back) {
        row_22 = row_of({{1, row_22}, {52, "Gia kInhsh pIsv, patHste 5"}});
    }
    EXPECT_EQ(row(screen, 21), row_21) << dump(screen);
    EXPECT_EQ(row(screen, 22), row_22);
    std::string row_23 = "Gia allagH enOs ariumoY,               patHste 3";
    if (shown.new_start) {
        row_23 = row_of({{1, row_23}, {52, new_start_note}});
    }
    EXPECT_EQ(row(screen, 23), row_23);
    EXPECT_EQ(row(screen, 24), end_hint);
}

// The screen as dump() shows it, with the note of a new start taken out of row 23: what
// the same position typed in shows.
inline std::string dump_without_new_start_note(const Screen& screen) {
    std::string text = dump(screen);
    const std::size_t note = text.find(new_start_note);
    if (note != std::string::npos) {
        text.replace(note, new_start_note.size(), new_start_note.size(), ' ');
    }
    return text;
}

// A finished game: the board of zeros and nothing of a listing (no side to move, no
// moves), the verdict on row 20, the menu without the move.
inline void expect_finished_game(const Screen& screen, int number_count, const std::string& verdict,
                                 bool step_back_offered) {
    for (int r = 2; r <= 19; ++r) {
        EXPECT_EQ(row(screen, r), r <= number_count + 1 ? row_of({{40, " 0"}}) : "") << "row " << r << "\n"
                                                                                     << dump(screen);
    }
    EXPECT_EQ(row(screen, 20), verdict);
    expect_menu(screen, MenuShown{false, step_back_offered});
}

}  // namespace morvelis::testing
