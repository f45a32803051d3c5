#include "screens/front_session.hpp"

#include <stdexcept>

#include "screens/expected_screens.hpp"

namespace morvelis::testing {

void RecordingPlatform::present(const Screen& screen) {
    HeadlessPlatform::present(screen);
    std::string name = front_screen_name(screen);
    if (screens_shown_.empty() || screens_shown_.back() != name) screens_shown_.push_back(std::move(name));
}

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

Ending FrontSession::run(void (*screen)(Context&)) {
    try {
        screen(context);
    } catch (const ScriptExhausted&) {
        return Ending::waiting_for_input;
    } catch (const HandedOver& handed_over) {
        handed_over_to = handed_over.file_name;
        return Ending::handed_over;
    } catch (const ProgramEnd& program_end) {
        end = program_end;
        return Ending::program_end;
    }
    throw std::logic_error("a front screen returned");
}

}  // namespace morvelis::testing
