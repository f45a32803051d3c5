// SPDX-License-Identifier: MIT
#include "terminal/least_bytes.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

#include "terminal/terminal_strings.hpp"

namespace morvelis::bench {

namespace {

// Stands for a way that does not exist. An eighth of the range lets a few of these be added, as
// move() does for a row and a column, without wrapping round to a small number.
constexpr std::size_t too_many = std::numeric_limits<std::size_t>::max() / 8;
// All orders of the runs are tried, and their number grows as a factorial: 8 runs have 40320
// orders, 9 would have 362880.
constexpr std::size_t most_runs = 8;

// Pieces of a pen change written one after the other, an SGR sequence that follows
// another merged into it: ESC[5m ESC[30m is ESC[5;30m.
std::size_t joined_length(const std::vector<std::string>& pieces) {
    std::string out;
    bool ends_in_sgr = false;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        // The last sequence in the piece decides whether the next piece can join it, the first
        // whether this one can join what came before. A reset that selects a character set and
        // then ends in ESC[m can therefore be joined to, but does not itself merge backwards.
        const std::size_t csi = piece.rfind("\x1b[");
        const bool plain = piece.size() >= 3 && piece.starts_with("\x1b[") && piece.back() == 'm' &&
                           csi == 0 && piece.find_first_not_of("0123456789;", 2) == piece.size() - 1;
        if (plain && ends_in_sgr) {
            out.pop_back();
            // ESC[m has no parameter to put a semicolon after, so its implied 0 is written out:
            // ESC[m and ESC[30m become ESC[0;30m, 7 bytes instead of 8.
            if (out.ends_with("\x1b[")) out += '0';
            out += ';';
            out += piece.substr(2);
        } else {
            out += piece;
        }
        ends_in_sgr = piece.back() == 'm' && csi != std::string::npos &&
                      piece.find_first_not_of("0123456789;", csi + 2) == piece.size() - 1;
    }
    return out.size();
}

}  // namespace

// The terminals known to take ECMA-48's SGR 25 and 27, which end blinking and reverse
// video alone (terminfo has no name for them): xterm and those that call themselves
// xterm, tmux, GNU screen, the Linux console, rxvt and its offspring (rxvt-unicode,
// Eterm), PuTTY, st and the VT220. Not the VT100, nor a terminal known only as ansi.
bool takes_sgr_25_and_27(const std::string& term) {
    for (const char* family : {"xterm", "tmux", "screen", "linux", "vt220", "putty", "rxvt", "Eterm", "st"}) {
        const std::string name = family;
        if (term.starts_with(name) && (term.size() == name.size() || term[name.size()] == '-')) return true;
    }
    return false;
}

// The pens that show what `pen` shows: itself, and where both its colours are given,
// the other colours under reverse video.
std::vector<EmulatedPen> pens_showing(const EmulatedPen& pen, bool reverse_offered) {
    EmulatedPen plain = pen;
    if (plain.reverse && plain.foreground >= 0 && plain.background >= 0) {
        std::swap(plain.foreground, plain.background);
        plain.reverse = false;
    }
    std::vector<EmulatedPen> pens{plain};
    if (reverse_offered && !plain.reverse && plain.foreground >= 0 && plain.background >= 0) {
        EmulatedPen reversed = plain;
        std::swap(reversed.foreground, reversed.background);
        reversed.reverse = true;
        pens.push_back(reversed);
    }
    return pens;
}

LeastBytes::LeastBytes(const std::string& term) : ends_attributes_alone_(takes_sgr_25_and_27(term)) {
    const TerminalStrings strings = read_terminal_strings(term);
    const auto take = [&strings](const char* name) {
        const auto found = strings.find(name);
        return found == strings.end() ? std::string() : found->second;
    };
    cup_ = take("cup");
    hpa_ = take("hpa");
    vpa_ = take("vpa");
    cuf_ = take("cuf");
    cub_ = take("cub");
    cuu_ = take("cuu");
    cud_ = take("cud");
    cuf1_ = take("cuf1");
    cub1_ = take("cub1");
    cuu1_ = take("cuu1");
    cud1_ = take("cud1");
    cr_ = take("cr");
    home_ = take("home");
    sgr0_ = take("sgr0");
    blink_ = take("blink");
    bold_ = take("bold");
    rev_ = take("rev");
    setaf_ = take("setaf");
    setab_ = take("setab");
}

std::string LeastBytes::with(const std::string& pattern, int a, int b) const {
    return pattern.empty() ? std::string() : with_parameters(pattern, a, b);
}

// The cheapest cursor movement, found by pricing every combination below. Results are kept in
// moves_, which stays valid because the strings do not change after the constructor.
std::size_t LeastBytes::move(const Spot& from, const Spot& to) const {
    if (from == to) return 0;
    const auto key = std::make_pair(from, to);
    if (const auto found = moves_.find(key); found != moves_.end()) return found->second;

    std::size_t best = too_many;
    const auto take = [&best](std::size_t bytes) { best = std::min(best, bytes); };
    // With `times`, the price of repeating a one-step string: a one-byte cub1 sent three times
    // costs 3.
    const auto offered = [](const std::string& s, std::size_t times = 1) {
        return s.empty() ? too_many : s.size() * times;
    };
    take(offered(with(cup_, to.row, to.column)));
    if (to.row == 0 && to.column == 0) take(offered(home_));
    // From an unknown position only cup and home are possible, since the other ways depend on the
    // current row or column.
    if (from.row >= 0) {
        // One way to the row, one to the column; each keeps the other.
        std::vector<std::size_t> vertical;
        const int down = to.row - from.row;
        if (down == 0) {
            vertical.push_back(0);
        } else {
            vertical.push_back(offered(with(vpa_, to.row)));
            vertical.push_back(offered(with(down > 0 ? cud_ : cuu_, std::abs(down))));
            vertical.push_back(offered(down > 0 ? cud1_ : cuu1_, static_cast<std::size_t>(std::abs(down))));
        }
        std::vector<std::size_t> horizontal;
        const int right = to.column - from.column;
        if (right == 0) horizontal.push_back(0);
        horizontal.push_back(offered(with(hpa_, to.column)));
        if (right != 0) {
            horizontal.push_back(offered(with(right > 0 ? cuf_ : cub_, std::abs(right))));
            horizontal.push_back(
                offered(right > 0 ? cuf1_ : cub1_, static_cast<std::size_t>(std::abs(right))));
            // The carriage return makes column 0 a second starting point, from which the target is
            // reached by moving right. For a column near the left edge this can beat a long way
            // back.
            const std::size_t back = offered(cr_);
            if (to.column == 0) horizontal.push_back(back);
            if (to.column > 0) {
                horizontal.push_back(back + offered(with(cuf_, to.column)));
                horizontal.push_back(back + offered(cuf1_, static_cast<std::size_t>(to.column)));
            }
        }
        for (const std::size_t v : vertical) {
            for (const std::size_t h : horizontal) take(v + h);
        }
    }
    moves_[key] = best;
    return best;
}

std::size_t LeastBytes::pen_change(const EmulatedPen& from, const EmulatedPen& to) const {
    if (from == to) return 0;
    const auto adding = [&](const EmulatedPen& have, std::vector<std::string>& pieces) {
        if (to.blink && !have.blink) pieces.push_back(blink_);
        if (to.bold && !have.bold) pieces.push_back(bold_);
        if (to.reverse && !have.reverse) pieces.push_back(rev_);
        if (to.foreground >= 0 && to.foreground != have.foreground)
            pieces.push_back(with(setaf_, to.foreground));
        if (to.background >= 0 && to.background != have.background)
            pieces.push_back(with(setab_, to.background));
    };
    std::vector<std::string> reset{sgr0_};
    adding(EmulatedPen{}, reset);
    std::size_t best = joined_length(reset);
    const bool possible = !(from.bold && !to.bold) && !(to.foreground < 0 && from.foreground >= 0) &&
                          !(to.background < 0 && from.background >= 0) &&
                          (ends_attributes_alone_ ||
                           ((!from.blink || to.blink) && (!from.reverse || to.reverse)));
    if (possible) {
        std::vector<std::string> direct;
        if (from.blink && !to.blink) direct.push_back("\x1b[25m");
        if (from.reverse && !to.reverse) direct.push_back("\x1b[27m");
        adding(from, direct);
        best = std::min(best, joined_length(direct));
    }
    return best;
}

std::optional<std::size_t> LeastBytes::of(const ScreenEmulator& before, const ScreenEmulator& after) const {
    struct Run {
        int row, first, last;
        std::vector<EmulatedPen> pens;  // any of them shows the run as it must look
        std::size_t glyphs = 0;
        std::vector<std::size_t> lead;  // bytes of the k unchanged cells before, rewritten in this pen
    };
    const auto changed = [&](int row, int column) {
        return !before.cell(row, column).looks_like(after.cell(row, column));
    };
    // An unchanged cell written again in `pen` without changing its look.
    const auto rewritable = [&](int row, int column, const EmulatedPen& pen) {
        return !changed(row, column) &&
               EmulatedCell{after.cell(row, column).glyph, pen}.looks_like(after.cell(row, column));
    };
    const auto same_look = [&](const EmulatedCell& a, const EmulatedCell& b) {
        return EmulatedCell{a.glyph, b.pen}.looks_like(a) && EmulatedCell{b.glyph, a.pen}.looks_like(b);
    };
    std::vector<Run> runs;
    for (int row = 0; row < after.rows(); ++row) {
        for (int column = 0; column < after.columns(); ++column) {
            if (!changed(row, column)) continue;
            const EmulatedCell& first = after.cell(row, column);
            Run run{row, column, column, pens_showing(first.pen, !rev_.empty()), 0, {}};
            while (run.last + 1 < after.columns() && changed(row, run.last + 1) &&
                   same_look(after.cell(row, run.last + 1), first))
                ++run.last;
            for (int c = run.first; c <= run.last; ++c) run.glyphs += after.cell(row, c).glyph.size();
            std::size_t bytes = 0;
            for (int c = run.first - 1; c >= 0 && rewritable(row, c, run.pens[0]); --c) {
                bytes += after.cell(row, c).glyph.size();
                run.lead.push_back(bytes);
            }
            runs.push_back(run);
            column = run.last;
        }
    }
    if (runs.size() > most_runs) return std::nullopt;
    const std::size_t n = runs.size();
    const auto end_of = [&](const Run& run) {
        return run.last + 1 < after.columns() ? Spot{run.row, run.last + 1} : Spot{};
    };
    // The cursor's way from the end of `from` (nullptr: the frame's start, in pen
    // `pen`) into `to`, and its glyphs; the pen change is apart, since it depends on the
    // pens each run is drawn in.
    const auto way_in = [&](const Run* from, const Run& to) {
        const Spot at = from ? end_of(*from)
                             : (before.wrap_pending() ? Spot{}
                                                      : Spot{before.cursor_row(), before.cursor_column()});
        const EmulatedPen& pen = from ? from->pens[0] : before.pen();
        std::size_t best = too_many;
        for (std::size_t k = 0; k <= to.lead.size(); ++k) {
            const int start = to.first - static_cast<int>(k);
            const std::size_t rewritten = k == 0 ? 0 : to.lead[k - 1];
            best = std::min(best, move(at, Spot{to.row, start}) + rewritten);
            // Or on from `at` over cells rewritten in the pen it has.
            if (at.row == to.row && at.column >= 0 && at.column <= start) {
                std::size_t over = 0;
                bool possible = true;
                for (int c = at.column; c < start && possible; ++c) {
                    possible = rewritable(to.row, c, pen);
                    over += after.cell(to.row, c).glyph.size();
                }
                if (possible) best = std::min(best, over + rewritten);
            }
        }
        return best + to.glyphs;
    };
    constexpr std::size_t ways = 2;  // the pens a run may be drawn in, at most
    std::vector<std::size_t> from_start(n);
    std::vector<std::vector<std::size_t>> between(n, std::vector<std::size_t>(n, too_many));
    // pen_bytes[i][a][j][b]: from run i in its pen a to run j in its pen b; i == n: the
    // frame's start.
    std::vector<std::array<std::vector<std::array<std::size_t, ways>>, ways>> pen_bytes(
        n + 1, std::array<std::vector<std::array<std::size_t, ways>>, ways>{});
    for (std::size_t i = 0; i <= n; ++i) {
        for (std::size_t a = 0; a < ways; ++a) {
            pen_bytes[i][a].assign(n, {too_many, too_many});
            const EmulatedPen* from = i == n ? (a == 0 ? &before.pen() : nullptr)
                                             : (a < runs[i].pens.size() ? &runs[i].pens[a] : nullptr);
            if (from == nullptr) continue;
            for (std::size_t j = 0; j < n; ++j) {
                for (std::size_t b = 0; b < runs[j].pens.size(); ++b)
                    pen_bytes[i][a][j][b] = pen_change(*from, runs[j].pens[b]);
            }
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        from_start[j] = way_in(nullptr, runs[j]);
        for (std::size_t i = 0; i < n; ++i) {
            if (i != j) between[i][j] = way_in(&runs[i], runs[j]);
        }
    }
    const Spot cursor_after{after.cursor_row(), after.cursor_column()};
    const auto finish = [&](std::size_t last) -> std::size_t {
        if (!after.cursor_visible()) return 0;
        return move(last == n ? Spot{before.cursor_row(), before.cursor_column()} : end_of(runs[last]),
                    cursor_after);
    };
    if (n == 0) return finish(n);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::size_t least = too_many;
    do {
        // The cheapest pens along this order: by the pen the last run was drawn in.
        std::array<std::size_t, ways> bytes{};
        for (std::size_t b = 0; b < ways; ++b)
            bytes[b] = std::min(too_many, from_start[order[0]] + pen_bytes[n][0][order[0]][b]);
        for (std::size_t k = 1; k < n; ++k) {
            const std::size_t i = order[k - 1], j = order[k];
            std::array<std::size_t, ways> next{too_many, too_many};
            for (std::size_t a = 0; a < ways; ++a) {
                for (std::size_t b = 0; b < ways; ++b)
                    next[b] = std::min(next[b], bytes[a] + between[i][j] + pen_bytes[i][a][j][b]);
            }
            for (std::size_t& b : next) b = std::min(b, too_many);
            bytes = next;
            if (std::min(bytes[0], bytes[1]) >= least) break;
        }
        least = std::min(least, std::min(bytes[0], bytes[1]) + finish(order[n - 1]));
    } while (std::next_permutation(order.begin(), order.end()));
    return least;
}

}  // namespace morvelis::bench
