// The figures a player feels on a real terminal, measured on pseudo-terminals this
// program opens itself (TERM=xterm-256color, a UTF-8 locale, 80x25):
//   - the bytes written per frame of the two slides and of the whole example match,
//     beside a full repaint of the screen in the same run;
//   - the timing of the computer's move and of the player's slide against the ideal
//     tick count, and each frame's delay after its tick boundary;
//   - the time from exec to the title screen, and the peak resident memory.
//
//   bench_terminal [runs]   runs of each measurement (3 unless given); medians are shown
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/figures.hpp"
#include "terminal/output_run.hpp"
#include "terminal/start_up.hpp"
#include "terminal/tick_time.hpp"

namespace morvelis::bench {
namespace {

constexpr int computer_pause_ticks = 7;  // the 0.4 s before the slide
constexpr int computer_slide_steps = 37;
constexpr int player_slide_steps = 35;
constexpr int full_screen_cells = 80 * 25;

std::string own_directory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) throw std::runtime_error("cannot find this program's folder");
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

struct Totals {
    double bytes = 0;
    double cells = 0;
    int frames = 0;
};

Totals add_up(const std::vector<Frame>& frames, std::size_t first) {
    Totals totals;
    for (std::size_t i = first; i < frames.size(); ++i) {
        totals.bytes += static_cast<double>(frames[i].bytes);
        totals.cells += frames[i].changed_cells;
        ++totals.frames;
    }
    return totals;
}

// One animation: from the first present (the pause begins) to the present of its last
// step, against the ideal: `ticks` whole ticks from the tick the pause began in.
struct Animation {
    double measured_ticks = 0;
    double ideal_ticks = 0;
    double latest_frame_ms = 0;  // after the tick boundary the frame waited for
    std::vector<double> frame_delays_ms;
};

Animation time_animation(const std::vector<Frame>& frames, int ticks, int first_pause_ticks) {
    if (frames.size() < 2 || !frames[1].woke_at_boundary_ns) throw std::runtime_error("an animation without its pauses");
    Animation animation;
    const std::int64_t start = frames.front().start_ns;
    // The first sleep ends at the boundary `first_pause_ticks` after the tick the pause
    // began in.
    const std::int64_t first_tick = tick_of(*frames[1].woke_at_boundary_ns) - first_pause_ticks;
    const std::int64_t ideal_end = start_of_tick(first_tick + ticks);
    animation.measured_ticks = static_cast<double>(frames.back().end_ns - start) / ns_per_tick;
    animation.ideal_ticks = static_cast<double>(ideal_end - start) / ns_per_tick;
    for (const Frame& frame : frames) {
        if (!frame.woke_at_boundary_ns) continue;
        const double delay = static_cast<double>(frame.end_ns - *frame.woke_at_boundary_ns) / 1e6;
        animation.frame_delays_ms.push_back(delay);
        animation.latest_frame_ms = std::max(animation.latest_frame_ms, delay);
    }
    return animation;
}

void report_output_and_timing(const std::string& directory, int runs) {
    const OutputRun run = run_output_child(directory + "/bench_terminal_child", directory, runs);

    std::vector<double> computer_bytes, player_bytes, computer_cells, player_cells, cell_costs;
    std::vector<double> computer_beyond, player_beyond, computer_measured, player_measured, latest, delays;
    double worst = 0;
    for (int r = 0; r < runs; ++r) {
        const auto player = run.phase("player-slide", r);
        const auto computer = run.phase("computer-move", r);
        if (static_cast<int>(player.size()) != player_slide_steps + 1 ||
            static_cast<int>(computer.size()) != computer_slide_steps + 2) {
            throw std::runtime_error("the slides showed " + std::to_string(player.size()) + " and " +
                                     std::to_string(computer.size()) + " frames");
        }
        // The computer's first frame is the one its 0.4 s pause shows (the player's
        // marker erased); the slide's frames follow it.
        const Totals p = add_up(player, 0);
        const Totals c = add_up(computer, 1);
        player_bytes.push_back(p.bytes / player_slide_steps);
        computer_bytes.push_back(c.bytes / computer_slide_steps);
        player_cells.push_back(p.cells / player_slide_steps);
        computer_cells.push_back(c.cells / computer_slide_steps);
        cell_costs.push_back((p.bytes + c.bytes) / (p.cells + c.cells));

        const Animation pa = time_animation(player, player_slide_steps, 1);
        const Animation ca = time_animation(computer, computer_pause_ticks + computer_slide_steps, computer_pause_ticks);
        player_beyond.push_back(pa.measured_ticks - pa.ideal_ticks);
        computer_beyond.push_back(ca.measured_ticks - ca.ideal_ticks);
        player_measured.push_back(pa.measured_ticks);
        computer_measured.push_back(ca.measured_ticks);
        latest.push_back(std::max(pa.latest_frame_ms, ca.latest_frame_ms));
        worst = std::max(worst, latest.back());
        delays.insert(delays.end(), pa.frame_delays_ms.begin(), pa.frame_delays_ms.end());
        delays.insert(delays.end(), ca.frame_delays_ms.begin(), ca.frame_delays_ms.end());
    }

    const auto repaint = run.phase("repaint", -1);
    if (repaint.size() != 1 || repaint[0].changed_cells != full_screen_cells) {
        throw std::runtime_error("the full repaint did not change every cell");
    }
    const double repaint_bytes = static_cast<double>(repaint[0].bytes);

    print_reference("Terminal output: full repaint of the 80x25 screen",
                    fixed(repaint_bytes, 0) + " B (" + fixed(repaint_bytes / full_screen_cells, 2) + " B/cell)");
    const auto per_frame = [&](double bytes, double cells) {
        return fixed(bytes, 1) + " B for " + fixed(cells, 1) + " changed cells (" + fixed(bytes / cells, 2) + " B/cell)";
    };
    print_reference("Terminal output: computer's slide, per frame (37 frames)",
                    per_frame(median(computer_bytes), median(computer_cells)),
                    fixed(median(computer_bytes) / repaint_bytes, 4) + " of a full repaint");
    print_reference("Terminal output: player's slide, per frame (35 frames)",
                    per_frame(median(player_bytes), median(player_cells)),
                    fixed(median(player_bytes) / repaint_bytes, 4) + " of a full repaint");
    print_figure("Terminal output: bytes per changed cell, both slides", Goal{GoalKind::at_most, 8, "<= 8 B/cell"},
                 median(cell_costs), fixed(median(cell_costs), 2) + " B/cell");
    if (!run.match_complete) throw std::runtime_error("the example match did not reach the replay menu");
    const double match_bytes = static_cast<double>(run.match_bytes);
    print_reference("Terminal output: the example match, setup to replay menu",
                    fixed(match_bytes, 0) + " B in " + std::to_string(run.match_frames) + " frames, " +
                        fixed(match_bytes / static_cast<double>(run.match_changed_cells), 2) + " B/changed cell",
                    fixed(match_bytes / repaint_bytes, 1) + " full repaints");

    const Goal one_tick{GoalKind::at_most, 1, "within 1 tick"};
    print_figure("Animation: computer's move (0.4 s + 37 x 0.06 s), ticks beyond the ideal", one_tick,
                 std::abs(median(computer_beyond)),
                 fixed(median(computer_measured), 2) + " ticks, " + fixed(median(computer_beyond), 3) + " beyond");
    print_figure("Animation: player's slide (35 x 0.06 s), ticks beyond the ideal", one_tick,
                 std::abs(median(player_beyond)),
                 fixed(median(player_measured), 2) + " ticks, " + fixed(median(player_beyond), 3) + " beyond");
    print_figure("Animation: latest frame after its tick boundary", Goal{GoalKind::at_most, 5, "<= 5 ms"},
                 median(latest), fixed(median(latest), 3) + " ms");
    print_reference("Animation: frame after its tick boundary, median and worst of all runs",
                    fixed(median(delays), 3) + " ms, worst " + fixed(worst, 3) + " ms");
}

void report_start_up(const std::string& directory, int runs) {
    std::vector<double> times, memory;
    for (int r = 0; r < runs; ++r) {
        const StartUp once = start_game_once(directory + "/morvelis", directory);
        times.push_back(once.milliseconds_to_title);
        memory.push_back(once.peak_resident_mib);
    }
    print_figure("Start-up: exec to the title screen on the terminal", Goal{GoalKind::at_most, 20, "< 20 ms"},
                 median(times), fixed(median(times), 2) + " ms");
    print_figure("Start-up: peak resident memory", Goal{GoalKind::at_most, 8, "< 8 MiB"}, median(memory),
                 fixed(median(memory), 2) + " MiB");
}

}  // namespace
}  // namespace morvelis::bench

int main(int argc, char** argv) {
    using namespace morvelis::bench;
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
        return 2;
    }
    try {
        const std::string directory = own_directory();
        report_output_and_timing(directory, runs);
        report_start_up(directory, std::max(runs, 5));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_terminal: %s\n", error.what());
        return 1;
    }
    return 0;
}
