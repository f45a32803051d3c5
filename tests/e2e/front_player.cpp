#include "front_player.hpp"

#include <sstream>
#include <vector>

namespace morvelis::e2e {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::string> lines_of(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

FrontPlayer::FrontPlayer(std::string_view before, std::string_view after) {
    std::string command = quoted((bin_dir() / "morvelis").string());
    if (!before.empty()) command = std::string(before) + "; " + command;
    if (!after.empty()) command += "; " + std::string(after);
    SessionOptions options;
    options.command = command;
    options.working_directory = folder_.path();
    session_ = std::make_unique<TmuxSession>(options);
}

std::string FrontPlayer::row(int number) {
    const std::vector<std::string> rows = session_->rows();
    const auto index = static_cast<std::size_t>(number - 1);
    return index < rows.size() ? rows[index] : std::string();
}

bool FrontPlayer::wait_for_row(int number, std::string_view text, Timeout timeout) {
    return session_->wait_until(
        [&](const std::string& screen) {
            const std::vector<std::string> lines = lines_of(screen);
            const auto index = static_cast<std::size_t>(number - 1);
            return index < lines.size() ? lines[index] == text : text.empty();
        },
        timeout);
}

std::string FrontPlayer::at_column(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

int FrontPlayer::cursor_row() { return std::stoi(session_->display("#{cursor_y}")) + 1; }
int FrontPlayer::cursor_column() { return std::stoi(session_->display("#{cursor_x}")) + 1; }
bool FrontPlayer::cursor_shown() { return session_->display("#{cursor_flag}") == "1"; }

}  // namespace morvelis::e2e
