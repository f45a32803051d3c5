// SPDX-License-Identifier: MIT
#include "screens/front_session.hpp"

#include <stdexcept>

#include "screens/expected_screens.hpp"

namespace morvelis::testing {

FrontSession::FrontSession() {
    platform.on_present([this](const Screen& screen, MonoTime) {
        std::string name = front_screen_name(screen);
        // Presenting the same screen again adds nothing, but coming back to a page after another
        // one records its name a second time.
        if (screens_shown_.empty() || screens_shown_.back() != name)
            screens_shown_.push_back(std::move(name));
    });
}

// The time of the next key carries over between calls, so a second call continues the script. A
// string such as "1\r" counts as one key and is typed whole at its second.
void FrontSession::type_keys_apart(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        platform.at(next_key_time_);
        next_key_time_ += 1;
        if (key.size() == 2 && key[0] == '\0') {
            platform.press_extended(static_cast<std::uint8_t>(key[1]));
        } else {
            platform.type(key);
        }
    }
}

RunResult FrontSession::run(void (*screen)(Context&)) {
    RunResult result = run_program([&] { screen(context); });
    if (result.end == RunEnd::returned) throw std::logic_error("a front screen returned");
    return result;
}

}  // namespace morvelis::testing
