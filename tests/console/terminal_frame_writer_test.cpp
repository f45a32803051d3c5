// SPDX-License-Identifier: MIT
// The frame writer with the real descriptions of the terminals players use: a whole
// match of the example, frame by frame, through a small terminal that interprets what
// the writer sends. Every frame must leave the terminal showing the model, in the
// model's colours, and every step of an animation must fit what a 9600-baud line
// carries in a tick.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "console/terminal/cp737.hpp"
#include "console/terminal/curses_wide.hpp"
#include "console/terminal/frame_writer.hpp"
#include "console/terminal/terminal_capabilities.hpp"
#include "console/tick_clock.hpp"
#include "fake_terminals.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"
#include "match/match_flow.hpp"
#include "support/run.hpp"

#include <term.h>

namespace morvelis::terminal {
namespace {

// An 80x25 terminal that understands the sequences these descriptions use: cursor
// addressing, relative moves, clearing, SGR, the character-set switches, UTF-8 text
// with a late wrap. Anything else fails the test.
class TinyTerminal {
public:
    explicit TinyTerminal(bool erases_with_background) : bce_(erases_with_background) { clear(); }

    void feed(const std::string& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1b) {
                i = escape(bytes, i);
            } else if (c == '\b') {
                wrap_pending_ = false;
                if (column_ > 0) --column_;
                ++i;
            } else if (c == 0x0e || c == 0x0f) {
                ++i;  // shift out and in: the character set
            } else if (c < 0x20) {
                ADD_FAILURE() << "control byte " << int(c);
                ++i;
            } else {
                const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                put(bytes.substr(i, length));
                i += length;
            }
        }
    }

    // What a cell shows: its text and its pen, as the model's cell would have it.
    struct Shown {
        std::string text;
        Pen pen;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    const Shown& at(int row, int column) const { return cells_[static_cast<std::size_t>(row * 80 + column)]; }

private:
    void clear() {
        Pen blank;
        if (bce_) blank.background = pen_.background;
        cells_.fill(Shown{" ", blank});
    }

    void put(const std::string& glyph) {
        if (wrap_pending_) {
            wrap_pending_ = false;
            column_ = 0;
            if (row_ < 24) ++row_;
        }
        cells_[static_cast<std::size_t>(row_ * 80 + column_)] = Shown{glyph, pen_};
        if (column_ == 79) {
            wrap_pending_ = true;
        } else {
            ++column_;
        }
    }

    std::size_t escape(const std::string& bytes, std::size_t i) {
        if (i + 1 >= bytes.size()) {
            ADD_FAILURE() << "a lone ESC";
            return bytes.size();
        }
        if (bytes[i + 1] == '(') return i + 3;  // designate G0
        if (bytes[i + 1] != '[') {
            ADD_FAILURE() << "ESC " << bytes[i + 1];
            return i + 2;
        }
        std::size_t end = i + 2;
        while (end < bytes.size() &&
               ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' || bytes[end] == '?'))
            ++end;
        const std::string text = bytes.substr(i + 2, end - i - 2);
        std::vector<int> params;
        if (!text.empty() && text[0] != '?') {
            std::size_t start = 0;
            for (;;) {
                const std::size_t semicolon = text.find(';', start);
                const std::string one = text.substr(
                    start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
                params.push_back(one.empty() ? 0 : std::stoi(one));
                if (semicolon == std::string::npos) break;
                start = semicolon + 1;
            }
        }
        const auto param = [&params](std::size_t k, int otherwise) {
            return k < params.size() && params[k] != 0 ? params[k] : otherwise;
        };
        const char final = bytes[end];
        wrap_pending_ = final == 'm' && wrap_pending_;
        switch (final) {
            case 'H':
                row_ = param(0, 1) - 1;
                column_ = param(1, 1) - 1;
                break;
            case 'C': column_ = std::min(79, column_ + param(0, 1)); break;
            case 'D': column_ = std::max(0, column_ - param(0, 1)); break;
            case 'G': column_ = param(0, 1) - 1; break;
            case 'J':
                if (row_ == 0 && column_ == 0) clear();
                else ADD_FAILURE() << "ED away from home";
                break;
            case 'm': sgr(params); break;
            case 'h':
            case 'l': break;  // modes
            default: ADD_FAILURE() << "CSI " << text << final;
        }
        return end + 1;
    }

    void sgr(std::vector<int> params) {
        if (params.empty()) params.push_back(0);
        for (std::size_t k = 0; k < params.size(); ++k) {
            const int p = params[k];
            if (p == 0) pen_ = Pen{};
            else if (p == 1) pen_.bold = true;
            else if (p == 5) pen_.blink = true;
            else if (p == 7) pen_.reverse = true;
            else if (p >= 30 && p <= 37) pen_.foreground = static_cast<short>(p - 30);
            else if (p >= 40 && p <= 47) pen_.background = static_cast<short>(p - 40);
            else if (p >= 90 && p <= 97) pen_.foreground = static_cast<short>(p - 90 + 8);
            else if (p >= 100 && p <= 107) pen_.background = static_cast<short>(p - 100 + 8);
            else if ((p == 38 || p == 48) && k + 2 < params.size() && params[k + 1] == 5) {
                (p == 38 ? pen_.foreground : pen_.background) = static_cast<short>(params[k + 2]);
                k += 2;
            } else ADD_FAILURE() << "SGR " << p;
        }
    }

    bool bce_;
    std::array<Shown, 80 * 25> cells_;
    Pen pen_;
    int row_ = 0;
    int column_ = 0;
    bool wrap_pending_ = false;
};

// The example match (variant "k", strength 3, the typed start 3, 4, 5, the player
// first, four moves), every frame it presents with the virtual time of its present.
struct ShownFrame {
    Screen screen;
    MonoTime time;
};
std::vector<ShownFrame> example_match_frames() {
    testing::HeadlessConsole headless;
    // One key at a time, long after the one before, as a player types at the questions.
    const std::string keys = "233\r23\r4\r5\r15\r1\r3\r2\r2\r1\r1\r ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        headless.platform.at(30.0 * static_cast<double>(i + 1));
        headless.platform.type(keys.substr(i, 1));
    }
    std::vector<ShownFrame> frames;
    headless.platform.on_present([&frames](const Screen& screen, MonoTime time) {
        frames.push_back({screen, time});
    });
    GameState state;
    Context context{headless.console, state};
    headless.console.seed_random(1);
    headless.run([&context] { play_matches(context); });
    return frames;
}

void expect_terminal_shows(const TinyTerminal& terminal, const Screen& screen, ColourDepth depth,
                           std::size_t frame) {
    int wrong = 0;
    for (int row = 0; row < screen_rows && wrong < 3; ++row) {
        for (int column = 0; column < screen_columns && wrong < 3; ++column) {
            const Cell& cell = screen.cell(row + 1, column + 1);
            std::string glyph;
            append_utf8(glyph, cp737_glyph(cell.ch));
            const TinyTerminal::Shown& shown = terminal.at(row, column);
            Pen pen = pen_for(cell.attribute, depth);
            // A blank shows only its background: its foreground and bold do not matter.
            const bool blank = glyph == " " && shown.text == " ";
            Pen seen = shown.pen;
            if (blank) {
                pen.foreground = seen.foreground;
                pen.bold = seen.bold;
            }
            if (shown.text != glyph || !(seen == pen)) {
                ++wrong;
                ADD_FAILURE() << "frame " << frame << ", row " << row + 1 << " column " << column + 1
                              << ": shows \"" << shown.text << "\" fg " << seen.foreground << " bg "
                              << seen.background << " blink " << seen.blink << ", the model \"" << glyph
                              << "\" fg " << pen.foreground << " bg " << pen.background << " blink "
                              << pen.blink;
            }
        }
    }
}

class FrameWriterOnTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameWriterOnTerminal, EveryFrameShowsTheModelAndEveryAnimationStepFitsA9600BaudTick) {
    int error = 0;
    ASSERT_EQ(setupterm(GetParam(), fileno(stdout), &error), OK) << GetParam();
    const ColourDepth depth = choose_colour_depth(true, tigetnum("colors"), tigetnum("pairs"));
    const TerminalCapabilities caps = read_capabilities(depth);
    del_curterm(cur_term);

    FrameWriter writer(caps, true);
    TinyTerminal terminal(caps.erases_with_background);
    const std::vector<ShownFrame> frames = example_match_frames();
    ASSERT_FALSE(frames.empty());
    std::string last_row_21;
    for (int column = 1; column <= screen_columns; ++column) {
        last_row_21 += static_cast<char>(frames.back().screen.cell(21, column).ch);
    }
    ASSERT_TRUE(last_row_21.starts_with("An uElete n'arxIsome"))
        << "the match did not reach the replay menu: " << last_row_21;
    int steps = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string bytes = writer.frame(frames[i].screen, screen_rows, screen_rows, screen_columns);
        terminal.feed(bytes);
        expect_terminal_shows(terminal, frames[i].screen, depth, i);
        // A frame one tick after the one before and the one after: a step of a slide
        // (the last step shares its frame with what the game writes next).
        const auto one_tick_apart = [&frames](std::size_t a) {
            return tick_at(frames[a + 1].time) == tick_at(frames[a].time) + 1;
        };
        if (i > 0 && i + 1 < frames.size() && one_tick_apart(i - 1) && one_tick_apart(i)) {
            ++steps;
            EXPECT_LE(bytes.size(), 53u) << "frame " << i;
        }
    }
    EXPECT_GE(steps, 4 * 34 + 3 * 36);
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameWriterOnTerminal,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color", "linux",
                                           "xterm", "vt100"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace morvelis::terminal
