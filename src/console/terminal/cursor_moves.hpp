// The cursor's path: the fewest bytes the terminal description offers to take the
// cursor from one cell to another, among its absolute moves (cup, home, hpa, vpa,
// carriage return) and relative ones (cuf, cub, cuu, cud with a count, or their
// one-step forms repeated), one for the row and one for the column. The strings are
// made once for each place and count and kept.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "console/terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

// A cell of the model, counted from 0.
struct Place {
    int row = 0;
    int column = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

class CursorMoves {
public:
    explicit CursorMoves(const TerminalCapabilities& caps) : caps_(caps) {}

    // From `from` (nullopt: not known, so only an absolute move will do) to `to`,
    // both within the model. A terminal that cannot make the move costs `unreachable`.
    std::string move(const std::optional<Place>& from, const Place& to) const;
    std::size_t cost(const std::optional<Place>& from, const Place& to) const;
    static constexpr std::size_t unreachable = 1'000'000;

private:
    // A move is at most three pieces, each a string written `count` times.
    struct Piece {
        std::string_view text;
        int count = 0;
    };
    struct Path {
        std::array<Piece, 3> pieces{};
        std::size_t bytes = 0;
        bool possible = false;
    };
    Path cheapest(const std::optional<Place>& from, const Place& to) const;
    void column_paths(int from, int to, const Path& before, Path& best) const;

    // The parameterised strings, made at first use; empty when not offered.
    const std::string& cached(std::optional<std::string>& slot, const std::function<std::string(int)>& make,
                              int value) const;
    const std::string& move_to(const Place& to) const;
    const std::string& column_to(int column) const;
    const std::string& row_to(int row) const;
    const std::string& right(int count) const;
    const std::string& left(int count) const;
    const std::string& up(int count) const;
    const std::string& down(int count) const;

    const TerminalCapabilities& caps_;
    mutable std::array<std::optional<std::string>, screen_rows * screen_columns> move_to_;
    // Counts of columns reach one past the model: a run that ends in its last column on a
    // wider terminal leaves the cursor there.
    mutable std::array<std::optional<std::string>, screen_columns> column_to_;
    mutable std::array<std::optional<std::string>, screen_columns + 1> right_, left_;
    mutable std::array<std::optional<std::string>, screen_rows> row_to_, up_, down_;
};

}  // namespace morvelis::terminal
