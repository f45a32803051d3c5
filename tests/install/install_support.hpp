// SPDX-License-Identifier: MIT
// What the tests of the installed game share: the source and build folders, shell
// words, commands run with an environment and a folder of their own, an install of
// this build tree, and the walk from the title screen to the analyser that shows an
// installed game works from a player's folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace morvelis::e2e {

const std::filesystem::path source_dir = MORVELIS_SOURCE_DIR;
const std::filesystem::path build_dir = MORVELIS_BUILD_DIR;

// The version of the newest entry of debian/changelog.
std::string changelog_version();

// A word for /bin/sh, whatever the text holds.
std::string quoted(const std::string& text);

// Status, timing out and both outputs of a command, for a failure message.
std::string described(const CommandResult& result);

// Runs `script` with `bash -c` in `folder`, with `umask` and the variables given added
// to (or, for an empty value, taken from) the test's own environment.
CommandResult run_script(const std::string& script, const std::filesystem::path& folder,
                         const std::map<std::string, std::string>& variables = {}, Timeout timeout = 60s,
                         const std::string& umask = "022");

// Runs `cmake --install` of this build tree under `destdir` with `prefix`.
void install_into(const std::filesystem::path& destdir, const std::string& prefix,
                  const std::string& umask = "022");

// Starts `command` in an 80x25 pane in `player_folder`, which holds no analyser, goes
// from the title to the start menu and chooses the analyser there.
void expect_hand_over(const std::string& command, const std::filesystem::path& player_folder);

// Every folder and file under `root` whose mode is not 0755 (folders, programs) or 0644
// (other files), with the mode found.
std::vector<std::string> unusual_modes(const std::filesystem::path& root);

// Every relative link of the Markdown files under `folder` that leads to no file, as
// "file: target"; links to other sites and within a page are left alone.
std::vector<std::string> dead_links(const std::filesystem::path& folder);

// The indented command blocks of the README's section `heading` ("## Install"), each a
// list of its lines.
std::vector<std::vector<std::string>> readme_blocks(const std::string& heading);

// The bytes of a file, and of a file of the source.
std::string file_bytes(const std::filesystem::path& file);
std::string source_text(const std::filesystem::path& relative);

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace morvelis::e2e
