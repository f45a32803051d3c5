// SPDX-License-Identifier: MIT
// The README's home install, word for word, in a copy of the source and a scratch HOME
// whose ~/.profile is Debian's: afterwards a login shell finds `morvelis` by name and
// its manual page, and the game plays from another folder, through the start menu to
// the analyser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

// The README's block of commands for an install under one's home folder.
std::vector<std::string> home_install_commands() {
    for (const auto& block : readme_blocks("## Install")) {
        for (const std::string& line : block) {
            if (line.find("$HOME") != std::string::npos) return block;
        }
    }
    return {};
}

// A login shell of a player whose HOME is `home`, as a fresh account has it.
std::string login_shell(const fs::path& home, const std::string& command) {
    return "env -i HOME=" + quoted(home.string()) +
           " TERM=tmux-256color LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin bash -l -c " + quoted(command);
}

TEST(HomeInstall, TheReadmesCommandsPutTheGameOnThePlayersPath) {
    const std::vector<std::string> commands = home_install_commands();
    ASSERT_FALSE(commands.empty()) << "the README's Install section has no commands with $HOME";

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
}

}  // namespace
}  // namespace morvelis::e2e
