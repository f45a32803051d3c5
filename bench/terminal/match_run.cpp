// SPDX-License-Identifier: MIT
#include "terminal/match_run.hpp"

#include <algorithm>
#include <csignal>
#include <functional>
#include <stdexcept>

#include "terminal/pty_process.hpp"
#include "terminal/screen_emulator.hpp"

namespace morvelis::bench {

namespace {

using namespace std::chrono_literals;

// Bytes that arrive within this of the ones before belong to the same frame: a frame is
// one write of the game, and the frames of an animation are a tick (55 ms) apart.
constexpr std::int64_t same_frame_ns = 3'000'000;
// The game rests when it sleeps and has written nothing for so long.
constexpr auto rest_quiet = 40ms;
// Limit for a single wait_for, not for the whole match; past it the run fails with a dump of the
// screen.
constexpr auto longest_wait = 20s;

const std::string move_question = "DVste ton ariumO poy uElete na antikatastHsete ?";
const std::string analysis_offer = "An uElete    anAlysh   dVste A";

class Match {
public:
    Match(PtyProcess& game, const LeastBytes& least, MatchRun& result)
        : game_(game), least_(least), result_(result), screen_(25, 80), before_(25, 80) {}

    // Reads until the screen satisfies `ready` and the game rests.
    void wait_for(const std::string& what, const std::function<bool(const ScreenEmulator&)>& ready) {
        const auto deadline = Clock::now() + longest_wait;
        for (;;) {
            const auto bytes = game_.read(Clock::now() + 5ms);
            if (!bytes) throw std::runtime_error(result_.term + ": the game ended waiting for " + what);
            if (!bytes->empty()) {
                take(*bytes);
                last_output_ = Clock::now();
            } else if (ready(screen_) && Clock::now() - last_output_ >= rest_quiet && game_.state() == 'S') {
                close_frame();
                return;
            }
            if (Clock::now() > deadline)
                throw std::runtime_error(result_.term + ": no " + what + "\n" + dump());
        }
    }
    // Reads until the screen satisfies `shown`, whether the game rests or not.
    void read_until(const std::string& what, const std::function<bool(const ScreenEmulator&)>& shown) {
        const auto deadline = Clock::now() + longest_wait;
        while (!shown(screen_)) {
            const auto bytes = game_.read(Clock::now() + 5ms);
            if (!bytes) throw std::runtime_error(result_.term + ": the game ended waiting for " + what);
            if (!bytes->empty()) {
                take(*bytes);
                last_output_ = Clock::now();
            }
            if (Clock::now() > deadline)
                throw std::runtime_error(result_.term + ": no " + what + "\n" + dump());
        }
    }
    // Reads what comes for `how_long`.
    void read_for(Clock::duration how_long) {
        const auto end = Clock::now() + how_long;
        while (Clock::now() < end) {
            const auto bytes = game_.read(std::min(end, Clock::now() + 5ms));
            if (!bytes) throw std::runtime_error(result_.term + ": the game ended");
            if (!bytes->empty()) {
                take(*bytes);
                last_output_ = Clock::now();
            }
        }
    }
    bool shows(const std::string& text) const { return screen_.shows(text); }

    void wait_for_row(int row, const std::string& text) {
        wait_for("\"" + text + "\" on row " + std::to_string(row),
                 [row, text](const ScreenEmulator& s) { return s.row_text(row - 1) == text; });
    }
    void wait_for_text(const std::string& text) {
        wait_for("\"" + text + "\"", [text](const ScreenEmulator& s) { return s.shows(text); });
    }

    void type(const std::string& keys) { game_.type(keys); }

    // The key that starts an animation, and the animation up to the next rest, which
    // `rest` awaits.
    void animate(SlideKind kind, const std::function<void()>& rest, bool ends_at_question) {
        Slide slide;
        slide.kind = kind;
        // The caller must have waited for a rest first: both counts are taken with the game
        // asleep, so their difference covers this animation alone.
        const auto before = context_switches(game_.pid());
        // Points into the local slide, so it has to be cleared before the slide is moved into the
        // result.
        frames_ = &slide.frames;
        // Taken before the key is typed, so that no frame of the animation can arrive earlier than
        // its Enter.
        slide.enter_ns = monotonic_ns();
        type("\r");
        rest();
        frames_ = nullptr;
        const auto after = context_switches(game_.pid());
        if (!before || !after) throw std::runtime_error("no context switches of the game in /proc");
        slide.switches = ContextSwitches{after->voluntary - before->voluntary,
                                         after->involuntary - before->involuntary};
        slide.ends_at_question = ends_at_question;
        result_.slides.push_back(std::move(slide));
    }

    // Ctrl+Z at a rest, then `fg` once the game has stopped.
    void stop_and_resume(const std::function<void()>& rest) {
        counting_ = &result_.stop_bytes;
        type("\x1a");
        if (!game_.wait_until_stopped(Clock::now() + 5s))
            throw std::runtime_error(result_.term + ": Ctrl+Z did not stop the game");
        // What it wrote on the way out.
        while (const auto bytes = game_.read(Clock::now() + 50ms)) {
            // Nothing came for 50 ms, so the way out is drained. Bytes left unread here would be
            // counted as resume bytes below.
            if (bytes->empty()) break;
            take(*bytes);
        }
        counting_ = &result_.resume_bytes;
        game_.resume();
        rest();
        counting_ = nullptr;
    }

    void count_match(bool on) { counting_match_ = on; }

private:
    void take(const std::string& bytes) {
        const std::int64_t now = monotonic_ns();
        if (open_ && now - last_byte_ns_ > same_frame_ns) close_frame();
        if (!open_) {
            before_ = screen_;
            frame_ = Frame{};
            frame_.arrival_ns = now;
            open_ = true;
        }
        frame_.bytes += bytes.size();
        frame_.since_idle = game_.bytes_since_idle();
        last_byte_ns_ = now;
        if (counting_ != nullptr) *counting_ += bytes.size();
        screen_.feed(bytes);
    }

    void close_frame() {
        if (!open_) return;
        open_ = false;
        for (int row = 0; row < screen_.rows(); ++row) {
            for (int column = 0; column < screen_.columns(); ++column) {
                if (!before_.cell(row, column).looks_like(screen_.cell(row, column))) ++frame_.changed_cells;
            }
        }
        if (counting_match_) {
            result_.match_bytes += frame_.bytes;
            result_.match_changed_cells += frame_.changed_cells;
            if (frame_.changed_cells > 0) ++result_.match_frames;
        }
        if (frames_ == nullptr) return;
        // What changes no cell (curses showing the cursor for the question, a moment
        // after the frame) belongs to the frame before it.
        if (frame_.changed_cells == 0 && !frames_->empty()) {
            frames_->back().bytes += frame_.bytes;
            return;
        }
        // A slow line's bytes come one or two at a time, no frame of the game's whole.
        if (result_.line_speed == 0) frame_.least = least_.of(before_, screen_);
        frames_->push_back(frame_);
    }

    std::string dump() const {
        std::string text;
        for (int row = 0; row < screen_.rows(); ++row) text += screen_.row_text(row) + "\n";
        return text;
    }

    PtyProcess& game_;
    const LeastBytes& least_;
    MatchRun& result_;
    ScreenEmulator screen_, before_;
    bool open_ = false;
    Frame frame_;
    std::int64_t last_byte_ns_ = 0;
    Clock::time_point last_output_ = Clock::now();
    // Null outside animate; close_frame then keeps no single frames.
    std::vector<Frame>* frames_ = nullptr;
    // The byte total that take adds to, or null when neither a stop nor a resume is being
    // measured.
    std::size_t* counting_ = nullptr;
    bool counting_match_ = false;
};

}  // namespace

MatchRun run_example_match(const std::string& game_program, const std::string& directory,
                           const std::string& term, const LeastBytes& least, long line_speed) {
    MatchRun result;
    result.term = term;
    result.line_speed = line_speed;
    PtyProcess game(game_program, {}, directory, term, line_speed);
    Match match(game, least, result);

    match.wait_for_text("Gia eIsodo sto paixnIdi patHste Allo koympI.");
    match.type("x");
    match.wait_for_text("anAlyshs opoiasdHpote uEshs ?");
    match.count_match(true);
    match.type("\r");
    match.wait_for_row(23, "NA KERDiZEI, PAThSTE 2");
    match.type("2");
    match.wait_for_row(23, "Gia ychlH,         patHste 3");
    match.type("3");
    const auto answer = [&match](int row, const std::string& question, const std::string& value) {
        match.wait_for_row(row, question);
        match.type(value);
        match.wait_for_row(row, question + " " + value);
        match.type("\r");
    };
    answer(22, "ApO 2 mExri 18?", "3");
    match.wait_for_row(22, std::string(47, ' ') + "AlliVs patHste 2");
    match.type("2");
    for (const char* value : {"3", "4", "5"}) {
        const int slot = value[0] - '2';
        answer(22, "AriumOs " + std::to_string(slot) + " ( ApO 0 mExri 99 ) ?", value);
    }
    match.wait_for_row(21, "Gia na paIjei prVtos o paIkths patHste 1");
    match.type("1");

    // The analysis, then Ctrl+Z and fg on the screen that shows it.
    match.wait_for("the move question with the analysis offered", [](const ScreenEmulator& s) {
        return s.row_text(20) == move_question && s.row_text(21) == analysis_offer;
    });
    match.type("a");
    match.wait_for_row(21, move_question + " a");
    match.type("\r");
    const auto move_question_after_analysis = [&match] {
        match.wait_for("the move question after the analysis", [](const ScreenEmulator& s) {
            return s.row_text(20) == move_question && !s.shows(analysis_offer);
        });
    };
    move_question_after_analysis();
    match.stop_and_resume(move_question_after_analysis);

    // The moves: the number named, then its new value (the last one leaves a 1, whose
    // only replacement ends the match).
    const std::pair<const char*, const char*> moves[] = {{"5", "1"}, {"3", "2"}, {"2", "1"}};
    for (const auto& [named, value] : moves) {
        match.wait_for_row(21, move_question);
        match.type(named);
        match.wait_for_row(21, move_question + " " + named);
        const std::string replacement = std::string("apO 0 mExri kai ") + std::to_string(named[0] - '1') +
                                        " ?";
        const auto until_the_replacement = [&] { match.wait_for_row(22, replacement); };
        match.animate(SlideKind::player, until_the_replacement, true);
        match.type(value);
        match.wait_for_row(22, replacement + " " + value);
        const auto until_the_next_move = [&] { match.wait_for_row(21, move_question); };
        match.animate(SlideKind::computer, until_the_next_move, true);
    }
    match.wait_for_row(21, move_question);
    match.type("1");
    match.wait_for_row(21, move_question + " 1");
    const std::string closing = "PatHste Ena koympI gia synExish.";
    const auto until_the_closing_prompt = [&] {
        if (line_speed > 0) {
            // The prompt's first words on the screen: the game has written all of it.
            match.read_until("the closing prompt on its way", [&closing](const ScreenEmulator& s) {
                return s.shows("PatHste Ena") && !s.shows(closing);
            });
            match.type("x");
        }
        // The prompt, or the replay menu where that key passed it.
        match.wait_for("the closing prompt", [&closing](const ScreenEmulator& s) {
            return s.shows(closing) || s.shows("An uElete n'arxIsome");
        });
    };
    match.animate(SlideKind::player, until_the_closing_prompt, false);
    if (line_speed > 0) {
        match.read_for(1500ms);
        result.early_key_discarded = match.shows(closing) && !match.shows("An uElete n'arxIsome");
        game.read_at_full_speed();
    }
    if (!match.shows("An uElete n'arxIsome")) match.type(" ");
    match.wait_for_text("An uElete n'arxIsome");
    match.count_match(false);

    game.signal(SIGTERM);
    game.wait_for_end(Clock::now() + 5s);
    return result;
}

}  // namespace morvelis::bench
