// SPDX-License-Identifier: MIT
// Random lines through the analyser (moves, steps back, the other variant, numbers
// changed or given their own value, questions left half-way), and every screen of them
// at the menu judged by a search of the game tree that knows nothing of nim-sums: the
// verdict, the good moves under the allowed heading, the other numbers' column, the
// binary forms and the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "companion/analyser_rows.hpp"
#include "companion/analyser_screen.hpp"
#include "companion/analyser_session.hpp"
#include "console/numbers.hpp"
#include "support/game_tree.hpp"
#include "support/variant_printing.hpp"

namespace morvelis::testing {
namespace {

constexpr int largest_changed_value = 15;  // keeps the game tree small

bool all_zero(const std::vector<int>& values) {
    return std::all_of(values.begin(), values.end(), [](int v) { return v == 0; });
}

int nim_sum_of(const std::vector<int>& values) {
    int nim_sum = 0;
    for (const int v : values) {
        nim_sum ^= v;
    }
    return nim_sum;
}

// What the analyser must hold after each step: the position typed in (or made by the
// last change), the moves played from it, the variant.
struct Model {
    Variant variant;
    std::vector<int> start;
    std::vector<std::pair<std::size_t, int>> moves;  // index, new value
    bool new_start = false;

    std::vector<int> current() const {
        std::vector<int> values = start;
        for (const auto& [index, value] : moves) {
            values[index] = value;
        }
        return values;
    }
    bool first_to_move() const { return moves.size() % 2 == 0; }
};

// What row 20 must say, from the search of the game tree and the counts alone.
std::string expected_verdict(const Model& model, GameTree& tree) {
    const std::vector<int> values = model.current();
    const std::string to_move = model.first_to_move() ? "prVtos" : "deYteros";
    const std::string other = model.first_to_move() ? "deYteros" : "prVtos";
    const bool wins = tree.side_to_move_wins(values);
    const std::string winner = wins ? to_move : other;
    if (all_zero(values)) {
        if (model.moves.empty()) {
            return "H uEsh eInai Hdh teleivmEnh: me aytH thn parallagH ua kErdize o " + winner + ".";
        }
        return "TElos paixnidioY: o " + other + " Epaije teleytaIos kai " +
               (model.variant == Variant::last_wins ? "kErdise." : "Exase. KErdise o " + winner + ".");
    }
    const std::string nim_sum_part = "Nim-Auroisma: " + std::to_string(nim_sum_of(values)) + " ";
    const auto above_one = std::count_if(values.begin(), values.end(), [](int v) { return v > 1; });
    if (model.variant == Variant::last_loses && above_one <= 1) {
        return nim_sum_part + "Den metrA: o " + to_move +
               (wins ? " afHnei perittEs monAdes kai kerdIzei." : " brIskei perittEs monAdes kai xAnei.");
    }
    return nim_sum_part + "O " + to_move + (wins ? " to afHnei 0 kai kerdIzei." : " to brIskei 0 kai xAnei.");
}

// The listing beside the board: under the allowed heading exactly the winning moves the
// tree finds (in the inverse colours), in the other column the value that would leave
// nim-sum 0 for every number without one (nim-sum listing only), and the words for no
// good move when there is none.
void expect_listing(const Screen& screen, Variant variant, const std::vector<int>& values, GameTree& tree) {
    const auto above_one = std::count_if(values.begin(), values.end(), [](int v) { return v > 1; });
    const bool endgame = variant == Variant::last_loses && above_one <= 1;
    bool any_good_move = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        std::vector<int> good;
        for (int v = 0; v < values[i]; ++v) {
            if (tree.move_wins(values, i, v)) {
                good.push_back(v);
            }
        }
        ASSERT_LE(good.size(), 1u) << "more than one good move from one number";
        SCOPED_TRACE("row " + std::to_string(r));
        if (!good.empty()) {
            any_good_move = true;
            if (endgame) {
                EXPECT_EQ(text_at(screen, r, 34, 5), " " + format_field("##", good[0]) + "- ");
                EXPECT_EQ(attribute_at(screen, r, 35), inverse_attribute);
            } else {
                EXPECT_EQ(text_at(screen, r, 34, 5), format_field("##", good[0]) + " <-");
                EXPECT_EQ(attribute_at(screen, r, 34), inverse_attribute);
            }
        } else {
            EXPECT_TRUE(blank(screen, r, 32, 39));
        }
        if (!endgame && good.empty()) {
            EXPECT_EQ(text_at(screen, r, 43, 5), "->" + format_field("###", values[i] ^ nim_sum_of(values)));
        } else {
            EXPECT_TRUE(blank(screen, r, 42, 47));
        }
    }
    EXPECT_EQ(any_good_move, tree.side_to_move_wins(values));
    if (any_good_move) {
        EXPECT_TRUE(blank(screen, 4, 13, 31));
    } else {
        EXPECT_EQ(text_at(screen, 4, 13, 19), no_good_move + "  ");
    }
}

// The numbers in binary at the right edge of their rows, then (room allowing) the rule
// and the nim-sum with its label.
void expect_binary_forms(const Screen& screen, const std::vector<int>& values) {
    const int count = static_cast<int>(values.size());
    const int first_free = std::max(count + 2, 4);
    if (first_free > 19) {
        for (int r = 2; r <= 19; ++r) {
            EXPECT_TRUE(blank(screen, r, 72, 80)) << "row " << r;
        }
        return;
    }
    const int width = std::bit_width(static_cast<unsigned>(*std::max_element(values.begin(), values.end())));
    const auto digits = [width](int v) {
        return std::bitset<7>(static_cast<unsigned>(v))
            .to_string()
            .substr(static_cast<std::size_t>(7 - width));
    };
    const int column = 80 - width;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(text_at(screen, i + 2, column - 1, width + 2),
                  " " + digits(values[static_cast<std::size_t>(i)]) + " ")
            << "row " << i + 2;
    }
    int sum_row = first_free;
    if (first_free <= 18) {
        // Left of it, on row 4, may stand the words for no good move (expect_listing).
        EXPECT_TRUE(blank(screen, first_free, 32, column - 1));
        EXPECT_EQ(text_at(screen, first_free, column, width + 1), binary_rule(width) + " ");
        ++sum_row;
    }
    EXPECT_TRUE(blank(screen, sum_row, 1, column - 43));
    EXPECT_EQ(row(screen, sum_row).substr(static_cast<std::size_t>(column - 43)),
              binary_label + " " + digits(nim_sum_of(values)));
}

void expect_screen(const Screen& screen, const Model& model, GameTree& tree) {
    const std::vector<int> values = model.current();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(text_at(screen, static_cast<int>(i) + 2, 40, 2), format_field("##", values[i]));
    }
    EXPECT_EQ(text_at(screen, 1, 1, 80), analyser_banner(model.variant));
    EXPECT_EQ(row(screen, 20), expected_verdict(model, tree));
    const bool finished = all_zero(values);
    if (!finished) {
        EXPECT_TRUE(
            row(screen, 2).starts_with(model.first_to_move() ? first_to_move + "  " : second_to_move + "  "));
        expect_listing(screen, model.variant, values, tree);
        expect_binary_forms(screen, values);
    }
    expect_menu(screen, MenuShown{!finished, !model.moves.empty(), model.new_start});
}

// One step of a line: the keys it types, and the model changed as the analyser must.
class LineWalker {
public:
    LineWalker(AnalyserSession& s, Model& model, std::mt19937& random)
        : s_(s), model_(model), random_(random) {}

    void step() {
        const std::vector<int> values = model_.current();
        const bool finished = all_zero(values);
        model_.new_start = false;
        switch (random_() % 8) {
            case 0:
            case 1:
            case 2:
                if (!finished) return play(values);
                return change(values);
            case 3:
                if (!model_.moves.empty()) return step_back();
                return change(values);
            case 4: return other_variant();
            case 5: return change(values);
            default: return leave(values);
        }
    }

private:
    int pick(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }

    // The first index holding `value`, as the analyser names a number.
    static std::size_t index_of(const std::vector<int>& values, int value) {
        return static_cast<std::size_t>(std::find(values.begin(), values.end(), value) - values.begin());
    }

    void play(const std::vector<int>& values) {
        std::vector<int> named;
        std::copy_if(values.begin(), values.end(), std::back_inserter(named), [](int v) { return v > 0; });
        const int value = named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))];
        const int replacement = pick(value);
        s_.play(value, replacement);
        model_.moves.emplace_back(index_of(values, value), replacement);
    }

    void step_back() {
        s_.step_back();
        model_.moves.pop_back();
    }

    void other_variant() {
        s_.answer("2");
        model_.variant = model_.variant == Variant::last_loses ? Variant::last_wins : Variant::last_loses;
    }

    // Often to the number's own value (the line goes on) or to 0 (a finished game may
    // be typed so).
    void change(const std::vector<int>& values) {
        const int value = values[static_cast<std::size_t>(pick(static_cast<int>(values.size())))];
        const int kind = pick(4);
        const int new_value = kind == 0 ? value : kind == 1 ? 0 : pick(largest_changed_value + 1);
        s_.answer("3");
        s_.answer_line(std::to_string(value));
        s_.answer_line(std::to_string(new_value));
        if (new_value != value) {
            std::vector<int> changed = values;
            changed[index_of(values, value)] = new_value;
            model_.start = changed;
            model_.moves.clear();
            model_.new_start = true;
        }
    }

    // An empty line or Esc at one of the questions of choice 3 or 4: nothing changes.
    void leave(const std::vector<int>& values) {
        const bool by_escape = pick(2) == 0;
        const auto leave_question = [this, by_escape] {
            if (by_escape) {
                s_.answer("\x1b");
            } else {
                s_.answer_line("");
            }
        };
        const bool move = !all_zero(values) && pick(2) == 0;
        s_.answer(move ? "4" : "3");
        std::vector<int> named;
        std::copy_if(values.begin(), values.end(), std::back_inserter(named),
                     [move](int v) { return !move || v > 1; });
        if (!named.empty() && pick(2) == 0) {
            // At the second question: the replacement, which a 1 is not asked.
            s_.answer_line(
                std::to_string(named[static_cast<std::size_t>(pick(static_cast<int>(named.size())))]));
        }
        leave_question();
    }

    AnalyserSession& s_;
    Model& model_;
    std::mt19937& random_;
};

TEST(RandomLines, EveryScreenAgreesWithTheGameTree) {
    const std::vector<std::vector<int>> starts{
        {3, 4, 5},  {1, 2, 3, 4}, {7, 7},          {15, 9, 6, 1}, {2, 2, 1, 1, 1},
        {12, 0, 5}, {1},          {6, 1, 1, 0, 1}, {0, 0},
    };
    constexpr int steps_per_line = 14;
    std::mt19937 random(16);
    std::map<Variant, GameTree> trees;
    trees.emplace(Variant::last_loses, GameTree(Variant::last_loses));
    trees.emplace(Variant::last_wins, GameTree(Variant::last_wins));
    // The forms of row 20 the lines have passed through, by variant.
    std::set<std::string> forms_seen;
    int screens = 0;
    for (const Variant variant : {Variant::last_loses, Variant::last_wins}) {
        for (const auto& start : starts) {
            for (int line_number = 0; line_number < 3; ++line_number) {
                AnalyserSession s;
                std::vector<Screen> menus;  // the screen at each menu: one per step
                s.platform.on_present([&menus](const Screen& screen, MonoTime) {
                    if (row(screen, 21).starts_with("Gia Allh uEsh,")) {
                        menus.push_back(screen);
                    }
                });
                Model model{variant, start, {}};
                std::vector<Model> expected{model};
                s.enter(variant == Variant::last_loses ? "1" : "2", start);
                LineWalker walker(s, model, random);
                for (int step = 0; step < steps_per_line; ++step) {
                    walker.step();
                    expected.push_back(model);
                }
                s.run_until_waiting();
                ASSERT_EQ(menus.size(), expected.size()) << dump(s.screen());
                EXPECT_EQ(s.bells(), 0);
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    const Model& m = expected[i];
                    SCOPED_TRACE("variant " + variant_letter(m.variant) + ", start " +
                                 ::testing::PrintToString(m.start) + ", " + std::to_string(m.moves.size()) +
                                 " moves, step " + std::to_string(i) + dump(menus[i]));
                    GameTree& tree = trees.at(m.variant);
                    expect_screen(menus[i], m, tree);
                    const std::string verdict = row(menus[i], 20);
                    for (const std::string form :
                         {"kai kerdIzei", "kai xAnei", "Den metrA", "TElos", "Hdh"}) {
                        if (verdict.find(form) != std::string::npos) {
                            forms_seen.insert(variant_letter(m.variant) + ": " + form);
                        }
                    }
                    ++screens;
                }
            }
        }
    }
    const std::set<std::string> every_form{"x: kai kerdIzei", "x: kai xAnei", "x: Den metrA",
                                           "x: TElos",        "x: Hdh",       "k: kai kerdIzei",
                                           "k: kai xAnei",    "k: TElos",     "k: Hdh"};
    EXPECT_EQ(forms_seen, every_form);
    EXPECT_GT(screens, 700);
}

}  // namespace
}  // namespace morvelis::testing
