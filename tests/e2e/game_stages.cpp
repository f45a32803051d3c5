// SPDX-License-Identifier: MIT
#include "game_stages.hpp"

#include <thread>

namespace morvelis::e2e {

// Drives the game in its pane to a chosen stage by alternating waits for text on the screen with
// the keys that answer it. The stages lie along one path, so reaching a later one passes through
// the title and the menu first. A screen wait that times out records a test failure with the
// captured screen and returns false, which stops the steps after it.
std::string stage_name(Stage stage) {
    switch (stage) {
        case Stage::key_wait: return "KeyWait";
        case Stage::line_input: return "LineInput";
        case Stage::computer_slide: return "ComputerSlide";
        case Stage::player_slide: return "PlayerSlide";
    }
    return "?";
}

void PrintTo(Stage stage, std::ostream* os) { *os << stage_name(stage); }

bool GameInPane::wait_shows(std::string_view text, Timeout timeout) {
    const bool shown = session->wait_for(text, timeout);
    EXPECT_TRUE(shown) << "waiting for \"" << text << "\":\n" << session->capture();
    return shown;
}

// Absence proves something only if the text was there before, so reach sees each question shown
// before it waits for it to go.
bool GameInPane::wait_gone(std::string_view text, Timeout timeout) {
    const bool gone = session->wait_until(
        [text](const std::string& screen) { return screen.find(text) == std::string::npos; }, timeout);
    EXPECT_TRUE(gone) << "waiting for \"" << text << "\" to go:\n" << session->capture();
    return gone;
}

bool GameInPane::play_to_count_question() {
    TmuxSession& pane = *session;
    pane.send_keys({"Enter"});
    if (!wait_shows("NA KERDiZEI, PAThSTE 2")) return false;
    pane.send_keys({"2"});
    if (!wait_shows("Gia ychlH,         patHste 3")) return false;
    pane.send_keys({"3"});
    return wait_shows(count_question);
}

bool GameInPane::play_to_first_move() {
    TmuxSession& pane = *session;
    if (!play_to_count_question()) return false;
    pane.send_text("3");
    pane.send_keys({"Enter"});
    if (!wait_shows("AlliVs patHste 2")) return false;
    pane.send_keys({"2"});
    for (const char* value : {"3", "4", "5"}) {
        if (!wait_shows("( ApO 0 mExri 99 ) ?")) return false;
        pane.send_text(value);
        pane.send_keys({"Enter"});
    }
    return wait_shows(who_moves_first);
}

bool GameInPane::reach(Stage stage, SessionOptions options) {
    start(std::move(options));
    if (!wait_shows(title_prompt)) return false;
    if (stage == Stage::key_wait) return true;
    session->send_keys({"x"});
    if (!wait_shows(menu_prompt)) return false;
    if (stage == Stage::line_input) return true;
    if (!play_to_first_move()) return false;
    // Both animations start from the same question: 2 leads straight to the computer's slide,
    // while 1 asks for a move first, answered with 5.
    if (stage == Stage::computer_slide) {
        session->send_keys({"2"});
        if (!wait_gone(who_moves_first)) return false;
    } else {
        session->send_keys({"1"});
        if (!wait_shows(move_question)) return false;
        session->send_text("5");
        session->send_keys({"Enter"});
        if (!wait_gone(move_question)) return false;
    }
    // The computer pauses 0.4 s before its slide of about two seconds; the player's slide
    // takes about two seconds: a moment later either is under way.
    std::this_thread::sleep_for(500ms);
    return true;
}

// Polls every 10 ms until processor_time has nothing for the pid. A process already gone gives
// about 0 ms, which still counts as a result; only a timeout returns nullopt, and it records no
// failure itself.
std::optional<std::chrono::milliseconds> GameInPane::wait_until_gone(int pid, Timeout timeout) {
    const auto start = std::chrono::steady_clock::now();
    while (processor_time(pid)) {
        if (std::chrono::steady_clock::now() - start > timeout) return std::nullopt;
        std::this_thread::sleep_for(10ms);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace morvelis::e2e
