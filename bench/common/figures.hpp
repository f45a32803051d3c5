// SPDX-License-Identifier: MIT
// One line per measured figure, in a form the bench script gathers into its table:
//   figure <TAB> name <TAB> goal <TAB> measured <TAB> ratio <TAB> met|missed|info
// The ratio is measured / goal, so it is below 1 for a goal of "at most" that is met
// and above 1 for a goal of "at least" that is met.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvelis::bench {

enum class GoalKind { at_most, at_least };

struct Goal {
    GoalKind kind;
    double value;
    std::string text;  // how the table shows it, e.g. "<= 8 B/cell"
};

// A figure with a goal: prints measured beside the goal and the ratio to it.
void print_figure(std::string_view name, const Goal& goal, double measured, std::string_view measured_text);

// A figure shown beside the others for comparison, without a goal of its own.
void print_reference(std::string_view name, std::string_view measured_text, std::string_view beside = "");

double median(std::vector<double> values);

// A number with a fixed count of decimals.
std::string fixed(double value, int decimals);

}  // namespace morvelis::bench
