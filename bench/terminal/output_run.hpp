// SPDX-License-Identifier: MIT
// The run of `bench_terminal_child output` on a pseudo-terminal: every frame the
// terminal platform wrote, with its bytes, the cells it changed and the time it
// arrived on the reader's clock, grouped by the phases of the run; the context
// switches of the program at each hold; and, in the match flow the reader types, the
// arrival of the slides' frames after the Enter that started them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "terminal/process_counters.hpp"

namespace morvelis::bench {

struct Frame {
    std::string phase;
    int run = 0;  // which repetition of the slides, from 0
    std::size_t bytes = 0;
    int changed_cells = 0;
    std::int64_t arrival_ns = 0;  // CLOCK_MONOTONIC of the reader when the frame was read
    bool after_sleep = false;     // the first frame after a pause
};

// A hold of the program at the start of a phase, with its context switches then.
struct Hold {
    std::string phase;
    int run = 0;
    ContextSwitches switches;
};

// An animation of the match flow on the reader's clock: from the Enter that started it
// (naming a number starts the player's slide, its new value the computer's answer) to
// the arrival of its last frame.
struct SlideTiming {
    std::int64_t enter_ns = 0;
    std::int64_t last_frame_ns = 0;
};

struct OutputRun {
    std::string term;
    std::vector<Frame> frames;
    std::vector<Hold> holds;
    std::map<std::string, std::size_t> phase_bytes;  // all output of each phase, every run
    bool match_complete = false;                     // the example match reached the replay menu
    std::size_t match_bytes = 0;
    int match_frames = 0;
    long match_changed_cells = 0;
    std::vector<SlideTiming> player_slides;  // from the match flow
    std::vector<SlideTiming> computer_answers;
    std::vector<std::int64_t> paced_frames_ns;  // arrivals of the match's frames after a pause

    std::vector<Frame> phase(const std::string& name, int run) const;
    // Context switches from the hold at `from` to the hold at `to` in repetition `run`.
    ContextSwitches switches_between(const std::string& from, const std::string& to, int run) const;
};

OutputRun run_output_child(const std::string& child_program, const std::string& directory, int runs,
                           const std::string& term);

}  // namespace morvelis::bench
