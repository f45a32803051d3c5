// The run of `bench_terminal_child output` on a pseudo-terminal: every frame the
// terminal platform wrote, with its bytes, the cells it changed and its times, grouped
// by the phases of the run; the reader types the example match when the match flow
// waits for keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvelis::bench {

struct Frame {
    std::string phase;
    int run = 0;  // which repetition of the slides, from 0
    std::size_t bytes = 0;
    int changed_cells = 0;
    std::int64_t start_ns = 0;  // present began
    std::int64_t end_ns = 0;    // present returned: the frame is on the terminal
    std::optional<std::int64_t> woke_at_boundary_ns;  // the tick boundary of the sleep just before
};

struct OutputRun {
    std::vector<Frame> frames;
    bool match_complete = false;  // the example match reached the replay menu
    std::size_t match_bytes = 0;
    int match_frames = 0;
    long match_changed_cells = 0;

    std::vector<Frame> phase(const std::string& name, int run) const;
};

OutputRun run_output_child(const std::string& child_program, const std::string& directory, int runs);

}  // namespace morvelis::bench
