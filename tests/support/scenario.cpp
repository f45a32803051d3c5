// SPDX-License-Identifier: MIT
#include "support/scenario.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "console/numbers.hpp"
#include "game/prompt_area.hpp"
#include "match/match_flow.hpp"
#include "support/forwarding_platform.hpp"
#include "support/screen_assertions.hpp"

namespace morvelis::testing {

namespace {

// Plays scripted answers to the game's dialogues and checks the screen between them. The chained
// calls just queue steps; no check runs until run() starts a dialogue, whose waits reach Player
// through the console. A wait that begins a new step goes to on_wait, which runs the step's
// checks, lets the thinking time pass and puts its keys in typed_, where take_key finds them. The
// run ends when the dialogue returns or ScriptExhausted is thrown, and finish_run then fails the
// test if steps are left.
constexpr MonoTime thinking_time = std::chrono::seconds(1);

// Needs a running test, since current_test_info() is null outside one. on_wait compares two
// readings, so earlier results don't matter.
int failures_so_far() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

}  // namespace

std::string printable(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        // Without the cast, a signed char such as 0x8C would be widened as a negative number and
        // print as FFFFFF8C.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r') {
            out += "\\r";
        } else if (byte < 32 || byte >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Hands the console the keys of the scenario's steps, one step each time the program
// has to wait for the player; everything else is the headless platform's.
class Scenario::Player : public ForwardingPlatform {
public:
    Player(Scenario& scenario, HeadlessPlatform& inner) : ForwardingPlatform(inner), scenario_(scenario) {}

    // Scripted keys go first; keys scheduled by types_after come from the headless platform once
    // typed_ is empty.
    std::optional<Key> take_key() override {
        if (!scenario_.typed_.empty()) {
            const Key key = scenario_.typed_.front();
            scenario_.typed_.pop_front();
            key_taken_ = true;
            return key;
        }
        std::optional<Key> key = ForwardingPlatform::take_key();
        // An empty poll must not erase the record of a key taken since the last step, or the next
        // wait would get no step.
        key_taken_ = key_taken_ || key.has_value();
        return key;
    }

    void wait_input(std::optional<MonoTime> deadline) override {
        if (!scenario_.typed_.empty()) {
            return;
        }
        // A wait that follows the last one with no key taken in between is the same
        // wait going on: it gets no new step.
        if ((key_taken_ || scenario_.waits_ == 0) && !scenario_.steps_.empty()) {
            key_taken_ = false;
            scenario_.on_wait();
            // A step without keys falls through to the headless platform's wait, as a wait does
            // when no steps are left.
            if (!scenario_.typed_.empty()) {
                return;
            }
        }
        ForwardingPlatform::wait_input(deadline);
    }

private:
    Scenario& scenario_;
    bool key_taken_ = false;
};

// Members are built in declaration order, and player_, console_ and context_ are each made from
// earlier ones, so the order in the class matters.
Scenario::Scenario()
    : player_(std::make_unique<Player>(*this, headless_)), console_(*player_), context_{console_, state_} {
    // Every scenario draws the same random numbers: 0, 0.0314, 0.861, 0.2026, ...
    console_.seed_random(0);
}

int Scenario::bells() const { return static_cast<int>(headless_.bells().size()); }

// Checks gather in the last step until types() closes it; the next check or types() then starts a
// new one.
Scenario::Step& Scenario::open_step() {
    if (steps_.empty() || steps_.back().closed) {
        steps_.emplace_back();
    }
    return steps_.back();
}

Scenario& Scenario::check(ScenarioCheck check) {
    open_step().checks.push_back(std::move(check));
    return *this;
}

Scenario& Scenario::sees(int row_number, std::string_view text) {
    // The text is copied because the check runs long after the caller's view may have gone.
    return check([row_number, expected = std::string(text)](const Scenario& s) {
        EXPECT_EQ(row(s.screen(), row_number), expected) << "row " << row_number;
    });
}

Scenario& Scenario::sees_at(int row_number, int column, std::string_view text) {
    return check([row_number, column, expected = std::string(text)](const Scenario& s) {
        // text_at stops at the right edge, so an expected text that runs past it fails as a
        // shorter string.
        EXPECT_EQ(text_at(s.screen(), row_number, column, static_cast<int>(expected.size())), expected)
            << "row " << row_number << ", column " << column;
    });
}

Scenario& Scenario::sees_blank(int row_number, int first, int last) {
    return check([row_number, first, last](const Scenario& s) {
        EXPECT_TRUE(blank(s.screen(), row_number, first, last))
            << "row " << row_number << ", columns " << first << "-" << last << " are not blank: \""
            << text_at(s.screen(), row_number, first, last - first + 1) << "\"";
    });
}

// Values stand one per row in columns 40 and 41: {5, 12} with first_row 2 is looked for on rows 2
// and 3. Rows below the last value are not checked.
Scenario& Scenario::sees_board(std::initializer_list<int> values, int first_row) {
    return check([board = std::vector<int>(values), first_row](const Scenario& s) {
        for (std::size_t i = 0; i < board.size(); ++i) {
            const int board_row = first_row + static_cast<int>(i);
            EXPECT_EQ(text_at(s.screen(), board_row, 40, 2), format_field("##", board[i]))
                << "board row " << board_row;
            EXPECT_EQ(attribute_at(s.screen(), board_row, 40), inverse_attribute);
            EXPECT_EQ(attribute_at(s.screen(), board_row, 41), inverse_attribute);
        }
    });
}

Scenario& Scenario::sees_attributes(int row_number, int first, int last, std::uint8_t attribute) {
    return check([row_number, first, last, attribute](const Scenario& s) {
        for (int column = first; column <= last; ++column) {
            EXPECT_EQ(attribute_at(s.screen(), row_number, column), attribute)
                << "row " << row_number << ", column " << column;
        }
    });
}

// Without the analysis offer, the new-game line moves up from row 23 to row 22, and row 23 must be
// blank.
Scenario& Scenario::sees_move_question(bool analysis_offered) {
    sees(21, "DVste ton ariumO poy uElete na antikatastHsete ?");
    if (analysis_offered) {
        sees(22, "An uElete    anAlysh   dVste A");
        sees(23, "An uElete nEo paixnIdi dVste \x8C");
    } else {
        sees(22, "An uElete nEo paixnIdi dVste \x8C");
        sees_blank(23);
    }
    return *this;
}

// The highest answer offered is one below the old value: for 5, the range ends at 4. The literals
// hold no blanks beside the numbers, so any spacing comes from number_text.
Scenario& Scenario::sees_replacement_question(int old_value) {
    sees(21,
         "DVste ton ariumO, o opoIos antikauistA ton" + number_text(old_value) + "kai poy prEpei na eInai");
    sees(22, "apO 0 mExri kai" + number_text(old_value - 1) + "?");
    return sees_blank(23);
}

Scenario& Scenario::sees_who_moves_first() {
    sees(21, "Gia na paIjei prVtos o paIkths patHste 1");
    sees(22, "                        AlliVs patHste 2");
    return sees_blank(23);
}

Scenario& Scenario::sees_replay_menu() {
    sees(21, "An uElete n'arxIsome apO thn Idia afethrIa patHste 1");
    sees(22, "                          Gia nEa afethrIa patHste 2");
    return sees_blank(23);
}

Scenario& Scenario::sees_closing_prompt(int row_number) {
    sees(row_number, "PatHste Ena koympI gia synExish.");
    // The prompt text is 32 characters long, so the inverse bar must cover it exactly from column
    // 1.
    return sees_attributes(row_number, 1, 32, inverse_attribute);
}

// Queues one step per answer, so each is typed at its own wait. Values {5, 12} with the default
// options give "2", "3", "2\r", "2", "5\r", "12\r"; just the count and the values end with a
// carriage return.
Scenario& Scenario::types_setup(const Position& position) {
    types(position.variant == Variant::last_loses ? "1" : "2");
    types(std::to_string(position.strength));
    types(std::to_string(position.values.size()) + "\r");
    types("2");
    for (const int value : position.values) {
        types(std::to_string(value) + "\r");
    }
    return *this;
}

Scenario& Scenario::beeps(int count) {
    return check([count](const Scenario& s) {
        EXPECT_EQ(s.headless_.tones().size() - s.tones_at_last_wait_, static_cast<std::size_t>(count))
            << "beeps since the last wait";
    });
}

Scenario& Scenario::types(std::string_view keys) {
    Step& step = open_step();
    step.keys = std::string(keys);
    step.closed = true;
    return *this;
}

Scenario& Scenario::types_after(double seconds, std::string_view keys) {
    // With no step yet, an empty closed one is added: it uses up the first wait, types nothing
    // itself and starts the clock for the later keys.
    if (steps_.empty()) {
        steps_.emplace_back();
        steps_.back().closed = true;
    }
    // Belongs to the last step that typed keys.
    Step& step = steps_.back().closed ? steps_.back() : steps_[steps_.size() - 2];
    step.later.emplace_back(seconds, std::string(keys));
    return *this;
}

void Scenario::on_wait() {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    ++waits_;
    ++step_number_;
    {
        SCOPED_TRACE(::testing::Message() << "at wait " << step_number_ << " (after typing \""
                                          << printable(current_step_keys_) << "\")");
        const int failures_before = failures_so_far();
        for (const ScenarioCheck& check : step.checks) {
            check(*this);
        }
        if (failures_so_far() != failures_before) {
            ADD_FAILURE() << "the screen at that wait:\n" << dump(screen());
        }
    }
    tones_at_last_wait_ = headless_.tones().size();
    current_step_keys_ = step.keys;

    headless_.sleep_until(headless_.now() + thinking_time);
    for (const char c : step.keys) {
        typed_.push_back(Key{static_cast<std::uint8_t>(c), 0});
    }
    const double now = std::chrono::duration<double>(headless_.now()).count();
    for (const auto& [offset, keys] : step.later) {
        headless_.at(now + offset);
        headless_.type(keys);
    }
}

void Scenario::finish_run() {
    if (!steps_.empty()) {
        ADD_FAILURE() << "the program stopped waiting for the player with " << steps_.size()
                      << " step(s) of the scenario left (" << step_number_ << " played); the screen:\n"
                      << dump(screen());
    }
}

void Scenario::play_matches() {
    // The namespace is needed because the member function of the same name hides the free one.
    run([](Context& context) { morvelis::play_matches(context); });
}

// ScriptExhausted is an expected end and gives false; other exceptions pass through and skip
// finish_run.
bool Scenario::run(const std::function<void(Context&)>& dialogue) {
    bool returned = false;
    try {
        dialogue(context_);
        returned = true;
    } catch (const ScriptExhausted&) {
    }
    finish_run();
    return returned;
}

// The order matters: start values are counted between clearing and finishing the statistics, and
// the board is drawn last, from the current values after begin_match.
void Scenario::set_position(const Position& position) {
    state_.clear_collection();
    state_.variant = position.variant;
    state_.strength = static_cast<std::int16_t>(position.strength);
    state_.perfect_play_ceiling = position.strength == 1 ? 3 : position.strength == 2 ? 7 : 99;
    state_.number_count = static_cast<std::int16_t>(position.values.size());
    state_.clear_start_statistics();
    for (std::size_t i = 0; i < position.values.size(); ++i) {
        const auto value = static_cast<std::int16_t>(position.values[i]);
        // Slots count from 1, the vector from 0: values[0] goes to slot 1.
        state_.start_value[static_cast<int>(i) + 1] = value;
        state_.count_start_value(value);
    }
    state_.finish_start_statistics();
    state_.begin_match();
    for (int slot = 1; slot <= state_.number_count; ++slot) {
        draw_board_number(console_, slot, state_.current_value[slot]);
    }
}

}  // namespace morvelis::testing
