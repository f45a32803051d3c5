// SPDX-License-Identifier: MIT
// What the analyser's screens show, row by row, as the tests expect them: the menu with
// the choices a position offers, the side to move, the end hint, the listing's headings
// and the binary forms' columns.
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
inline const std::string nim_sum_label = "Nim-Auroisma:";
inline const std::string odd_ones_label = "(perittEs monAdes dInoyn 1)";
inline const std::string new_start_note = "NEa arxH apO aytHn th uEsh.";
inline const std::string way_back = "PIsv sto menoY: Esc h'ENTER";
inline constexpr int line_note_row = 7;

// The headings' rows: each ends at column 31.
inline std::string allowed_heading_row() { return row_of({{13, heading_allowed}}); }
inline std::string forbidden_heading_row() { return row_of({{10, heading_forbidden}}); }

// The binary forms' columns, written out: the digit worth 1, 2, 4, ... 64.
inline constexpr int digit_columns[] = {79, 77, 75, 73, 71, 68, 65};

// `value` in binary as the analyser spaces it: `width` digits, the text from the column
// of the highest one (digit_columns) to column 79.
inline std::string spaced_binary(int value, int width) {
    std::string text(static_cast<std::size_t>(80 - digit_columns[width - 1]), ' ');
    for (int bit = 0; bit < width; ++bit) {
        text[static_cast<std::size_t>(digit_columns[bit] - digit_columns[width - 1])] = (value >> bit) & 1
                                                                                            ? '1'
                                                                                            : '0';
    }
    return text;
}
// The first column of a block of `width` digits, its place values included.
inline int block_left(int width) { return digit_columns[width - 1] - (width >= 5 ? 1 : 0); }
// The rule under the numbers in binary: light horizontal lines of code page 737 over the
// block.
inline std::string binary_rule(int width) {
    return std::string(static_cast<std::size_t>(80 - block_left(width)), '\xC4');
}

struct MenuShown {
    bool play_move = true;
    bool step_back = false;
    bool new_start = false;  // the note of a new start on row 7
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
    EXPECT_EQ(row(screen, 23), row_of({{1, "Gia allagH enOs ariumoY,               patHste 3"},
                                       {52, "Gia boHueia,     patHste 6"}}));
    EXPECT_EQ(row(screen, 24), end_hint);
    if (shown.new_start) {
        EXPECT_EQ(text_at(screen, line_note_row, 1, 33), new_start_note + std::string(6, ' '));
    } else {
        EXPECT_NE(text_at(screen, line_note_row, 1, 27), new_start_note);
    }
}

// The screen as dump() shows it, with the note of a new start taken out of row 7: what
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
// moves), the last move played (if any) on row 7, the verdict on row 20, the menu
// without the move.
inline void expect_finished_game(const Screen& screen, int number_count, const std::string& verdict,
                                 bool step_back_offered) {
    for (int r = 2; r <= 19; ++r) {
        const bool board_row = r <= number_count + 1;
        if (r == line_note_row && step_back_offered) {
            // The move that made the last number 0.
            EXPECT_TRUE(row(screen, r).starts_with("TeleytaIa kInhsh: 0 <- ")) << dump(screen);
            EXPECT_TRUE(blank(screen, r, 26, 39));
            EXPECT_EQ(text_at(screen, r, 40, 2), board_row ? " 0" : "  ");
            EXPECT_TRUE(blank(screen, r, 42, 80));
            continue;
        }
        EXPECT_EQ(row(screen, r), board_row ? row_of({{40, " 0"}}) : "") << "row " << r << "\n"
                                                                         << dump(screen);
    }
    EXPECT_EQ(row(screen, 20), verdict);
    expect_menu(screen, MenuShown{false, step_back_offered});
}

}  // namespace morvelis::testing
