// SPDX-License-Identifier: MIT
// The cursor's path: the fewest bytes the terminal description offers to take the
// cursor from one cell to another, among its absolute moves (cup, home) and a move to
// the row (vpa, or cuu, cud with a count, or their one-step forms repeated) with a move
// to the column (hpa, cuf, cub, their one-step forms, a carriage return and the moves
// on from there). The row and the column are reached independently, so each is the
// cheapest of its own. The strings are made once for each place and count and kept.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "console/screen.hpp"
#include "terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

// A cell of the model, counted from 0.
struct Place {
    int row = 0;
    int column = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

class CursorMoves {
public:
    explicit CursorMoves(const TerminalCapabilities& caps);

    // From `from` (nullopt: not known, so only an absolute move will do) to `to`,
    // both within the model. A terminal that cannot make the move costs `unreachable`.
    std::string move(const std::optional<Place>& from, const Place& to) const;
    std::size_t cost(const std::optional<Place>& from, const Place& to) const;
    // By relative moves and the row's and column's own absolute ones alone, without
    // cup: for a choice among places next to each other, which cup reaches at nearly
    // the same cost.
    std::size_t cost_without_cup(const Place& from, const Place& to) const;
    static constexpr std::size_t unreachable = 1'000'000;

private:
    // A part of a move: `first` once, then `then` written `times` times.
    struct Part {
        std::string_view first, then;
        int times = 0;
        std::size_t bytes = unreachable;
    };
    Part absolute(const Place& to) const;
    Part to_row(int from, int to) const;
    Part to_column(int from, int to) const;

    // The parameterised strings, made at first use (an offered one is never empty);
    // empty when not offered.
    const std::string& cached(std::string& slot, const std::function<std::string(int)>& make,
                              int value) const;
    const std::string& move_to(const Place& to) const;
    const std::string& column_to(int column) const;
    const std::string& row_to(int row) const;
    const std::string& right(int count) const;
    const std::string& left(int count) const;
    const std::string& up(int count) const;
    const std::string& down(int count) const;

    const TerminalCapabilities& caps_;
    // The shortest each parameterised string can be, so that it is made only where it
    // could be the cheapest.
    struct Shortest {
        std::size_t move_to, column_to, row_to, right, left, up, down;
    } shortest_{};
    // Only the places a frame moves to: a table of every cell would be touched, page by
    // page, at each start.
    mutable std::unordered_map<int, std::string> move_to_;
    // Counts of columns reach one past the model: a run that ends in its last column on a
    // wider terminal leaves the cursor there.
    mutable std::array<std::string, screen_columns> column_to_;
    mutable std::array<std::string, screen_columns + 1> right_, left_;
    mutable std::array<std::string, screen_rows> row_to_, up_, down_;
};

}  // namespace morvelis::terminal
