// SPDX-License-Identifier: MIT
// The README as a newcomer meets it: what a player needs comes first, and what it
// names is there: the picture, the files it links to, the scripts and test labels it
// names, the packages `bash tools/play` installs, and the test command CI runs. (Its
// home-install commands are run word for word by the home install test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

// The README and the maintainers' notes, by their paths in the source.
std::vector<fs::path> documents() {
    std::vector<fs::path> found = {"README.md", "ARCHITECTURE.md"};
    for (const auto& entry : fs::directory_iterator(source_dir / "docs")) {
        if (entry.path().extension() == ".md") found.push_back(fs::relative(entry.path(), source_dir));
    }
    return found;
}

TEST(Readme, OpensWithWhatAPlayerNeeds) {
    const std::vector<std::string> lines = lines_of(source_text("README.md"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "# morvelis");
    std::vector<std::string> sections;
    std::size_t picture = 0, first_section = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("## ", 0) == 0) {
            sections.push_back(lines[i].substr(3));
            if (first_section == 0) first_section = i;
        }
        if (picture == 0 && lines[i].find("](docs/match-screen.png)") != std::string::npos) picture = i;
    }
    const std::vector<std::string> order = {"Set up on a fresh Debian machine",
                                            "How to play",
                                            "Keys",
                                            "The companion analyser",
                                            "Play in the browser",
                                            "Install",
                                            "For maintainers",
                                            "Licence"};
    EXPECT_EQ(sections, order);
    // The picture of the match screen stands in the opening, before the first section.
    EXPECT_GT(picture, 0u);
    EXPECT_LT(picture, first_section);
    EXPECT_EQ(source_text("docs/match-screen.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(Readme, EveryLinkReachesAFile) {
    const std::regex link(R"(\]\(([^)#]+)(#[^)]*)?\))");
    for (const fs::path& document : documents()) {
        const std::string text = source_text(document);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.rfind("http", 0) == 0) continue;
            EXPECT_TRUE(fs::exists(source_dir / document.parent_path() / target))
                << document << ": " << target;
        }
    }
}

TEST(Readme, TheScriptsAndLabelsItNamesExist) {
    const CommandResult labels = run_command(
        {"bash", (source_dir / "tools/install-deps").string(), "--labels"});
    ASSERT_EQ(labels.status, 0) << described(labels);
    std::set<std::string> known;
    std::istringstream in(labels.output);
    for (std::string label; in >> label;) known.insert(label);

    const std::regex script(R"((bash|node) (tools/[A-Za-z0-9_.-]+))");
    const std::regex label(R"(-L ([a-z0-9]+))");
    for (const fs::path& document : documents()) {
        const std::string text = source_text(document);
        for (std::sregex_iterator it(text.begin(), text.end(), script), end; it != end; ++it) {
            EXPECT_TRUE(fs::exists(source_dir / std::string((*it)[2]))) << document << ": " << (*it)[0];
        }
        for (std::sregex_iterator it(text.begin(), text.end(), label), end; it != end; ++it) {
            EXPECT_TRUE(known.count((*it)[1])) << document << ": " << (*it)[0];
        }
    }
}

// The README lists what `bash tools/play` installs, as the profile has it.
TEST(Readme, ListsThePackagesOfThePlayProfile) {
    const std::string text = source_text("README.md");
    const std::string opening = "Playing needs these Debian packages:";
    const std::size_t start = text.find(opening);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find('.', start + opening.size());
    const std::string sentence = text.substr(start, end - start);
    std::string listed;
    const std::regex word("`([^`]+)`");
    for (std::sregex_iterator it(sentence.begin(), sentence.end(), word), stop; it != stop; ++it) {
        listed += std::string((*it)[1]) + "\n";
    }
    const CommandResult profile = run_command(
        {"bash", (source_dir / "tools/install-deps").string(), "--list", "play"});
    ASSERT_EQ(profile.status, 0) << described(profile);
    EXPECT_EQ(listed, profile.output);
}

// morvelis(6) says what the game's phrases mean in the README's words.
TEST(Readme, ItsTableOfPhrasesIsInTheManualPage) {
    std::string page = source_text("man/morvelis.6");
    for (std::size_t at = page.find("\\(*N"); at != std::string::npos; at = page.find("\\(*N")) {
        page.replace(at, 4, "\u039D");  // the Greek capital Nu, as the game shows it
    }
    const std::vector<std::string> lines = lines_of(source_text("README.md"));
    auto row = std::find(lines.begin(), lines.end(), "| On the screen | Meaning |");
    ASSERT_NE(row, lines.end());
    int rows = 0;
    for (row += 2; row != lines.end() && row->rfind("| ", 0) == 0; ++row, ++rows) {
        const std::size_t bar = row->find(" | ", 2);
        const std::string phrase = row->substr(2, bar - 2);
        const std::string meaning = row->substr(bar + 3, row->size() - bar - 5);
        EXPECT_NE(page.find(".B \"" + phrase + "\"\n" + meaning + "\n"), std::string::npos) << phrase;
    }
    EXPECT_GT(rows, 10);
}

// CI runs the README's test command, then both set-up commands on fresh Debian 13 and 12.
TEST(Readme, CiRunsItsTestCommand) {
    const auto blocks = readme_blocks("## Set up on a fresh Debian machine");
    bool shown = false;
    for (const auto& block : blocks) shown = shown || block == std::vector<std::string>{"bash tools/test"};
    EXPECT_TRUE(shown);
    const std::vector<std::string> ci = lines_of(source_text(".ci/run"));
    ASSERT_GE(ci.size(), 2u);
    EXPECT_EQ(ci[ci.size() - 2], "bash tools/test");
    EXPECT_EQ(ci.back(), "bash tools/fresh-machine trixie bookworm");
}

}  // namespace
}  // namespace morvelis::e2e
