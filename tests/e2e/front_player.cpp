// SPDX-License-Identifier: MIT
#include "front_player.hpp"

#include <sstream>
#include <vector>

namespace morvelis::e2e {

// Polls the screen until the row matches, reading line by line down to it. When the screen has
// fewer lines than `number`, the row counts as blank, so only an empty `text` matches.
bool FrontPlayer::wait_for_row(int number, std::string_view text, Timeout timeout) {
    return session->wait_until(
        [&](const std::string& screen) {
            std::istringstream in(screen);
            std::string line;
            for (int r = 1; r <= number; ++r) {
                if (!std::getline(in, line)) return text.empty();
            }
            return line == text;
        },
        timeout);
}

std::string FrontPlayer::at_column(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

// tmux counts the cursor's position from 0, so its top left corner becomes row 1, column 1.
int FrontPlayer::cursor_row() { return std::stoi(session->display("#{cursor_y}")) + 1; }
int FrontPlayer::cursor_column() { return std::stoi(session->display("#{cursor_x}")) + 1; }
bool FrontPlayer::cursor_shown() { return session->display("#{cursor_flag}") == "1"; }

}  // namespace morvelis::e2e
