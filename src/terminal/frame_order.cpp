// SPDX-License-Identifier: MIT
#include "terminal/frame_order.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace morvelis::terminal {
namespace {

constexpr std::size_t never = std::numeric_limits<std::size_t>::max() / 4;

struct Entry {
    std::size_t bytes = never;
    std::size_t trail = 0;
    std::size_t lead = 0;
};

class Orderer {
public:
    Orderer(const FrameRuns& frame, const PenCosts& pen, const FrameStart& start, const CursorMoves& moves)
        : runs_(frame.runs),
          pen_(pen),
          start_(start),
          moves_(moves),
          n_(frame.runs.size()),
          start_style_(frame.styles.size()),
          dense_(n_ <= most_runs_ordered_exactly) {}

    std::vector<Step> best(RunOrder how) const {
        const std::vector<std::size_t> order = how == RunOrder::greedy           ? greedy()
                                               : n_ <= most_runs_ordered_exactly ? exact()
                                                                                 : tried();
        std::vector<Step> steps;
        std::size_t from = n_;
        for (const std::size_t run : order) {
            const Entry& e = entry(from, run);
            steps.push_back(Step{run, e.trail, e.lead});
            from = run;
        }
        return steps;
    }

private:
    // The cost of writing run `to` next after run `from` (n_: at the frame's start),
    // worked out when first asked for.
    const Entry& entry(std::size_t from, std::size_t to) const {
        // Every pair for the exact order; the few that the other orders meet otherwise.
        std::optional<Entry>& known = dense_ ? entries_[from * n_ + to] : sparse_[from * n_ + to];
        if (!known) {
            known = from == n_ ? enter(start_.cursor, nullptr, start_style_, runs_[to])
                               : enter(runs_[from].end, &runs_[from], runs_[from].style, runs_[to]);
        }
        return *known;
    }

    // The cost of writing `run` next, with the cursor at `at` and the pen in `style`
    // after `previous` (nullptr at the frame's start).
    Entry enter(const std::optional<Place>& at, const Run* previous, std::size_t style,
                const Run& run) const {
        Entry best;
        const auto consider = [&best](std::size_t bytes, std::size_t trail, std::size_t lead) {
            if (bytes < best.bytes) best = Entry{bytes, trail, lead};
        };
        const auto lead_bytes = [&run](std::size_t k) { return k == 0 ? 0 : run.lead[k - 1]; };
        consider(moves_.cost(at, Place{run.row, run.first}), 0, 0);
        if (at && at->row == run.row && at->column < run.first) {
            // On along the row over the cells between, written again: the previous
            // run's trail in its pen, then this run's lead in its own.
            const auto gap = static_cast<std::size_t>(run.first - at->column);
            const std::size_t trail = previous != nullptr ? previous->trail.size() : 0;
            for (std::size_t t = 0; t <= std::min(gap, trail); ++t) {
                if (gap - t <= run.lead.size())
                    consider((t == 0 ? 0 : previous->trail[t - 1]) + lead_bytes(gap - t), t, gap - t);
            }
        } else if (at && at->row != run.row) {
            // Down or up to the column the cursor is in, or back to the row's start, and
            // the lead written from there: a move to the row alone.
            for (const int column : {at->column, 0}) {
                const auto k = static_cast<std::size_t>(run.first - column);
                if (column < run.first && k <= run.lead.size()) {
                    consider(moves_.cost_without_cup(*at, Place{run.row, column}) + lead_bytes(k), 0, k);
                }
            }
        }
        best.bytes += pen_[style][run.style];
        return best;
    }

    std::size_t finish(std::size_t last) const {
        const std::optional<Place> at = last == n_ ? start_.cursor : runs_[last].end;
        return start_.cursor_after ? moves_.cost(at, *start_.cursor_after) : 0;
    }

    // Cost first, then whether the frame ends on a pen other than the normal one.
    std::size_t score(std::size_t bytes, std::size_t last) const {
        const bool normal = last != n_ && start_.normal_style == runs_[last].style;
        return 2 * (bytes + finish(last)) + (normal ? 0 : 1);
    }

    // Every order, by the cheapest way into each set of runs written and the last of them.
    std::vector<std::size_t> exact() const {
        if (n_ == 0) return {};
        const std::size_t sets = std::size_t{1} << n_;
        // On the stack: a frame of play allocates nothing for its order.
        std::array<std::size_t, (std::size_t{1} << most_runs_ordered_exactly) * most_runs_ordered_exactly>
            cost, came_from;
        std::fill_n(cost.begin(), sets * n_, never);
        std::fill_n(came_from.begin(), sets * n_, n_);
        for (std::size_t run = 0; run < n_; ++run)
            cost[(std::size_t{1} << run) * n_ + run] = entry(n_, run).bytes;
        for (std::size_t set = 1; set < sets; ++set) {
            for (std::size_t last = 0; last < n_; ++last) {
                const std::size_t here = cost[set * n_ + last];
                if (here >= never) continue;
                for (std::size_t next = 0; next < n_; ++next) {
                    if ((set >> next) & 1) continue;
                    const std::size_t to = (set | (std::size_t{1} << next)) * n_ + next;
                    const std::size_t bytes = here + entry(last, next).bytes;
                    if (bytes < cost[to]) {
                        cost[to] = bytes;
                        came_from[to] = last;
                    }
                }
            }
        }
        const std::size_t all = sets - 1;
        std::size_t last = 0;
        for (std::size_t run = 1; run < n_; ++run) {
            if (score(cost[all * n_ + run], run) < score(cost[all * n_ + last], last)) last = run;
        }
        std::vector<std::size_t> order;
        for (std::size_t set = all; set != 0;) {
            order.push_back(last);
            const std::size_t before = came_from[set * n_ + last];
            set &= ~(std::size_t{1} << last);
            last = before;
        }
        std::reverse(order.begin(), order.end());
        return order;
    }

    // Each run the cheapest to enter from the last, the earlier in reading order at
    // equal cost.
    std::vector<std::size_t> greedy() const {
        std::vector<std::size_t> order;
        std::vector<bool> written(n_, false);
        std::size_t from = n_;
        while (order.size() < n_) {
            std::size_t next = n_;
            for (std::size_t run = 0; run < n_; ++run) {
                if (!written[run] && (next == n_ || entry(from, run).bytes < entry(from, next).bytes))
                    next = run;
            }
            written[next] = true;
            order.push_back(next);
            from = next;
        }
        return order;
    }

    std::size_t total(const std::vector<std::size_t>& order) const {
        std::size_t bytes = 0;
        std::size_t from = n_;
        for (const std::size_t run : order) {
            bytes += entry(from, run).bytes;
            from = run;
        }
        return score(bytes, from);
    }

    // For a full repaint: reading order, and the runs grouped by style in every order
    // of the styles while they are few.
    std::vector<std::size_t> tried() const {
        std::vector<std::size_t> reading(n_);
        std::iota(reading.begin(), reading.end(), 0);
        std::vector<std::size_t> best = reading;
        std::size_t best_cost = total(reading);
        const auto consider = [&](const std::vector<std::size_t>& order) {
            const std::size_t cost = total(order);
            if (cost < best_cost) {
                best_cost = cost;
                best = order;
            }
        };

        std::vector<std::size_t> styles;
        for (const Run& run : runs_) {
            if (std::find(styles.begin(), styles.end(), run.style) == styles.end())
                styles.push_back(run.style);
        }
        std::sort(styles.begin(), styles.end());
        if (styles.size() <= 6) {
            do {
                std::vector<std::size_t> order;
                for (const std::size_t style : styles) {
                    for (std::size_t run = 0; run < n_; ++run) {
                        if (runs_[run].style == style) order.push_back(run);
                    }
                }
                consider(order);
            } while (std::next_permutation(styles.begin(), styles.end()));
        }

        return best;
    }

    const std::vector<Run>& runs_;
    const PenCosts& pen_;
    const FrameStart& start_;
    const CursorMoves& moves_;
    std::size_t n_;
    std::size_t start_style_;
    bool dense_;  // every pair in entries_, for the exact order
    mutable std::array<std::optional<Entry>, (most_runs_ordered_exactly + 1) * most_runs_ordered_exactly>
        entries_{};
    mutable std::unordered_map<std::size_t, std::optional<Entry>> sparse_;
};

}  // namespace

std::vector<Step> order_runs(const FrameRuns& frame, const PenCosts& pen, const FrameStart& start,
                             const CursorMoves& moves, RunOrder how) {
    return Orderer(frame, pen, start, moves).best(how);
}

}  // namespace morvelis::terminal
