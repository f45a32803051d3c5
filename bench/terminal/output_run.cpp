#include "terminal/output_run.hpp"

#include <csignal>
#include <deque>
#include <stdexcept>

#include "terminal/mark_reader.hpp"
#include "terminal/pty_process.hpp"

namespace morvelis::bench {

namespace {

using namespace std::chrono_literals;

// The example match, typed one key per wait as a player types: the setup ("k", strength
// 3, the typed start 3, 4, 5), the player first, then the moves 5 -> 1, 3 -> 2, 2 -> 1
// and 1 -> 0 against the computer's answers, and a key at the end screen.
constexpr std::string_view example_match_keys = "2" "3" "3\r" "2" "3\r" "4\r" "5\r" "1" "5\r" "1\r" "3\r" "2\r" "2\r" "1\r" "1\r" " ";
constexpr std::string_view replay_menu = "An uElete n'arxIsome";

constexpr auto longest_run = 300s;

class OutputReader {
public:
    OutputReader(PtyProcess& child, OutputRun& result) : child_(child), result_(result) {}

    void on_mark(const Mark& mark) {
        bytes_since_frame_ += mark.output_bytes;
        if (mark.kind == "phase") {
            phase_ = mark.fields.at(0);
            if (phase_ == "player-slide") ++run_;
            last_boundary_.reset();
        } else if (mark.kind == "S") {
            last_boundary_ = mark.number(0);
        } else if (mark.kind == "W") {
            last_boundary_.reset();
            on_wait(mark.fields.empty() ? std::string() : mark.fields[0]);
        } else if (mark.kind == "P") {
            Frame frame{phase_, run_, bytes_since_frame_, static_cast<int>(mark.number(0)), mark.number(1),
                        mark.number(2), last_boundary_};
            bytes_since_frame_ = 0;
            last_boundary_.reset();
            if (phase_ == "match" && !result_.match_complete) {
                result_.match_bytes += frame.bytes;
                ++result_.match_frames;
                result_.match_changed_cells += frame.changed_cells;
            }
            result_.frames.push_back(std::move(frame));
        }
    }

    bool finished() const { return result_.match_complete; }

private:
    void on_wait(const std::string& row_21) {
        if (phase_ != "match") throw std::runtime_error("the benchmark program waits for a key in phase " + phase_);
        if (result_.match_complete) return;
        if (next_key_ < example_match_keys.size()) {
            if (row_21.starts_with(replay_menu)) throw std::runtime_error("the example match ended early");
            child_.type(std::string(1, example_match_keys[next_key_++]));
            return;
        }
        if (!row_21.starts_with(replay_menu)) {
            throw std::runtime_error("after the example match the screen shows: " + row_21);
        }
        result_.match_complete = true;
    }

    PtyProcess& child_;
    OutputRun& result_;
    std::string phase_ = "before";
    int run_ = -1;
    std::size_t bytes_since_frame_ = 0;
    std::optional<std::int64_t> last_boundary_;
    std::size_t next_key_ = 0;
};

}  // namespace

std::vector<Frame> OutputRun::phase(const std::string& name, int run) const {
    std::vector<Frame> found;
    for (const Frame& frame : frames) {
        if (frame.phase == name && frame.run == run) found.push_back(frame);
    }
    return found;
}

OutputRun run_output_child(const std::string& child_program, const std::string& directory, int runs) {
    OutputRun result;
    PtyProcess child(child_program, {"output", std::to_string(runs)}, directory);
    OutputReader reader(child, result);
    MarkReader marks([&reader](const Mark& mark) { reader.on_mark(mark); });
    const auto deadline = Clock::now() + longest_run;
    while (!reader.finished()) {
        const auto bytes = child.read(deadline);
        if (!bytes) throw std::runtime_error("the benchmark program ended before the example match was over");
        if (bytes->empty()) throw std::runtime_error("the benchmark program took too long");
        marks.feed(*bytes);
    }
    child.signal(SIGTERM);
    int status = 0;
    child.wait_for_end(status, Clock::now() + 5s);
    return result;
}

}  // namespace morvelis::bench
