// SPDX-License-Identifier: MIT
// What is shipped, built as a maintainer builds it, twice from the same commit in two
// folders: the Debian package by tools/package (dpkg-buildpackage and lintian), once
// under umask 077 and once under 022, and the browser edition's site. The two builds
// must be the same to the bit; the package holds what a player and a software centre
// look for, with the usual modes, and unpacked it plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

// The same date for both builds (dpkg-buildpackage takes it from debian/changelog).
const std::map<std::string, std::string> build_date = {{"SOURCE_DATE_EPOCH", "1798070400"}};

// Every file under `root`, by its path from there, with its bytes.
std::map<std::string, std::string> contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = file_bytes(entry.path());
    }
    return files;
}

std::vector<std::string> names_differing(const std::map<std::string, std::string>& a,
                                         const std::map<std::string, std::string>& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end() || other->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) names.push_back(name);
    }
    return names;
}

TEST(PackagedGame, TwoBuildsAreTheSameLintianCleanAndPlayable) {
    ScratchDir scratch;
    // Side by side, as the builds share nothing: each in its folder, under its umask.
    const std::string package = quoted((source_dir / "tools/package").string());
    const CommandResult built = run_script("(umask 077; bash " + package +
                                               " first > first.log 2>&1; echo $? > first.status) & "
                                               "(umask 022; bash " +
                                               package +
                                               " second > second.log 2>&1; echo $? > second.status) & wait",
                                           scratch.path(), build_date, 600s);
    ASSERT_EQ(built.status, 0) << described(built);
    const std::string first = scratch.read_file("first.log").value_or("");
    for (const char* build : {"first", "second"}) {
        ASSERT_EQ(scratch.read_file(std::string(build) + ".status"), "0\n")
            << build << ":\n"
            << scratch.read_file(std::string(build) + ".log").value_or("");
    }

    // lintian --pedantic said nothing worse than an info tag.
    for (const std::string& line : lines_of(first)) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }

    const std::vector<std::string> debs = {"morvelis_" + changelog_version() + "_amd64.deb",
                                           "morvelis-dbgsym_" + changelog_version() + "_amd64.deb"};
    for (const std::string& deb : debs) {
        ASSERT_TRUE(fs::exists(scratch / "first" / deb) && fs::exists(scratch / "second" / deb)) << deb;
        EXPECT_TRUE(file_bytes(scratch / "first" / deb) == file_bytes(scratch / "second" / deb))
            << deb << " differs between the two builds";
    }
    const std::string deb = (scratch / "first" / debs[0]).string();

    EXPECT_EQ(run_command({"dpkg-deb", "-f", deb, "Section"}).output, "games\n");
    const std::string depends = run_command({"dpkg-deb", "-f", deb, "Depends"}).output;
    // The shared C++ runtime and terminfo's library, and no curses.
    for (const char* library : {"libtinfo6", "libstdc++6"})
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    EXPECT_EQ(depends.find("libncursesw6"), std::string::npos) << depends;

    // Every entry owned by root, folders and programs 0755, the rest 0644.
    const CommandResult listing = run_command({"dpkg-deb", "-c", deb});
    ASSERT_EQ(listing.status, 0) << described(listing);
    std::set<std::string> paths;
    for (const std::string& line : lines_of(listing.output)) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        fields >> mode >> owner >> size >> date >> time >> path;
        paths.insert(path);
        EXPECT_EQ(owner, "root/root") << line;
        if (mode[0] == 'd') {
            EXPECT_EQ(mode, "drwxr-xr-x") << line;
        } else {
            EXPECT_TRUE(mode == "-rw-r--r--" || mode == "-rwxr-xr-x") << line;
        }
    }
    for (const char* wanted :
         {"./usr/games/morvelis", "./usr/games/volkara", "./usr/lib/games/morvelis/morvelis",
          "./usr/lib/games/morvelis/volkara.chn", "./usr/share/man/man6/morvelis.6.gz",
          "./usr/share/man/man6/volkara.6.gz", "./usr/share/doc/morvelis/README.md",
          "./usr/share/doc/morvelis/copyright", "./usr/share/doc/morvelis/changelog.gz",
          "./usr/share/applications/morvelis.desktop", "./usr/share/icons/hicolor/48x48/apps/morvelis.png",
          "./usr/share/icons/hicolor/scalable/apps/morvelis.svg",
          "./usr/share/metainfo/org.example.morvelis.metainfo.xml"}) {
        EXPECT_TRUE(paths.count(wanted)) << wanted;
    }

    ScratchDir root;
    const CommandResult unpacked = run_command({"dpkg-deb", "-x", deb, root.path().string()});
    ASSERT_EQ(unpacked.status, 0) << described(unpacked);
    const std::string copyright = root.read_file("usr/share/doc/morvelis/copyright").value_or("");
    EXPECT_NE(copyright.find("License: Expat"), std::string::npos);
    EXPECT_NE(copyright.find("u_vga16"), std::string::npos);
    // The README's links lead to files of the package, its licence link to the copyright.
    EXPECT_EQ(dead_links(root / "usr/share/doc/morvelis"), std::vector<std::string>{});
    EXPECT_NE(root.read_file("usr/share/doc/morvelis/README.md").value_or("").find("[copyright](copyright)"),
              std::string::npos);
    ScratchDir player;
    expect_hand_over("exec " + quoted((root / "usr/games/morvelis").string()), player.path());
}

// The web preset built from two copies of the source in two folders gives the same
// site, byte for byte, with the licence and the font's notice in it.
TEST(Site, TwoBuildsAreTheSame) {
    ScratchDir scratch;
    const fs::path copies[2] = {scratch / "copy 1", scratch / "copy 2"};
    std::string script;
    for (const fs::path& source : copies) {
        const CommandResult copied = run_command(
            {"bash", (source_dir / "tools/copy-source").string(), source.string()});
        ASSERT_EQ(copied.status, 0) << described(copied);
        script += "(cd " + quoted(source.string()) +
                  " && cmake --preset web >/dev/null && cmake --build --preset web -j6) & pids+=($!); ";
    }
    // Both builds side by side; the script fails when either does.
    script += "status=0; for pid in \"${pids[@]}\"; do wait $pid || status=1; done; exit $status";
    const CommandResult built = run_script(script, scratch.path(), build_date, 600s);
    ASSERT_EQ(built.status, 0) << described(built);
    std::map<std::string, std::string> sites[2] = {contents(copies[0] / "build/web/site"),
                                                   contents(copies[1] / "build/web/site")};
    EXPECT_EQ(names_differing(sites[0], sites[1]), std::vector<std::string>{});
    ASSERT_TRUE(sites[0].count("index.html"));
    ASSERT_TRUE(sites[0].count("LICENSE.txt"));
    EXPECT_EQ(sites[0]["LICENSE.txt"],
              source_text("LICENSE") + "\n" + source_text("packaging/glyphs-notice.txt"));
}

}  // namespace
}  // namespace morvelis::e2e
