// SPDX-License-Identifier: MIT
// The game as a player starts it, for the tests of its front screens: the built program
// in an 80x25 tmux pane, started from a scratch folder (so no companion analyser lies
// beside it), read row by row.
#pragma once

#include <string>
#include <string_view>

#include "program_in_pane.hpp"

namespace morvelis::e2e {

class FrontPlayer : public ProgramInPane {
protected:
    FrontPlayer() : ProgramInPane("morvelis") {}

    TmuxSession& pane() { return *session; }

    // Waits until row `number` (from 1) reads exactly `text`, trailing blanks dropped.
    bool wait_for_row(int number, std::string_view text, Timeout timeout = 5s);

    // The cursor's row and column from 1, and whether it is shown.
    int cursor_row();
    int cursor_column();
    bool cursor_shown();

public:
    // A row as the game writes it: `column - 1` blanks, then the text.
    static std::string at_column(int column, std::string_view text);
};

}  // namespace morvelis::e2e
