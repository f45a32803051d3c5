// SPDX-License-Identifier: MIT
// The cell model of the 80x25 text screen: cells, cursor and wrap-pending state.
// The output rules that move the cursor and scroll live in Console; this file only
// keeps the model consistent and counts its changes.
#include "console/screen.hpp"

#include <stdexcept>

namespace morvelis {

namespace {

void check_place(int row, int column) {
    if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) {
        throw std::out_of_range("screen cell outside 25 rows by 80 columns");
    }
}

}  // namespace

Screen::Screen() = default;

const Cell& Screen::cell(int row, int column) const {
    check_place(row, column);
    return cells_[row - 1][column - 1];
}

Cell& Screen::cell(int row, int column) {
    check_place(row, column);
    ++revision_;  // the caller may change it
    return cells_[row - 1][column - 1];
}

std::string Screen::row_text(int row) const {
    check_place(row, 1);
    std::string text;
    text.reserve(screen_columns);
    for (const Cell& c : cells_[row - 1]) text.push_back(static_cast<char>(c.ch));
    return text;
}

void Screen::move_cursor(int row, int column, bool wrap_pending) {
    check_place(row, column);
    cursor_row_ = row;
    cursor_column_ = column;
    wrap_pending_ = wrap_pending;
    ++revision_;
}

void Screen::set_cursor_visible(bool visible) {
    if (cursor_visible_ == visible) return;
    cursor_visible_ = visible;
    ++revision_;
}

void Screen::fill(std::uint8_t ch, std::uint8_t attribute) {
    for (auto& row : cells_) row.fill(Cell{ch, attribute});
    ++revision_;
}

void Screen::put(std::uint8_t ch) {
    cells_[cursor_row_ - 1][cursor_column_ - 1] = Cell{ch, attribute_};
    ++revision_;
}

void Screen::scroll_window() {
    for (int r = 1; r < window_rows; ++r) cells_[r - 1] = cells_[r];
    cells_[window_rows - 1].fill(Cell{' ', attribute_});
    ++scrolls_;
    ++revision_;
}

}  // namespace morvelis
