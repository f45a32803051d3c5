// SPDX-License-Identifier: MIT
#include "install/install_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace morvelis::e2e {

namespace fs = std::filesystem;

namespace {

// expect_hand_over waits for these three texts in this order, and installed_game_test.cpp keeps
// its own copy of the last.
const std::string title_prompt = "Gia eIsodo sto paixnIdi patHste Allo koympI.";
const std::string companion_offer = "h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs";
const std::string analyser_title = "ANaLYSH OPOIASDhPOTE UeSHS";

}  // namespace

// Only the first line is read, so "morvelis (1.2-1) unstable" gives "1.2-1". A file that can't be
// opened or another form of line gives "", which a caller has to check for.
std::string changelog_version() {
    std::ifstream changelog(source_dir / "debian/changelog");
    std::string first;
    std::getline(changelog, first);
    std::smatch match;
    if (!std::regex_search(first, match, std::regex(R"(^morvelis \(([^)]+)\))"))) return "";
    return match[1];
}

// A file that can't be opened reads as "", the same as an empty one.
std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string source_text(const fs::path& relative) { return file_bytes(source_dir / relative); }

// A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::vector<std::string>> readme_blocks(const std::string& heading) {
    std::istringstream readme(source_text("README.md"));
    std::vector<std::vector<std::string>> blocks;
    bool inside = false, in_block = false;
    for (std::string line; std::getline(readme, line);) {
        // A "### " heading doesn't match here, so subsections belong to the section around them.
        if (line.rfind("## ", 0) == 0) inside = line == heading;
        if (!inside) continue;
        // An empty line passes both branches: it is not stored and leaves the block open, so
        // commands split only by blank lines stay one block, while a line of prose ends it.
        if (line.rfind("    ", 0) == 0) {
            if (!in_block) blocks.emplace_back();
            blocks.back().push_back(line.substr(4));
            in_block = true;
        } else if (!line.empty()) {
            in_block = false;
        }
    }
    return blocks;
}

std::string quoted(const std::string& text) {
    std::string word = "'";
    // Single quotes can't be escaped within single quotes, so each one closes the word, adds \'
    // and reopens it: it's becomes 'it'\''s'. Empty text still gives a word, ''.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string described(const CommandResult& result) {
    return "status " + std::to_string(result.status) + (result.timed_out ? " (timed out)" : "") + "\n" +
           result.output + result.errors;
}

CommandResult run_script(const std::string& script, const fs::path& folder,
                         const std::map<std::string, std::string>& variables, Timeout timeout,
                         const std::string& umask) {
    std::vector<std::string> argv = {"env"};
    for (const auto& [name, value] : variables) {
        if (value.empty()) {
            argv.push_back("-u");
            argv.push_back(name);
        } else {
            argv.push_back(name + "=" + value);
        }
    }
    // The script starts only once both the umask and the folder are set; otherwise bash exits with
    // 1, and nothing runs in the wrong place.
    argv.insert(argv.end(),
                {"bash", "-c",
                 "umask " + umask + " || exit 1\ncd " + quoted(folder.string()) + " || exit 1\n" + script});
    return run_command(argv, {}, timeout);
}

void install_into(const fs::path& destdir, const std::string& prefix, const std::string& umask) {
    const CommandResult result = run_script(std::string(MORVELIS_CMAKE_COMMAND) + " --install " +
                                                quoted(build_dir.string()) + " --prefix " + quoted(prefix),
                                            build_dir, {{"DESTDIR", destdir.string()}}, 60s, umask);
    // A failed ASSERT returns from this function only, and the calling test goes on.
    ASSERT_EQ(result.status, 0) << described(result);
}

void expect_hand_over(const std::string& command, const fs::path& player_folder) {
    // An analyser lying in the player's folder could be the one started, and the walk would then
    // prove nothing about the installed one.
    ASSERT_FALSE(fs::exists(player_folder / "volkara.chn"));
    TmuxSession pane(SessionOptions{}.with_command(command).in(player_folder));
    ASSERT_TRUE(pane.wait_for(title_prompt)) << pane.capture();
    pane.send_keys({"x"});
    ASSERT_TRUE(pane.wait_for(companion_offer)) << pane.capture();
    pane.send_text("1");
    pane.send_keys({"Enter"});
    ASSERT_TRUE(pane.wait_for(analyser_title)) << pane.capture();
    // The game's own process became the analyser.
    EXPECT_EQ(pane.display("#{pane_current_command}"), "volkara.chn");
}

std::vector<std::string> unusual_modes(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // status() follows a link, so the mode read would be its target's.
        if (entry.is_symlink()) continue;
        // The mask keeps the setuid, setgid and sticky bits, so 04755 is reported too.
        const auto mode = static_cast<unsigned>(entry.status().permissions()) & 07777;
        // The owner's execute bit alone decides what a file is measured against: 0700 is held to
        // 0755 and listed as "700 bin/x", 0600 to 0644.
        const bool runs = entry.is_directory() || (mode & 0100) != 0;
        if (mode != (runs ? 0755u : 0644u)) {
            std::ostringstream line;
            line << std::oct << mode << " " << fs::relative(entry.path(), root).string();
            found.push_back(line.str());
        }
    }
    return found;
}

std::vector<std::string> dead_links(const fs::path& folder) {
    std::vector<std::string> dead;
    const std::regex link(R"(\]\(([^()\s]+)\))");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".md") continue;
        const std::string text = file_bytes(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            std::string target = (*it)[1];
            if (target.find("://") != std::string::npos || target.rfind('#', 0) == 0) continue;
            target = target.substr(0, target.find('#'));
            if (!fs::exists(entry.path().parent_path() / target))
                dead.push_back(fs::relative(entry.path(), folder).string() + ": " + target);
        }
    }
    return dead;
}

}  // namespace morvelis::e2e
