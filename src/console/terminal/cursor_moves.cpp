#include "console/terminal/cursor_moves.hpp"

namespace morvelis::terminal {
namespace {

// Adds `piece` to a path being built, counting its bytes; an empty piece (not offered)
// makes the path impossible.
bool extend(auto& path, std::size_t& used, std::string_view text, int count) {
    if (count == 0) return true;
    if (text.empty()) return false;
    path.pieces[used] = {text, count};
    path.bytes += text.size() * static_cast<std::size_t>(count);
    ++used;
    return true;
}

std::size_t slot(int n) { return static_cast<std::size_t>(n); }

}  // namespace

const std::string& CursorMoves::cached(std::optional<std::string>& slot,
                                       const std::function<std::string(int)>& make, int value) const {
    if (!slot) slot = make ? make(value) : std::string();
    return *slot;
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
    std::optional<std::string>& place = move_to_[slot(to.row * screen_columns + to.column)];
    if (!place) place = caps_.move_to ? caps_.move_to(to.row, to.column) : std::string();
    return *place;
}

// Every way from column `from` to column `to` on the row that `before` has reached,
// keeping the cheapest whole path in `best`.
void CursorMoves::column_paths(int from, int to, const Path& before, Path& best) const {
    std::size_t used = 0;
    while (used < before.pieces.size() && before.pieces[used].count > 0) ++used;
    const auto consider = [&](std::initializer_list<Piece> pieces) {
        Path path = before;
        std::size_t n = used;
        for (const Piece& piece : pieces) {
            if (!extend(path, n, piece.text, piece.count)) return;
        }
        if (!best.possible || path.bytes < best.bytes) {
            path.possible = true;
            best = path;
        }
    };
    const int distance = to - from;
    if (distance == 0) consider({});
    consider({{column_to(to), 1}});
    if (distance > 0) {
        consider({{right(distance), 1}});
        consider({{caps_.right_one, distance}});
    } else if (distance < 0) {
        consider({{left(-distance), 1}});
        consider({{caps_.left_one, -distance}});
    }
    if (distance != 0) {
        // Back to the row's start, then on.
        if (to == 0) consider({{caps_.carriage_return, 1}});
        if (to > 0) {
            consider({{caps_.carriage_return, 1}, {right(to), 1}});
            consider({{caps_.carriage_return, 1}, {caps_.right_one, to}});
        }
    }
}

CursorMoves::Path CursorMoves::cheapest(const std::optional<Place>& from, const Place& to) const {
    Path best;
    if (from && *from == to) {
        best.possible = true;
        return best;
    }
    const auto absolute = [&](std::string_view text) {
        if (text.empty() || (best.possible && best.bytes <= text.size())) return;
        best = Path{};
        best.pieces[0] = {text, 1};
        best.bytes = text.size();
        best.possible = true;
    };
    absolute(move_to(to));
    if (to.row == 0 && to.column == 0) absolute(caps_.home);
    if (!from) return best;

    // The row first (every move below keeps the column), then the column.
    const auto rows_then_columns = [&](std::string_view text, int count) {
        Path path;
        std::size_t used = 0;
        if (!extend(path, used, text, count)) return;
        column_paths(from->column, to.column, path, best);
    };
    const int rows = to.row - from->row;
    if (rows == 0) {
        rows_then_columns({}, 0);
    } else {
        rows_then_columns(row_to(to.row), 1);
        if (rows > 0) {
            rows_then_columns(down(rows), 1);
            rows_then_columns(caps_.down_one, rows);
        } else {
            rows_then_columns(up(-rows), 1);
            rows_then_columns(caps_.up_one, -rows);
        }
    }
    return best;
}

std::string CursorMoves::move(const std::optional<Place>& from, const Place& to) const {
    const Path path = cheapest(from, to);
    std::string out;
    for (const Piece& piece : path.pieces) {
        for (int i = 0; i < piece.count; ++i) out += piece.text;
    }
    return out;
}

std::size_t CursorMoves::cost(const std::optional<Place>& from, const Place& to) const {
    const Path path = cheapest(from, to);
    return path.possible ? path.bytes : unreachable;
}

}  // namespace morvelis::terminal
