// SPDX-License-Identifier: MIT
// The cost model. A frame costs the bytes it writes, and nothing else: the glyphs of
// the cells it writes, the cursor movement between them, and the pen changes, counted
// together, since the cheapest order for the pen is seldom the cheapest for the
// cursor. Every string is the terminal description's own, at its length once its
// parameters are filled in (ESC[12;40H is 8 bytes, ESC[C 3, a carriage return 1), so
// the same model holds on every terminal:
//   - a cell written costs its glyph (1 to 3 bytes of UTF-8), and leaves the cursor on
//     the next cell; after the last column the cursor waits to wrap, differently on
//     each terminal, and only an absolute move is trusted from there;
//   - a move costs the cheapest of cup, home, hpa, vpa, cr and the relative moves
//     (cursor_moves.hpp); unchanged cells of the same pen beside a run may be written
//     again instead, where their glyphs cost less than moving over them;
//   - a pen change costs the shorter of sgr0 and what the new pen has, and, where the
//     terminal can end blinking and inverse video alone (SGR 25 and 27), of the
//     attributes and colours that differ; joined SGR sequences count once
//     (ESC[5;30;47m is 10 bytes, not 14); two explicit colours may also be drawn as
//     reverse video of the other two, whichever makes the frame shorter;
//   - the end of a row made of blanks of one pen costs el (3 bytes) where the
//     terminal erases with its current background, or the pen has the default one.
// The changed cells are gathered into runs of one row and one pen (frame_diff); the
// order of the runs, with the entry into each (frame_order), is the cheapest sum of
// those costs: exactly for the frames of play, by trying a few orders for a repaint.
// Among equal costs the frame ends on the normal pen, which whatever writes next
// (the shell after Ctrl+Z) finds as its own.
#include "terminal/frame_writer.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace morvelis::terminal {
namespace {

// Frames with more styles that may be drawn reversed keep them as they are: a repaint.
constexpr std::size_t most_styles_reversed = 3;

}  // namespace

FrameWriter::FrameWriter(TerminalCapabilities capabilities, bool utf8, RunOrder order)
    : caps_(std::move(capabilities)), order_(order), looks_(caps_, utf8), moves_(caps_) {
    normal_.pen = pen_for(normal_attribute, caps_.depth);
}

void FrameWriter::forget() {
    valid_ = false;
    style_.reset();
    cursor_.reset();
}

std::string FrameWriter::release() {
    std::string out;
    if (!style_ || style_->alt_charset) out += caps_.exit_alt_charset;
    out += caps_.reset_attributes;
    out += moves_.move(std::nullopt, Place{0, 0});
    forget();
    return out;
}

// The terminal may show anything: it is cleared in the normal pen.
void FrameWriter::start_over(std::string& out) {
    out += style_change(caps_, style_, normal_);
    style_ = normal_;
    out += caps_.clear_screen;
    const bool cleared = !caps_.clear_screen.empty();
    cursor_ = cleared ? std::optional<Place>(Place{0, 0}) : std::nullopt;
    // Without colours the terminal's own normal is the normal pen.
    const bool cleared_to_normal = cleared &&
                                   (caps_.erases_with_background || caps_.depth == ColourDepth::none);
    shown_.cells.fill(Cell{' ', normal_attribute});
    if (cleared_to_normal) {
        shown_.known.set();
    } else {
        shown_.known.reset();
    }
    valid_ = true;
}

void FrameWriter::write_runs(std::string& out, const Screen& screen, const FrameRuns& frame,
                             const std::vector<Style>& styles, const FrameStart& start, ShownCells* shown) {
    PenCosts pen(styles.size() + 1, std::vector<std::size_t>(styles.size()));
    for (std::size_t to = 0; to < styles.size(); ++to) {
        for (std::size_t from = 0; from < styles.size(); ++from) {
            pen[from][to] = style_change(caps_, styles[from], styles[to]).size();
        }
        pen.back()[to] = style_change(caps_, style_, styles[to]).size();
    }
    const auto note = [shown](int row, int column, const Cell& cell) {
        if (shown != nullptr) shown->set(row, column, cell);
    };

    const auto cell = [&screen](int row, int column) -> const Cell& {
        return screen.cell(row + 1, column + 1);
    };
    for (const Step& step : order_runs(frame, pen, start, moves_, order_)) {
        const Run& run = frame.runs[step.run];
        if (step.trail > 0) {
            // On along the previous run's row, over cells it shows already.
            const int from = cursor_->column;
            for (int column = from; column < from + static_cast<int>(step.trail); ++column) {
                out += looks_.glyph(cell(run.row, column).ch).text();
            }
        } else {
            const int column = run.first - static_cast<int>(step.lead);
            out += moves_.move(cursor_, Place{run.row, column});
        }
        const Style& style = styles[run.style];
        out += style_change(caps_, style_, style);
        style_ = style;
        const int first = run.first - static_cast<int>(step.lead);
        if (run.erase) {
            out += caps_.erase_line;
            for (int column = first; column < screen_columns; ++column)
                note(run.row, column, cell(run.row, column));
        } else {
            for (int column = first; column < run.first; ++column)
                out += looks_.glyph(cell(run.row, column).ch).text();
            out += run.text;
            for (int column = first; column <= run.last; ++column)
                note(run.row, column, cell(run.row, column));
        }
        cursor_ = run.end;
    }
    if (start.cursor_after) {
        out += moves_.move(cursor_, *start.cursor_after);
        cursor_ = start.cursor_after;
    }
}

// Black on light grey, the game's marks and highlights, is also reverse video of the
// normal pen: from the normal pen ESC[7m is 4 bytes where ESC[30;47m is 8 (with
// 256-colour codes, 22), back ESC[27m 5 where ESC[37;40m is 8; where only a reset ends
// blinking, or reverse video, a blinking mark costs the same reset either way. Which
// pays depends on the pens around it, so every choice is tried for the few styles of a
// frame of play; the normal pen stays itself, and so does a style that erases (reverse
// video would erase in the other colour on some terminals).
std::vector<Style> FrameWriter::cheapest_pens(const Screen& screen, const FrameRuns& runs,
                                              const FrameStart& start) {
    std::vector<Style> styles = runs.styles;
    std::vector<std::pair<std::size_t, Style>> choosable;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const bool erases = std::any_of(runs.runs.begin(), runs.runs.end(),
                                        [i](const Run& run) { return run.erase && run.style == i; });
        const std::optional<Pen> other = reversed_pen(styles[i].pen, caps_);
        if (other && !erases && !(styles[i] == normal_))
            choosable.emplace_back(i, Style{*other, styles[i].alt_charset});
    }
    if (choosable.empty() || choosable.size() > most_styles_reversed) return styles;
    const std::optional<Style> pen = style_;
    const std::optional<Place> cursor = cursor_;
    std::vector<Style> best = styles;
    std::size_t least = std::numeric_limits<std::size_t>::max();
    std::string trial;
    for (std::size_t choice = 0; choice < (std::size_t{1} << choosable.size()); ++choice) {
        std::vector<Style> tried = styles;
        for (std::size_t k = 0; k < choosable.size(); ++k) {
            if ((choice >> k) & 1) tried[choosable[k].first] = choosable[k].second;
        }
        trial.clear();
        write_runs(trial, screen, runs, tried, start, nullptr);
        style_ = pen;
        cursor_ = cursor;
        if (trial.size() < least) {
            least = trial.size();
            best = std::move(tried);
        }
    }
    return best;
}

FrameStart FrameWriter::start_of(const Screen& screen, const FrameRuns& runs, int terminal_rows,
                                 int terminal_columns) const {
    FrameStart start;
    start.cursor = cursor_;
    if (screen.cursor_visible()) {
        start.cursor_after = Place{std::min(screen.cursor_row(), terminal_rows) - 1,
                                   std::min(screen.cursor_column(), terminal_columns) - 1};
    }
    const auto normal = std::find(runs.styles.begin(), runs.styles.end(), normal_);
    if (normal != runs.styles.end())
        start.normal_style = static_cast<std::size_t>(normal - runs.styles.begin());
    return start;
}

std::string FrameWriter::frame(const Screen& screen, int rows, int terminal_rows, int terminal_columns) {
    rows = std::clamp(rows, 0, screen_rows);
    std::string out;
    if (!valid_) start_over(out);

    const FrameRuns runs = changed_runs(screen, rows, shown_, looks_, caps_, terminal_rows, terminal_columns);
    const FrameStart start = start_of(screen, runs, terminal_rows, terminal_columns);
    write_runs(out, screen, runs, cheapest_pens(screen, runs, start), start, &shown_);
    return out;
}

std::optional<std::size_t> FrameWriter::frame_size(const Screen& screen, int rows, int terminal_rows,
                                                   int terminal_columns) {
    if (!valid_) return std::nullopt;
    rows = std::clamp(rows, 0, screen_rows);
    const FrameRuns runs = changed_runs(screen, rows, shown_, looks_, caps_, terminal_rows, terminal_columns);
    const FrameStart start = start_of(screen, runs, terminal_rows, terminal_columns);
    const std::optional<Style> pen = style_;
    const std::optional<Place> cursor = cursor_;
    std::string out;
    write_runs(out, screen, runs, cheapest_pens(screen, runs, start), start, nullptr);
    style_ = pen;
    cursor_ = cursor;
    return out.size();
}

}  // namespace morvelis::terminal
