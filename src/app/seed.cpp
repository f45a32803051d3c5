// SPDX-License-Identifier: MIT
// The seed of the random generator, taken from the time of day at start-up.
#include <cstdint>

#include "app/shell.hpp"

namespace morvelis {

void seed_from_clock(Console& console) {
    const std::string t = console.time_of_day();  // hh:mm:ss
    // Only the units digit of the hour counts, so hours 0, 10 and 20 give the seed 1.
    const std::int16_t hour_digit = to_integer(number_value(t.substr(1, 1)));
    const std::int16_t minutes = to_integer(number_value(t.substr(3, 2)));
    const std::int16_t seconds = to_integer(number_value(t.substr(6, 2)));
    // At most 9 * 59 * 59 + 1 = 31,330: within 16 bits.
    const auto seed = static_cast<std::int16_t>(minutes * hour_digit * seconds + 1);
    console.seed_random(seed);
}

}  // namespace morvelis
