// SPDX-License-Identifier: MIT
// Turns a fuzzer's bytes into what a player does on the headless platform: every byte is
// a key, except that byte 0 starts a two-byte event, as it does in the keyboard queue:
//   0, 0xFF  the break key (Ctrl+Break)
//   0, 0xFE  half a second passes before the next key (a key typed during an animation)
//   0, s     the extended key with scan code s
// A 0 at the very end is an extended key with scan code 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/headless_platform.hpp"

namespace morvelis::fuzz {

struct ScriptEvent {
    enum class Kind { key, break_key, half_second } kind = Kind::key;
    Key key{};
};

inline std::vector<ScriptEvent> parse_script(const std::uint8_t* data, std::size_t size) {
    std::vector<ScriptEvent> events;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            events.push_back({ScriptEvent::Kind::key, Key{data[i], 0}});
            continue;
        }
        const std::uint8_t next = i + 1 < size ? data[++i] : 0;
        if (next == 0xFF) events.push_back({ScriptEvent::Kind::break_key, {}});
        else if (next == 0xFE) events.push_back({ScriptEvent::Kind::half_second, {}});
        else events.push_back({ScriptEvent::Kind::key, Key{0, next}});
    }
    return events;
}

inline void script_keys(testing::HeadlessPlatform& platform, const std::vector<ScriptEvent>& events) {
    double script_time = 0.0;
    for (const ScriptEvent& event : events) {
        switch (event.kind) {
            case ScriptEvent::Kind::key: platform.press(event.key); break;
            case ScriptEvent::Kind::break_key: platform.press_break(); break;
            case ScriptEvent::Kind::half_second:
                script_time += 0.5;
                platform.at(script_time);
                break;
        }
    }
}

inline void script_keys(testing::HeadlessPlatform& platform, const std::uint8_t* data, std::size_t size) {
    script_keys(platform, parse_script(data, size));
}

}  // namespace morvelis::fuzz
