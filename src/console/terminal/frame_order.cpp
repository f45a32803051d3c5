#include "console/terminal/frame_order.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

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
          start_style_(frame.styles.size()) {
        entries_.resize((n_ + 1) * n_);
        for (std::size_t to = 0; to < n_; ++to) {
            entry(n_, to) = enter(start_.cursor, nullptr, start_style_, runs_[to]);
            for (std::size_t from = 0; from < n_; ++from) {
                if (from != to)
                    entry(from, to) = enter(runs_[from].end, &runs_[from], runs_[from].style, runs_[to]);
            }
        }
    }

    std::vector<Step> best() const {
        const std::vector<std::size_t> order = n_ <= most_runs_ordered_exactly ? exact() : tried();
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
    Entry& entry(std::size_t from, std::size_t to) { return entries_[from * n_ + to]; }
    const Entry& entry(std::size_t from, std::size_t to) const { return entries_[from * n_ + to]; }

    // The cost of writing `run` next, with the cursor at `at` and the pen in `style`
    // after `previous` (nullptr at the frame's start).
    Entry enter(const std::optional<Place>& at, const Run* previous, std::size_t style,
                const Run& run) const {
        Entry best;
        for (std::size_t lead = 0; lead <= run.lead.size(); ++lead) {
            const Place place{run.row, run.first - static_cast<int>(lead)};
            const std::size_t rewritten = lead == 0 ? 0 : run.lead[lead - 1];
            const auto consider = [&](std::size_t bytes, std::size_t trail) {
                if (bytes < best.bytes) best = Entry{bytes, trail, lead};
            };
            consider(moves_.cost(at, place) + rewritten, 0);
            if (previous != nullptr && at && at->row == place.row && place.column > at->column) {
                const auto gap = static_cast<std::size_t>(place.column - at->column);
                if (gap <= previous->trail.size()) consider(previous->trail[gap - 1] + rewritten, gap);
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
        std::vector<std::size_t> cost(sets * n_, never);
        std::vector<std::size_t> came_from(sets * n_, n_);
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

    std::size_t total(const std::vector<std::size_t>& order) const {
        std::size_t bytes = 0;
        std::size_t from = n_;
        for (const std::size_t run : order) {
            bytes += entry(from, run).bytes;
            from = run;
        }
        return score(bytes, from);
    }

    // For a full repaint: reading order; the runs grouped by style, in every order of
    // the styles while they are few; and each time the cheapest run next.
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

        std::vector<std::size_t> greedy;
        std::vector<bool> written(n_, false);
        std::size_t from = n_;
        for (std::size_t placed = 0; placed < n_; ++placed) {
            std::size_t pick = n_;
            for (std::size_t run = 0; run < n_; ++run) {
                if (!written[run] && (pick == n_ || entry(from, run).bytes < entry(from, pick).bytes))
                    pick = run;
            }
            written[pick] = true;
            greedy.push_back(pick);
            from = pick;
        }
        consider(greedy);
        return best;
    }

    const std::vector<Run>& runs_;
    const PenCosts& pen_;
    const FrameStart& start_;
    const CursorMoves& moves_;
    std::size_t n_;
    std::size_t start_style_;
    std::vector<Entry> entries_;
};

}  // namespace

std::vector<Step> order_runs(const FrameRuns& frame, const PenCosts& pen, const FrameStart& start,
                             const CursorMoves& moves) {
    return Orderer(frame, pen, start, moves).best();
}

}  // namespace morvelis::terminal
