// SPDX-License-Identifier: MIT
// The game as a player gets it from `cmake --install` under a DESTDIR, started by its
// launcher from a folder of the player's, where the start menu's hand-over must still
// find the analyser; the modes of what was installed; the launchers' own options and
// messages; the files the desktop and the manual read, as their checkers see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

const std::string analyser_title = "ANaLYSH OPOIASDhPOTE UeSHS";

struct InstallCase {
    const char* name;
    const char* destdir;  // inside the scratch folder
    const char* prefix;
    const char* launchers;  // where the launchers land, under the prefix
    bool through_symlink;   // the player starts a symlink to the launcher, else finds it on PATH
};

void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

// The paths the FILES section of the installed morvelis(6) names.
std::vector<std::string> manual_page_files(const fs::path& installed_prefix) {
    const CommandResult page = run_command(
        {"gzip", "-dc", (installed_prefix / "share/man/man6/morvelis.6.gz").string()});
    std::vector<std::string> files;
    std::istringstream lines(page.output);
    bool in_files = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) in_files = line == ".SH FILES";
        if (in_files && line.rfind(".I ", 0) == 0) files.push_back(line.substr(3));
    }
    return files;
}

class InstalledGame : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstalledGame, LauncherFromAnotherFolderReachesTheAnalyser) {
    const InstallCase& c = GetParam();
    ScratchDir scratch;
    const fs::path destdir = scratch / c.destdir;
    install_into(destdir, c.prefix);
    const fs::path launchers = destdir / fs::path(c.prefix).relative_path() / c.launchers;
    ASSERT_TRUE(fs::exists(launchers / "morvelis"));

    // The manual page names the files where this install put them.
    const std::vector<std::string> files = manual_page_files(destdir / fs::path(c.prefix).relative_path());
    EXPECT_EQ(files.size(), 5u);
    for (const std::string& file : files) {
        EXPECT_EQ(file.rfind(std::string(c.prefix) + "/", 0), 0u) << file;
        EXPECT_TRUE(fs::exists(destdir / fs::path(file).relative_path())) << file;
    }

    const fs::path player = scratch / "player's folder";
    fs::create_directories(player);
    if (c.through_symlink) {
        fs::create_symlink(launchers / "morvelis", player / "play");
        expect_hand_over("exec ./play", player);
    } else {
        // tmux gives the pane the server's PATH whatever the session's says.
        expect_hand_over("PATH=" + quoted(launchers.string()) + ":$PATH; exec morvelis", player);
    }
}

// Debian keeps games in /usr/games; every other prefix has its users' PATH in bin/.
INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledGame,
    ::testing::Values(InstallCase{"UsrOnPath", "root with blanks", "/usr", "games", false},
                      InstallCase{"OptThroughSymlink", "root", "/opt/morvelis game", "bin", true},
                      InstallCase{"UsrLocalOnPath", "root", "/usr/local", "bin", false}),
    [](const ::testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.name); });

TEST(InstalledAnalyser, LauncherStartsTheAnalyserAloneInThePlayersFolder) {
    ScratchDir scratch;
    install_into(scratch.path(), "/usr");
    const fs::path player = scratch / "player";
    fs::create_directories(player);
    TmuxSession pane(
        SessionOptions{}.with_command("exec " + quoted((scratch / "usr/games/volkara").string())).in(player));
    ASSERT_TRUE(pane.wait_for(analyser_title)) << pane.capture();
    // The analyser runs under the name the player typed.
    EXPECT_EQ(pane.display("#{pane_current_command}"), "volkara");
    EXPECT_EQ(fs::canonical(pane.display("#{pane_current_path}")), fs::canonical(player));
}

// Under a umask that lets nobody else in, what is installed is still 0755 and 0644, so
// every user of the machine can play.
TEST(InstalledTree, ModesAreTheUsualOnesWhateverTheUmask) {
    ScratchDir scratch;
    install_into(scratch / "root", "/opt/morvelis", "077");
    const fs::path prefix = scratch / "root/opt/morvelis";
    ASSERT_TRUE(fs::exists(prefix / "bin/morvelis"));
    EXPECT_EQ(unusual_modes(scratch / "root"), std::vector<std::string>{});
}

// The README's links lead to what was installed beside it: the notes, the map of the
// code, the picture, the licence.
TEST(InstalledReadme, EveryLinkLeadsToAnInstalledFile) {
    ScratchDir scratch;
    install_into(scratch.path(), "/usr/local");
    const fs::path doc = scratch / "usr/local/share/doc/morvelis";
    ASSERT_TRUE(fs::exists(doc / "README.md"));
    EXPECT_EQ(dead_links(doc), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(doc / "docs/terminal.md"));
    EXPECT_TRUE(fs::exists(doc / "LICENSE"));
}

// What the launchers answer themselves, without starting a program: their standard
// input and output are pipes here, so a program started by mistake would refuse them.
struct OptionCase {
    std::vector<std::string> arguments;
    int status;
    std::string output_start;  // of standard output; "%" stands for the launcher's name
    std::string refused;       // the word a refusal names
};

TEST(Launchers, AnswerHelpAndVersionAndRefuseEverythingElse) {
    ScratchDir scratch;
    install_into(scratch.path(), "/usr");
    const std::string version = changelog_version();
    ASSERT_FALSE(version.empty());
    for (const std::string launcher : {"morvelis", "volkara"}) {
        const std::string version_line = launcher == "morvelis" ? "morvelis " + version + "\n"
                                                                : "volkara (morvelis) " + version + "\n";
        const OptionCase cases[] = {
            {{"--help"}, 0, "Usage: %\n", ""},
            {{"-h"}, 0, "Usage: %\n", ""},
            {{"--version"}, 0, version_line, ""},
            {{"-V"}, 0, version_line, ""},
            {{"--play"}, 2, "", "--play"},
            {{"--help", "more"}, 2, "", "more"},
            {{""}, 2, "", ""},
        };
        for (const OptionCase& c : cases) {
            std::vector<std::string> argv = {(scratch / "usr/games" / launcher).string()};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            const CommandResult result = run_command(argv);
            const std::string label = launcher + " " + c.arguments.front();
            EXPECT_EQ(result.status, c.status) << label << ": " << described(result);
            std::string start = c.output_start;
            if (const auto at = start.find('%'); at != std::string::npos) start.replace(at, 1, launcher);
            EXPECT_EQ(result.output.substr(0, start.size()), start) << label << ": " << result.output;
            const std::string refusal = c.status == 0
                                            ? ""
                                            : launcher + ": unknown argument \"" + c.refused + "\"; " +
                                                  (launcher == "morvelis" ? "the game" : "the analyser") +
                                                  " takes none (" + launcher + " --help)\n";
            EXPECT_EQ(result.errors, refusal) << label;
        }
    }
}

// A program's own messages name the command the player typed, not the installed file.
TEST(Launchers, ProgramsMessagesNameTheCommandTyped) {
    ScratchDir scratch;
    install_into(scratch / "root", "/usr");
    const fs::path games = scratch / "root/usr/games";
    fs::create_symlink(games / "volkara", scratch / "analyse");
    const struct {
        fs::path command;
        std::string name;
    } cases[] = {
        {games / "morvelis", "morvelis"}, {games / "volkara", "volkara"}, {scratch / "analyse", "analyse"}};
    for (const auto& c : cases) {
        const CommandResult result = run_command({c.command.string()});
        EXPECT_EQ(result.status, 2) << described(result);
        EXPECT_EQ(result.errors, c.name + ": standard input and output must be a terminal\n") << c.command;
    }

    // Without the programs the launcher says so under its own name.
    fs::remove_all(scratch / "root/usr/lib/games/morvelis");
    for (const char* launcher : {"morvelis", "volkara"}) {
        const CommandResult result = run_command({(games / launcher).string()});
        EXPECT_EQ(result.status, 127) << described(result);
        EXPECT_EQ(result.errors.rfind(std::string(launcher) + ": ", 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find("installed?"), std::string::npos) << result.errors;
    }
}

// The manual pages, the desktop entry and the AppStream metadata as their checkers see
// them: not a word.
TEST(ManualPagesDesktopEntryAndMetainfo, CheckersFindNothingToSay) {
    const std::vector<std::vector<std::string>> checks = {
        {"groff", "-man", "-ww", "-z", (source_dir / "man/morvelis.6").string()},
        {"groff", "-man", "-ww", "-z", (source_dir / "man/volkara.6").string()},
        {"mandoc", "-T", "lint", "-W", "style", (source_dir / "man/morvelis.6").string()},
        {"mandoc", "-T", "lint", "-W", "style", (source_dir / "man/volkara.6").string()},
        {"desktop-file-validate", (source_dir / "packaging/morvelis.desktop").string()},
    };
    for (const auto& check : checks) {
        const CommandResult result = run_command(check);
        EXPECT_EQ(result.status, 0) << check.front() << " " << check.back() << ": " << described(result);
        EXPECT_EQ(result.output + result.errors, "") << check.front() << " " << check.back();
    }
    const std::string metainfo = (source_dir / "packaging/org.example.morvelis.metainfo.xml").string();
    const CommandResult validated = run_command(
        {"appstreamcli", "validate", "--pedantic", "--no-net", metainfo});
    EXPECT_EQ(validated.status, 0) << described(validated);
    EXPECT_NE(validated.output.find("Validation was successful"), std::string::npos) << validated.output;
    // Not a hint either, but one: AppStream 1.0 (Debian 13) wants <developer> where
    // <developer_name> was, a tag that 0.16 (Debian 12) does not know yet and notes.
    std::istringstream lines(validated.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(": unknown-tag developer") != std::string::npos) continue;
        EXPECT_NE(line.substr(0, 2), "I:") << validated.output;
        EXPECT_NE(line.substr(0, 2), "P:") << validated.output;
    }
}

}  // namespace
}  // namespace morvelis::e2e
