// SPDX-License-Identifier: MIT
#include "terminal/cursor_moves.hpp"

namespace morvelis::terminal {
namespace {

std::size_t slot(int n) { return static_cast<std::size_t>(n); }

// The length of a parameterised string for the smallest value it takes: its decimal
// numbers only grow with the value. Not offered: never shorter than anything.
std::size_t length_at_least(const std::function<std::string(int)>& make, int smallest) {
    return make ? make(smallest).size() : CursorMoves::unreachable;
}

}  // namespace

CursorMoves::CursorMoves(const TerminalCapabilities& caps) : caps_(caps) {
    shortest_.move_to = caps.move_to ? caps.move_to(0, 0).size() : unreachable;
    shortest_.column_to = length_at_least(caps.column_to, 0);
    shortest_.row_to = length_at_least(caps.row_to, 0);
    shortest_.right = length_at_least(caps.right, 1);
    shortest_.left = length_at_least(caps.left, 1);
    shortest_.up = length_at_least(caps.up, 1);
    shortest_.down = length_at_least(caps.down, 1);
}

const std::string& CursorMoves::cached(std::string& slot, const std::function<std::string(int)>& make,
                                       int value) const {
    if (slot.empty() && make) slot = make(value);
    return slot;
}

const std::string& CursorMoves::column_to(int column) const {
    return cached(column_to_[slot(column)], caps_.column_to, column);
}
const std::string& CursorMoves::row_to(int row) const {
    return cached(row_to_[slot(row)], caps_.row_to, row);
}
const std::string& CursorMoves::right(int n) const { return cached(right_[slot(n)], caps_.right, n); }
const std::string& CursorMoves::left(int n) const { return cached(left_[slot(n)], caps_.left, n); }
const std::string& CursorMoves::up(int n) const { return cached(up_[slot(n)], caps_.up, n); }
const std::string& CursorMoves::down(int n) const { return cached(down_[slot(n)], caps_.down, n); }

const std::string& CursorMoves::move_to(const Place& to) const {
    std::string& place = move_to_[to.row * screen_columns + to.column];
    if (place.empty() && caps_.move_to) place = caps_.move_to(to.row, to.column);
    return place;
}

namespace {

// Keeps the cheaper of `best` and the part `first` then `then` written `times` times;
// a string not offered (empty where it is needed) rules the part out.
void consider(auto& best, std::string_view first, std::string_view then = {}, int times = 0) {
    if (times > 0 ? then.empty() : first.empty()) return;
    const std::size_t bytes = first.size() + then.size() * static_cast<std::size_t>(times);
    if (bytes < best.bytes) best = {first, then, times, bytes};
}

}  // namespace

CursorMoves::Part CursorMoves::absolute(const Place& to) const {
    Part best;
    if (to.row == 0 && to.column == 0) consider(best, caps_.home);
    if (shortest_.move_to < best.bytes) consider(best, move_to(to));
    return best;
}

// The one-step moves repeated first: they need no string made, and the parameterised
// ones are made only when they could be shorter than the best so far.
CursorMoves::Part CursorMoves::to_row(int from, int to) const {
    Part best;
    if (from == to) return Part{{}, {}, 0, 0};
    const bool down_it = to > from;
    const int count = down_it ? to - from : from - to;
    consider(best, {}, down_it ? caps_.down_one : caps_.up_one, count);
    if (shortest_.row_to < best.bytes) consider(best, row_to(to));
    if ((down_it ? shortest_.down : shortest_.up) < best.bytes)
        consider(best, down_it ? down(count) : up(count));
    return best;
}

CursorMoves::Part CursorMoves::to_column(int from, int to) const {
    Part best;
    if (from == to) return Part{{}, {}, 0, 0};
    const bool right_it = to > from;
    const int count = right_it ? to - from : from - to;
    consider(best, {}, right_it ? caps_.right_one : caps_.left_one, count);
    // Back to the row's start, then on.
    const std::string& back = caps_.carriage_return;
    if (!back.empty()) {
        if (to == 0) consider(best, back);
        if (to > 0) consider(best, back, caps_.right_one, to);
    }
    if (shortest_.column_to < best.bytes) consider(best, column_to(to));
    if ((right_it ? shortest_.right : shortest_.left) < best.bytes) {
        consider(best, right_it ? right(count) : left(count));
    }
    if (!back.empty() && to > 0 && back.size() + shortest_.right < best.bytes) {
        const std::string& on = right(to);
        // Both pieces are kept strings: move() writes them in turn.
        if (!on.empty() && back.size() + on.size() < best.bytes)
            best = {back, on, 1, back.size() + on.size()};
    }
    return best;
}

std::size_t CursorMoves::cost(const std::optional<Place>& from, const Place& to) const {
    if (from && *from == to) return 0;
    std::size_t best = unreachable;
    if (from)
        best = std::min(best, to_row(from->row, to.row).bytes + to_column(from->column, to.column).bytes);
    // cup only when it could be shorter.
    if (shortest_.move_to < best || (to.row == 0 && to.column == 0))
        best = std::min(best, absolute(to).bytes);
    return best;
}

std::size_t CursorMoves::cost_without_cup(const Place& from, const Place& to) const {
    if (from == to) return 0;
    return std::min(to_row(from.row, to.row).bytes + to_column(from.column, to.column).bytes, unreachable);
}

std::string CursorMoves::move(const std::optional<Place>& from, const Place& to) const {
    if (from && *from == to) return {};
    const auto write = [](std::string& out, const Part& part) {
        out += part.first;
        for (int i = 0; i < part.times; ++i) out += part.then;
    };
    const Part whole = absolute(to);
    std::string out;
    if (from) {
        const Part row = to_row(from->row, to.row);
        const Part column = to_column(from->column, to.column);
        if (row.bytes + column.bytes < whole.bytes) {
            write(out, row);
            write(out, column);
            return out;
        }
    }
    if (whole.bytes < unreachable) write(out, whole);
    return out;
}

}  // namespace morvelis::terminal
