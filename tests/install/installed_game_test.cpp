// The game as a player gets it: installed by `cmake --install` under a DESTDIR, or
// unpacked from the Debian package, and started by its launcher from a folder of the
// player's, where the start menu's hand-over must still find the analyser.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

const std::string title_prompt = "Gia eIsodo sto paixnIdi patHste Allo koympI.";
const std::string companion_offer = "h'1 ENTER gia to prOgramma anAlyshs opoiasdHpote uEshs";
const std::string analyser_title = "ANaLYSH OPOIASDhPOTE UeSHS";

// A word for /bin/sh, whatever the path holds.
std::string quoted(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string described(const CommandResult& result) {
    return "status " + std::to_string(result.status) + (result.timed_out ? " (timed out)" : "") + "\n" +
           result.output + result.errors;
}

// Runs `cmake --install` of this build tree under `destdir` with `prefix`.
void install_into(const fs::path& destdir, const std::string& prefix) {
    const CommandResult result = run_command({"env", "DESTDIR=" + destdir.string(), MORVELIS_CMAKE_COMMAND,
                                              "--install", MORVELIS_BUILD_DIR, "--prefix", prefix},
                                             {}, 60s);
    ASSERT_EQ(result.status, 0) << described(result);
}

// Starts `command` in an 80x25 pane in `player_folder`, which holds no analyser, goes
// from the title to the start menu and chooses the analyser there.
void expect_hand_over(const std::string& command, const fs::path& player_folder) {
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

struct InstallCase {
    const char* name;
    const char* destdir;  // inside the scratch folder
    const char* prefix;
    bool through_symlink;  // the player starts a symlink to the launcher, else finds it on PATH
};

void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

class InstalledGame : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstalledGame, LauncherFromAnotherFolderReachesTheAnalyser) {
    const InstallCase& c = GetParam();
    ScratchDir scratch;
    const fs::path destdir = scratch / c.destdir;
    install_into(destdir, c.prefix);
    const fs::path games = destdir / fs::path(c.prefix).relative_path() / "games";
    ASSERT_TRUE(fs::exists(games / "morvelis"));

    const fs::path player = scratch / "player's folder";
    fs::create_directories(player);
    if (c.through_symlink) {
        fs::create_symlink(games / "morvelis", player / "play");
        expect_hand_over("exec ./play", player);
    } else {
        // tmux gives the pane the server's PATH whatever the session's says.
        expect_hand_over("PATH=" + quoted(games.string()) + ":$PATH; exec morvelis", player);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledGame,
    ::testing::Values(InstallCase{"UsrOnPath", "root with blanks", "/usr", false},
                      InstallCase{"OptThroughSymlink", "root", "/opt/morvelis game", true}),
    [](const ::testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.name); });

TEST(InstalledAnalyser, LauncherStartsTheAnalyserAloneInThePlayersFolder) {
    ScratchDir scratch;
    install_into(scratch.path(), "/usr");
    const fs::path player = scratch / "player";
    fs::create_directories(player);
    TmuxSession pane(
        SessionOptions{}.with_command("exec " + quoted((scratch / "usr/games/volkara").string())).in(player));
    ASSERT_TRUE(pane.wait_for(analyser_title)) << pane.capture();
    EXPECT_EQ(pane.display("#{pane_current_command}"), "volkara.chn");
    EXPECT_EQ(fs::canonical(pane.display("#{pane_current_path}")), fs::canonical(player));
}

// The manual pages and the desktop entry as their checkers see them: not a word.
TEST(ManualPagesAndDesktopEntry, CheckersFindNothingToSay) {
    const fs::path source = MORVELIS_SOURCE_DIR;
    const std::vector<std::vector<std::string>> checks = {
        {"groff", "-man", "-ww", "-z", (source / "man/morvelis.6").string()},
        {"groff", "-man", "-ww", "-z", (source / "man/volkara.6").string()},
        {"mandoc", "-T", "lint", "-W", "style", (source / "man/morvelis.6").string()},
        {"mandoc", "-T", "lint", "-W", "style", (source / "man/volkara.6").string()},
        {"desktop-file-validate", (source / "packaging/morvelis.desktop").string()},
    };
    for (const auto& check : checks) {
        const CommandResult result = run_command(check);
        EXPECT_EQ(result.status, 0) << check.front() << " " << check.back() << ": " << described(result);
        EXPECT_EQ(result.output + result.errors, "") << check.front() << " " << check.back();
    }
}

// tools/package builds the .deb from a release tree of its own (lintian must pass);
// unpacked, it plays like the install above.
TEST(PackagedGame, DebianPackageInstallsAPlayableGame) {
    const fs::path tree = fs::path(MORVELIS_BUILD_DIR) / "package";
    const CommandResult built = run_command(
        {"bash", (fs::path(MORVELIS_SOURCE_DIR) / "tools/package").string(), tree.string()}, {}, 600s);
    ASSERT_EQ(built.status, 0) << described(built);
    std::vector<fs::path> packages;
    for (const auto& entry : fs::directory_iterator(tree)) {
        if (entry.path().extension() == ".deb") packages.push_back(entry.path());
    }
    ASSERT_EQ(packages.size(), 1u);
    const std::string deb = packages.front().string();

    EXPECT_EQ(run_command({"dpkg-deb", "-f", deb, "Section"}).output, "games\n");
    const std::string depends = run_command({"dpkg-deb", "-f", deb, "Depends"}).output;
    EXPECT_NE(depends.find("libncursesw6"), std::string::npos) << depends;

    ScratchDir root;
    const CommandResult unpacked = run_command({"dpkg-deb", "-x", deb, root.path().string()});
    ASSERT_EQ(unpacked.status, 0) << described(unpacked);
    for (const char* page : {"morvelis.6.gz", "volkara.6.gz"}) {
        EXPECT_TRUE(fs::exists(root / "usr/share/man/man6" / page)) << page;
    }
    EXPECT_TRUE(fs::exists(root / "usr/share/doc/morvelis/copyright"));

    ScratchDir player;
    expect_hand_over("exec " + quoted((root / "usr/games/morvelis").string()), player.path());
}

}  // namespace
}  // namespace morvelis::e2e
