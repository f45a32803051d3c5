// A player in front of the front screens: a headless console with a script of keys,
// a record of the screens the program waited on, and how the run ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "game/context.hpp"
#include "game/game_state.hpp"
#include "support/headless_platform.hpp"

namespace morvelis::testing {

// Remembers the name of each front screen on which the program waited for input,
// once for each time it came to that screen.
class RecordingPlatform : public HeadlessPlatform {
public:
    void present(const Screen& screen) override;
    const std::vector<std::string>& screens_shown() const { return screens_shown_; }

private:
    std::vector<std::string> screens_shown_;
};

enum class Ending { waiting_for_input, handed_over, program_end };

// A key as the keyboard gives it: one byte, or byte 0 and a scan code.
inline std::string extended_key(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

inline constexpr std::uint8_t scan_up = 0x48;
inline constexpr std::uint8_t scan_left = 0x4B;
inline constexpr std::uint8_t scan_f1 = 0x3B;

class FrontSession {
public:
    // Each key one second after the one before, so the program waits on every screen.
    void type_keys_apart(const std::vector<std::string>& keys);

    // Runs a screen until the program waits for input the script does not hold, hands
    // over or ends.
    Ending run(void (*screen)(Context&));

    const Screen& screen() const { return console.screen(); }

    RecordingPlatform platform;
    Console console{platform};
    GameState state;
    Context context{console, state};
    std::optional<ProgramEnd> end;
    std::string handed_over_to;

private:
    double next_key_time_ = 1;
};

}  // namespace morvelis::testing
