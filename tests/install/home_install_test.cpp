// SPDX-License-Identifier: MIT
// The README's home install, word for word, in a copy of the source and a scratch HOME
// whose ~/.profile is Debian's: afterwards a login shell finds `morvelis` by name and
// its manual page, and the game plays from another folder, through the start menu to
// the analyser; the README's removal then takes away all of it and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

// The README's block of commands in its Install section that has a line holding `part`:
// "$HOME" for the install under one's home folder, "uninstall" for its removal.
std::vector<std::string> install_commands(const std::string& part) {
    for (const auto& block : readme_blocks("## Install")) {
        for (const std::string& line : block) {
            if (line.find(part) != std::string::npos) return block;
        }
    }
    return {};
}

// Every path under `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) paths.insert(fs::relative(entry, root));
    return paths;
}

// A login shell of a player whose HOME is `home`, as a fresh account has it.
std::string login_shell(const fs::path& home, const std::string& command) {
    return "env -i HOME=" + quoted(home.string()) +
           " TERM=tmux-256color LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin bash -l -c " + quoted(command);
}

TEST(HomeInstall, TheReadmesCommandsPutTheGameOnThePlayersPath) {
    const std::vector<std::string> commands = install_commands("$HOME");
    ASSERT_FALSE(commands.empty()) << "the README's Install section has no commands with $HOME";
    const std::vector<std::string> removal = install_commands("uninstall");
    ASSERT_FALSE(removal.empty()) << "the README's Install section says nothing of removing it";

    ScratchDir scratch;
    const fs::path source = scratch / "morvelis";
    const fs::path home = scratch / "home";
    fs::create_directories(home);
    // Debian's own ~/.profile puts ~/.local/bin on PATH once it exists.
    const fs::path skeleton = "/etc/skel/.profile";
    if (fs::exists(skeleton)) {
        fs::copy_file(skeleton, home / ".profile");
    } else {
        scratch.write_file("home/.profile",
                           "if [ -d \"$HOME/.local/bin\" ]; then PATH=\"$HOME/.local/bin:$PATH\"; fi\n");
    }
    CommandResult copied = run_command(
        {"bash", (source_dir / "tools/copy-source").string(), source.string()});
    ASSERT_EQ(copied.status, 0) << described(copied);

    const std::set<std::string> before = tree(home);
    std::string script = "set -e";
    for (const std::string& command : commands) script += "\n" + command;
    const CommandResult installed = run_script(script, source, {{"HOME", home.string()}}, 300s);
    ASSERT_EQ(installed.status, 0) << script << "\n" << described(installed);

    const CommandResult version = run_script(login_shell(home, "cd / && morvelis --version"), scratch.path());
    EXPECT_EQ(version.status, 0) << described(version);
    EXPECT_EQ(version.output, "morvelis " + changelog_version() + "\n");
    const CommandResult page = run_script(login_shell(home, "man -w morvelis"), scratch.path());
    EXPECT_EQ(page.status, 0) << described(page);
    EXPECT_EQ(page.output, (home / ".local/share/man/man6/morvelis.6.gz").string() + "\n");
    // The desktop entry's TryExec=morvelis finds the game on that PATH, so menus show it.
    EXPECT_TRUE(fs::exists(home / ".local/share/applications/morvelis.desktop"));
    const CommandResult found = run_script(login_shell(home, "command -v morvelis"), scratch.path());
    EXPECT_EQ(found.output, (home / ".local/bin/morvelis").string() + "\n");

    const fs::path player = scratch / "player";
    fs::create_directories(player);
    expect_hand_over("exec " + login_shell(home, "exec morvelis"), player);

    // The README's removal leaves the home folder as it was before, a file of the
    // player's own in a folder the install shares with other programs included.
    scratch.write_file("home/.local/share/applications/other.desktop", "[Desktop Entry]\n");
    std::string remove = "set -e";
    for (const std::string& command : removal) remove += "\n" + command;
    const CommandResult removed = run_script(remove, source, {{"HOME", home.string()}});
    ASSERT_EQ(removed.status, 0) << remove << "\n" << described(removed);
    std::set<std::string> expected = before;
    for (const char* kept :
         {".local", ".local/share", ".local/share/applications", ".local/share/applications/other.desktop"})
        expected.insert(kept);
    EXPECT_EQ(tree(home), expected);
    const CommandResult gone = run_script(login_shell(home, "command -v morvelis"), scratch.path());
    EXPECT_EQ(gone.output, "");
}

}  // namespace
}  // namespace morvelis::e2e
