// SPDX-License-Identifier: MIT
#include "common/figures.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace morvelis::bench {

// A goal of zero gives a ratio of 0 instead of a division by zero. Met or missed is judged on the
// unrounded values, and a measurement equal to the goal meets it under either kind.
void print_figure(std::string_view name, const Goal& goal, double measured, std::string_view measured_text) {
    const double ratio = goal.value != 0.0 ? measured / goal.value : 0.0;
    const bool met = goal.kind == GoalKind::at_most ? measured <= goal.value : measured >= goal.value;
    // A string_view need not end in a null byte, so its length goes in as the precision. Ratios
    // below 0.01 get five decimals: 0.00042 would otherwise print as 0.000.
    std::printf("figure\t%.*s\t%s\t%.*s\t%s\t%s\n", static_cast<int>(name.size()), name.data(),
                goal.text.c_str(), static_cast<int>(measured_text.size()), measured_text.data(),
                fixed(ratio, ratio < 0.01 ? 5 : 3).c_str(), met ? "met" : "missed");
    std::fflush(stdout);
}

void print_reference(std::string_view name, std::string_view measured_text, std::string_view beside) {
    // The dash keeps the ratio column from being empty.
    const std::string note = beside.empty() ? std::string("-") : std::string(beside);
    std::printf("figure\t%.*s\t-\t%.*s\t%s\tinfo\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(measured_text.size()), measured_text.data(), note.c_str());
    std::fflush(stdout);
}

double median(std::vector<double> values) {
    if (values.empty()) throw std::invalid_argument("median of no values");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // For 1, 2, 3, 10 the middle is index 2, so the result is (2 + 3) / 2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace morvelis::bench
