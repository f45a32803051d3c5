// The game as a player starts it: the built program in an 80x25 tmux pane, run in a
// scratch folder of its own (so no companion analyser lies beside it), read row by row.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tmux_session.hpp"

namespace morvelis::e2e {

class FrontPlayer {
public:
    // `before` and `after` are shell commands run in the pane around the game.
    explicit FrontPlayer(std::string_view before = {}, std::string_view after = {});

    TmuxSession& pane() { return *session_; }
    const ScratchDir& folder() const { return folder_; }

    // Row 1 to 25 of the pane, trailing blanks dropped.
    std::string row(int number);
    // Waits until row `number` reads exactly `text`; false on timeout.
    bool wait_for_row(int number, std::string_view text, Timeout timeout = 5s);
    // The row as the game writes it: `column - 1` blanks, then the text.
    static std::string at_column(int column, std::string_view text);

    // The cursor's row and column from 1, and whether it is shown.
    int cursor_row();
    int cursor_column();
    bool cursor_shown();

private:
    ScratchDir folder_;
    std::unique_ptr<TmuxSession> session_;
};

}  // namespace morvelis::e2e
