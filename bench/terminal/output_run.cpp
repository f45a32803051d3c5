// SPDX-License-Identifier: MIT
#include "terminal/output_run.hpp"

#include <csignal>
#include <stdexcept>

#include "terminal/mark_reader.hpp"
#include "terminal/process_counters.hpp"
#include "terminal/pty_process.hpp"

namespace morvelis::bench {

namespace {

using namespace std::chrono_literals;

// The example match, typed one key per wait as a player types: the setup ("k", strength
// 3, the typed start 3, 4, 5), the player first, then the moves 5 -> 1, 3 -> 2, 2 -> 1
// and 1 -> 0 against the computer's answers, and a key at the end screen.
constexpr std::string_view example_match_keys = "233\r23\r4\r5\r15\r1\r3\r2\r2\r1\r1\r ";
// Beginnings of row 21 as a W mark carries it. They are compared as prefixes, so what follows on
// the row, such as a typed digit, does not matter.
constexpr std::string_view replay_menu = "An uElete n'arxIsome";
constexpr std::string_view move_question = "DVste ton ariumO poy uElete";
constexpr std::string_view replacement_question = "DVste ton ariumO, o opoIos";

// After the Enter that names a number the player's slide sleeps 35 times; after the
// Enter of its new value the computer's answer sleeps once for 0.4 s (7 ticks) and 37
// times for its slide.
constexpr int player_slide_sleeps = 35;
// 38 in all: the pause is a single sleep, however many ticks it lasts.
constexpr int computer_answer_sleeps = 1 + 37;

// One deadline for the whole run, shared by all its reads.
constexpr auto longest_run = 300s;

// Turns the marks into results and plays the match at the same time: a W mark makes it type the
// next key, an S mark counts a sleep, a P mark closes a frame, and an H mark has the counters read
// before the program is let go.
class OutputReader {
public:
    OutputReader(PtyProcess& child, OutputRun& result) : child_(child), result_(result) {}

    void on_mark(const Mark& mark, std::int64_t arrival_ns) {
        bytes_since_frame_ += mark.output_bytes;
        // Booked before the kind is looked at, so the output ahead of a phase mark still belongs
        // to the phase that is ending.
        result_.phase_bytes[phase_] += mark.output_bytes;
        if (mark.kind == "phase") {
            phase_ = mark.fields.at(0);
            // The count starts at -1, so the first player-slide opens run 0 and whatever comes
            // before it carries -1.
            if (phase_ == "player-slide") ++run_;
            after_sleep_ = false;
        } else if (mark.kind == "H") {
            on_hold();
        } else if (mark.kind == "S") {
            after_sleep_ = true;
            if (phase_ == "match") on_match_sleep(mark.number(0));
        } else if (mark.kind == "W") {
            after_sleep_ = false;
            on_wait(mark.fields.empty() ? std::string() : mark.fields[0]);
        } else if (mark.kind == "P") {
            // The bytes include output that came ahead of S or W marks since the last frame: 10
            // before a sleep and 90 after it make a frame of 100.
            Frame frame{phase_,     run_,        bytes_since_frame_, static_cast<int>(mark.number(0)),
                        arrival_ns, after_sleep_};
            bytes_since_frame_ = 0;
            if (phase_ == "match" && !result_.match_complete) {
                result_.match_bytes += frame.bytes;
                ++result_.match_frames;
                result_.match_changed_cells += frame.changed_cells;
                if (after_sleep_) on_match_paced_frame(arrival_ns);
            }
            // Only the first present after a sleep is paced; a second one without another sleep in
            // between is not.
            after_sleep_ = false;
            result_.frames.push_back(std::move(frame));
        }
    }

    bool finished() const { return result_.match_complete; }

private:
    void on_hold() {
        // The H mark can arrive before the program has reached its read, and the counters would
        // then still be moving.
        if (!child_.wait_until_asleep(Clock::now() + 5s))
            throw std::runtime_error("the benchmark program did not rest");
        const auto switches = context_switches(child_.pid());
        if (!switches) throw std::runtime_error("no context switches of the benchmark program in /proc");
        result_.holds.push_back(Hold{phase_, run_, *switches});
        // Ends the hold. It must come after the counters are read; which byte is typed makes no
        // difference to the program.
        child_.type("h");
    }

    void on_match_sleep(std::int64_t deadline_ns) {
        if (!move_ || deadline_ns == last_deadline_) return;  // none expected, or a sleep resumed
        // Which frame is the last of a slide is told by the count of the game's sleeps;
        // when the frames arrive is told by the reader's clock alone.
        last_deadline_ = deadline_ns;
        ++move_sleeps_;
    }

    void on_match_paced_frame(std::int64_t arrival_ns) {
        result_.paced_frames_ns.push_back(arrival_ns);
        if (!move_) return;
        // The S mark is written before the sleep and the P mark after it, so when the count stands
        // at 35 this frame is the one that followed the 35th sleep.
        if (move_kind_ == MoveKind::names_number && move_sleeps_ == player_slide_sleeps) {
            result_.player_slides.push_back(SlideTiming{move_->enter_ns, arrival_ns});
        }
        if (move_kind_ == MoveKind::new_value && move_sleeps_ == computer_answer_sleeps) {
            result_.computer_answers.push_back(SlideTiming{move_->enter_ns, arrival_ns});
        }
    }

    void on_wait(const std::string& row_21) {
        if (phase_ != "match")
            throw std::runtime_error("the benchmark program waits for a key in phase " + phase_);
        // A wait for a key ends the animation, so later sleeps are not added to its count.
        move_.reset();
        if (result_.match_complete) return;
        if (next_key_ < example_match_keys.size()) {
            if (row_21.starts_with(replay_menu)) throw std::runtime_error("the example match ended early");
            // One key for each wait: the next is typed only after the program has asked again,
            // which ties it to the row 21 it was meant for.
            const char key = example_match_keys[next_key_++];

            child_.type(std::string(1, key));
            const bool names_number = row_21.starts_with(move_question);
            // Only an Enter given at one of the two questions of a move starts an animation.
            // Digits, and the Enters of the setup, leave move_ empty.
            if (key == '\r' && (names_number || row_21.starts_with(replacement_question))) {
                move_ = SlideTiming{monotonic_ns(), 0};
                move_kind_ = names_number ? MoveKind::names_number : MoveKind::new_value;
                move_sleeps_ = 0;
            }
            return;
        }
        // All keys are used up, so this wait has to be the replay menu; anything else means the
        // match took another course.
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
    bool after_sleep_ = false;
    std::size_t next_key_ = 0;
    enum class MoveKind { names_number, new_value };
    std::optional<SlideTiming> move_;  // since the last Enter of a move
    MoveKind move_kind_ = MoveKind::names_number;
    int move_sleeps_ = 0;
    // No sleep counted yet; the deadlines in the marks are times since the clock's origin.
    std::int64_t last_deadline_ = -1;
};

}  // namespace

std::vector<Frame> OutputRun::phase(const std::string& name, int run) const {
    std::vector<Frame> found;
    for (const Frame& frame : frames) {
        if (frame.phase == name && frame.run == run) found.push_back(frame);
    }
    return found;
}

ContextSwitches OutputRun::switches_between(const std::string& from, const std::string& to, int run) const {
    std::optional<ContextSwitches> start, end;
    for (const Hold& hold : holds) {
        // Holds before the first player-slide have run -1 and are passed over for repetitions from
        // 0. If a phase is held twice in one run, the later hold counts.
        if (hold.run != run) continue;
        if (hold.phase == from) start = hold.switches;
        if (hold.phase == to) end = hold.switches;
    }
    if (!start || !end) throw std::runtime_error("no holds at " + from + " and " + to);
    return ContextSwitches{end->voluntary - start->voluntary, end->involuntary - start->involuntary};
}

OutputRun run_output_child(const std::string& child_program, const std::string& directory, int runs,
                           const std::string& term) {
    OutputRun result;
    result.term = term;
    PtyProcess child(child_program, {"output", std::to_string(runs)}, directory, false, term);
    OutputReader reader(child, result);
    // Captured by reference: feed calls on_mark before it returns, so the loop must set the time
    // first. Marks that come in one read share one arrival time.
    std::int64_t arrival_ns = 0;
    MarkReader marks([&](const Mark& mark) { reader.on_mark(mark, arrival_ns); });
    const auto deadline = Clock::now() + longest_run;
    while (!reader.finished()) {
        const auto bytes = child.read(deadline);
        arrival_ns = monotonic_ns();
        if (!bytes) throw std::runtime_error("the benchmark program ended before the example match was over");
        if (bytes->empty()) throw std::runtime_error("the benchmark program took too long");
        marks.feed(*bytes);
    }
    // The program is now at a wait that gets no further key, so it is ended by a signal.
    child.signal(SIGTERM);
    int status = 0;
    child.wait_for_end(status, Clock::now() + 5s);
    return result;
}

}  // namespace morvelis::bench
