// SPDX-License-Identifier: MIT
// tools/install-deps as a fresh machine, or a busy one, would see it: stand-ins for
// dpkg-query (answering from a status list the test writes), apt-get (recording how it
// was called, and simulating an install as apt does), apt-cache, sudo (which keeps no
// environment, as sudo does) and id come first on PATH, and apt's and dpkg's lock files
// live in a scratch folder, where another apt at work is played by a process holding
// a lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

// The last line naming a package wins, so a test can change its state by appending.
const char* const dpkg_query_stand_in = R"(#!/bin/bash
status=0
for name in "$@"; do
  case $name in -*) continue ;; esac
  line=$(grep "^$name " "$STAND_IN/status" | tail -n 1)
  if [ -n "$line" ]; then echo "$line"; else echo "dpkg-query: no packages found matching $name" >&2; status=1; fi
done
exit $status
)";
// Each call is recorded with what apt would see of its surroundings. A simulated install
// (-s) brings each package and one more that they depend on; --print-uris downloads
// 1 MiB for each, and apt-cache gives each 2 MiB installed.
const char* const apt_get_stand_in = R"sh(#!/bin/bash
echo "$*" >> "$STAND_IN/apt-get.calls"
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} stdin=$(readlink /proc/$$/fd/0)" >> "$STAND_IN/apt-get.surroundings"
names=() mode= option=
for word in "$@"; do
  [ -n "$option" ] && { option=; continue; }
  case $word in
    -o) option=1 ;;
    -s) mode=simulate ;;
    --print-uris) mode=uris ;;
    -*) ;;
    *) names+=("$word") ;;
  esac
done
[ "${names[0]:-}" = install ] || exit 0
names=("${names[@]:1}" libdepended-on)
for name in "${names[@]}"; do
  case $mode in
    simulate) echo "Inst $name (1.0-1 Debian:13.2/stable [amd64])"; echo "Conf $name (1.0-1 Debian:13.2/stable [amd64])" ;;
    uris) echo "'http://deb.debian.org/debian/pool/main/$name.deb' ${name}_1.0-1_amd64.deb 1048576 SHA256:00" ;;
  esac
done
)sh";
const char* const apt_cache_stand_in = R"sh(#!/bin/bash
# A search by name answers from the file apt-cache.knows, one package a line.
if [ "$1 $2" = "search --names-only" ]; then
  grep -E "$3" "$STAND_IN/apt-cache.knows" | sed 's/$/ - a package/'
  exit 0
fi
for name in "$@"; do
  case $name in -*|show) continue ;; esac
  printf 'Package: %s\nVersion: 1.0-1\nInstalled-Size: 2048\n\n' "$name"
done
)sh";
const char* const sudo_stand_in = R"(#!/bin/bash
echo "$*" >> "$STAND_IN/sudo.calls"
exec env -i PATH="$PATH" STAND_IN="$STAND_IN" "$@"
)";
// `id -u` as the user named in STAND_IN_UID (root without it).
const char* const id_stand_in = R"sh(#!/bin/bash
if [ "$1" = -u ]; then echo "${STAND_IN_UID:-0}"; else exec /usr/bin/id "$@"; fi
)sh";

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> found;
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class StandIns {
public:
    StandIns() {
        scratch_.write_file("status", "");
        fs::create_directories(scratch_ / "bin");
        fs::create_directories(scratch_ / "dpkg");
        fs::create_directories(scratch_ / "lists");
        fs::create_directories(scratch_ / "archives");
        for (const char* lock : {"dpkg/lock-frontend", "dpkg/lock", "lists/lock", "archives/lock"}) {
            scratch_.write_file(lock, "");
        }
        scratch_.write_file("bin/dpkg-query", dpkg_query_stand_in, true);
        scratch_.write_file("bin/apt-get", apt_get_stand_in, true);
        scratch_.write_file("bin/apt-cache", apt_cache_stand_in, true);
        scratch_.write_file("bin/sudo", sudo_stand_in, true);
        scratch_.write_file("bin/id", id_stand_in, true);
        scratch_.write_file("apt-cache.knows", "");
        set_release("ID=debian\nVERSION_ID=\"12\"\n");
    }

    // The machine's /etc/os-release, and the packages apt knows of, one a line.
    void set_release(const std::string& os_release) { scratch_.write_file("os-release", os_release); }
    void set_apt_knows(const std::string& lines) { scratch_.write_file("apt-cache.knows", lines); }

    // Each line: a package and its state as dpkg-query's ${Status} gives it.
    void set_status(const std::string& lines) { scratch_.write_file("status", lines); }

    // dpkg's lock, or another of the locks apt takes (lists/lock, archives/lock).
    fs::path lock_file(const std::string& name = "dpkg/lock-frontend") const { return scratch_ / name; }

    // Runs `script` (tools/install-deps and whatever goes with it) with the stand-ins, as
    // root or as the user `uid`.
    CommandResult run(const std::string& script, int uid = 0) const {
        return run_script(script, source_dir,
                          {{"PATH", (scratch_ / "bin").string() + ":" + std::getenv("PATH")},
                           {"STAND_IN", scratch_.path().string()},
                           {"STAND_IN_UID", std::to_string(uid)},
                           {"DEBIAN_FRONTEND", "dialog"},
                           {"DPKG_ADMINDIR", (scratch_ / "dpkg").string()},
                           {"APT_LISTS_DIR", (scratch_ / "lists").string()},
                           {"APT_ARCHIVES_DIR", (scratch_ / "archives").string()},
                           {"MORVELIS_OS_RELEASE", (scratch_ / "os-release").string()}},
                          30s);
    }

    std::vector<std::string> lines_of(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream in(scratch_.read_file(name).value_or(""));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // apt-get's calls, one line each, and what each saw of its environment.
    std::vector<std::string> apt_calls() const { return lines_of("apt-get.calls"); }
    std::vector<std::string> apt_surroundings() const { return lines_of("apt-get.surroundings"); }
    std::vector<std::string> sudo_calls() const { return lines_of("sudo.calls"); }

    // The packages the install call (not its simulation) asked for; none without one.
    std::vector<std::string> installed() const {
        for (const std::string& call : apt_calls()) {
            std::vector<std::string> argv = words(call);
            const auto install = std::find(argv.begin(), argv.end(), "install");
            if (install == argv.end() || contains(argv, "-s") || contains(argv, "--print-uris")) continue;
            std::vector<std::string> packages;
            for (auto it = install + 1; it != argv.end(); ++it) {
                if ((*it)[0] != '-') packages.push_back(*it);
            }
            return packages;
        }
        return {};
    }

    const ScratchDir& scratch() const { return scratch_; }

private:
    ScratchDir scratch_;
};

struct ProfileCase {
    const char* name;
    const char* arguments;
    std::vector<std::string> brought;   // among what a fresh machine gets
    std::vector<std::string> left_out;  // never
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

class FreshMachine : public ::testing::TestWithParam<ProfileCase> {};

// Nothing installed yet: each job brings what it needs and nothing of the others'.
TEST_P(FreshMachine, EachJobInstallsOnlyWhatItNeeds) {
    const ProfileCase& c = GetParam();
    StandIns stand_ins;
    const CommandResult result = stand_ins.run(std::string("bash tools/install-deps ") + c.arguments);
    ASSERT_EQ(result.status, 0) << described(result);
    const std::vector<std::string> installed = stand_ins.installed();
    for (const std::string& package : c.brought) EXPECT_TRUE(contains(installed, package)) << package;
    for (const std::string& package : c.left_out) EXPECT_FALSE(contains(installed, package)) << package;
    // Each package once.
    std::vector<std::string> sorted = installed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

const std::vector<std::string> build = {"cmake", "ninja-build", "g++", "pkg-config", "libncurses-dev"};
std::vector<std::string> with_build(std::vector<std::string> more) {
    more.insert(more.begin(), build.begin(), build.end());
    return more;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, FreshMachine,
    ::testing::Values(
        ProfileCase{"Play",
                    "play",
                    build,
                    {"emscripten", "chromium", "nodejs", "npm", "lintian", "libgtest-dev", "tmux",
                     "clang-format", "python3"}},
        ProfileCase{"UnitTests",
                    "test -L unit",
                    with_build({"libgtest-dev"}),
                    {"emscripten", "chromium", "nodejs", "npm", "lintian", "tmux", "clang-16"}},
        ProfileCase{"EndToEndTests",
                    "test -L e2e",
                    with_build({"libgtest-dev", "tmux", "ncurses-term"}),
                    {"emscripten", "chromium", "lintian"}},
        ProfileCase{"BrowserTests",
                    "test -L browser",
                    with_build({"libgtest-dev", "emscripten", "chromium", "nodejs", "console-setup-linux"}),
                    {"lintian", "tmux", "clang-16"}},
        // ctest reads no label from "-Lunit" and runs every test, so all is installed.
        ProfileCase{"LabelJoinedToItsOption",
                    "test -Lunit",
                    with_build({"libgtest-dev", "tmux", "emscripten", "chromium", "lintian"}),
                    {"libbenchmark-dev"}},
        ProfileCase{"AllButBrowserAndFuzz",
                    "test -LE 'browser|fuzz'",
                    with_build({"libgtest-dev", "tmux", "clang-format", "lintian", "debhelper"}),
                    {"chromium", "nodejs", "clang-16"}},
        ProfileCase{"EveryTest",
                    "test",
                    with_build({"libgtest-dev", "tmux", "clang-format", "clang-16", "emscripten", "chromium",
                                "nodejs", "lintian", "debhelper", "mandoc", "appstream"}),
                    {"libbenchmark-dev"}},
        ProfileCase{"Package",
                    "package",
                    {"build-essential", "debhelper", "dpkg-dev", "lintian", "cmake", "ninja-build",
                     "libncurses-dev", "python3", "console-setup-linux"},
                    {"chromium", "libgtest-dev", "emscripten"}},
        ProfileCase{"Bench",
                    "bench",
                    with_build({"libbenchmark-dev", "tmux", "less"}),
                    {"chromium", "emscripten", "lintian", "libgtest-dev"}},
        ProfileCase{"Web",
                    "web",
                    {"cmake", "ninja-build", "emscripten", "console-setup-linux", "python3"},
                    {"chromium", "libgtest-dev", "lintian", "libncurses-dev"}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The fuzz targets' clang is the one the release ships with its libFuzzer runtime; on a
// release the script does not know, the newest apt has with its runtime.
struct FuzzClangCase {
    const char* name;
    const char* os_release;
    const char* apt_knows;
    const char* clang;  // what the fuzz profile installs
    const char* runtime;
};
void PrintTo(const FuzzClangCase& c, std::ostream* out) { *out << c.name; }

class FuzzClang : public ::testing::TestWithParam<FuzzClangCase> {};

TEST_P(FuzzClang, IsTheOneTheReleaseShipsWithItsRuntime) {
    const FuzzClangCase& c = GetParam();
    StandIns stand_ins;
    stand_ins.set_release(c.os_release);
    stand_ins.set_apt_knows(c.apt_knows);
    const CommandResult result = stand_ins.run("bash tools/install-deps fuzz");
    ASSERT_EQ(result.status, 0) << described(result);
    const std::vector<std::string> installed = stand_ins.installed();
    EXPECT_TRUE(contains(installed, c.clang)) << described(result);
    EXPECT_TRUE(contains(installed, c.runtime)) << described(result);
    EXPECT_EQ(std::count_if(installed.begin(), installed.end(),
                            [](const std::string& name) { return name.rfind("clang-", 0) == 0; }),
              1);
    // The toolchain file of the fuzz preset asks the same script.
    const CommandResult named = stand_ins.run("bash tools/fuzz-clang");
    EXPECT_EQ(named.output, std::string(c.clang).substr(6) + "\n") << described(named);
}

const char* const newer_clangs_too =
    "clang-14\nlibclang-rt-14-dev\nclang-16\nlibclang-rt-16-dev\nclang-22\n"
    "libclang-rt-22-dev\n";

INSTANTIATE_TEST_SUITE_P(
    Releases, FuzzClang,
    ::testing::Values(
        FuzzClangCase{"Debian12", "ID=debian\nVERSION_ID=\"12\"\n", newer_clangs_too, "clang-16",
                      "libclang-rt-16-dev"},
        FuzzClangCase{"Debian13",
                      "PRETTY_NAME=\"Debian GNU/Linux 13 (trixie)\"\nVERSION_ID=\"13\"\nID=debian\n",
                      newer_clangs_too, "clang-19", "libclang-rt-19-dev"},
        FuzzClangCase{
            "AnotherRelease", "ID=debian\nVERSION_CODENAME=forky\n",
            "clang-9\nlibclang-rt-9-dev\nclang-20\nlibclang-rt-20-dev\nclang-21\nlibclang-rt-21-dev-wasm32\n",
            "clang-20", "libclang-rt-20-dev"}),
    [](const ::testing::TestParamInfo<FuzzClangCase>& info) { return std::string(info.param.name); });

TEST(InstallDeps, AptGetWaitsForTheLockAndIsLeftAloneWhenNothingIsMissing) {
    StandIns stand_ins;
    CommandResult result = stand_ins.run("bash tools/install-deps play");
    ASSERT_EQ(result.status, 0) << described(result);
    const std::vector<std::string> calls = stand_ins.apt_calls();
    ASSERT_EQ(calls.size(), 4u);
    for (const std::string& call : calls) {
        EXPECT_TRUE(contains(words(call), "DPkg::Lock::Timeout=600")) << call;
    }
    EXPECT_TRUE(contains(words(calls[0]), "update")) << calls[0];
    EXPECT_TRUE(contains(words(calls[3]), "--no-install-recommends")) << calls[3];

    StandIns installed;
    std::string lines;
    for (const std::string& package : build) lines += package + " install ok installed\n";
    // Installed, with a trigger of another package still to run.
    lines.replace(lines.find("cmake install ok installed"), 26, "cmake install ok triggers-pending");
    installed.set_status(lines);
    result = installed.run("bash tools/install-deps play");
    EXPECT_EQ(result.status, 0) << described(result);
    EXPECT_EQ(result.output + result.errors, "");
    EXPECT_EQ(installed.apt_calls(), std::vector<std::string>{});
}

// Another apt holds dpkg's lock while it sets up one of the packages: install-deps says
// that it waits, waits, and then finds the package installed rather than installing it
// again.
TEST(InstallDeps, APackageAnotherAptIsSettingUpIsWaitedForNotReinstalled) {
    StandIns stand_ins;
    std::string lines;
    for (const std::string& package : build) {
        lines += package +
                 (package == "libncurses-dev" ? " install ok half-configured\n" : " install ok installed\n");
    }
    stand_ins.set_status(lines);
    const std::string other_apt = "flock " + quoted(stand_ins.lock_file().string()) +
                                  " bash -c 'touch \"$STAND_IN/held\"; sleep 1.5; echo \"libncurses-dev "
                                  "install ok installed\" >> \"$STAND_IN/status\"' & "
                                  "while [ ! -e \"$STAND_IN/held\" ]; do sleep 0.05; done; bash "
                                  "tools/install-deps play; status=$?; wait; exit $status";
    const CommandResult result = stand_ins.run(other_apt);
    ASSERT_EQ(result.status, 0) << described(result);
    EXPECT_NE(result.errors.find("another apt is setting up libncurses-dev"), std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("which holds " + stand_ins.lock_file().string()), std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("is done after"), std::string::npos) << result.errors;
    EXPECT_EQ(stand_ins.apt_calls(), std::vector<std::string>{});
}

// Before it installs, one line says what comes: the packages asked for, how many that
// makes with what they depend on, and the MiB downloaded and installed.
TEST(InstallDeps, SaysHowManyPackagesAndMiBBeforeInstalling) {
    StandIns stand_ins;
    const CommandResult result = stand_ins.run("bash tools/install-deps play");
    ASSERT_EQ(result.status, 0) << described(result);
    EXPECT_NE(
        result.output.find("installing cmake ninja-build g++ pkg-config libncurses-dev: 6 packages with "
                           "what they depend on, 6.0 MiB to download, 12.0 MiB installed\n"),
        std::string::npos)
        << result.output;
}

// Whoever runs it, apt is told that nobody answers its packages' questions, through
// sudo too (which drops the caller's DEBIAN_FRONTEND), and has no terminal to read one
// from; a configuration file someone changed is kept without a question.
TEST(InstallDeps, NoPackageCanAskAQuestionAsRootOrThroughSudo) {
    for (const int uid : {0, 1000}) {
        SCOPED_TRACE(uid == 0 ? "as root" : "as a user");
        StandIns stand_ins;
        const CommandResult result = stand_ins.run("bash tools/install-deps play", uid);
        ASSERT_EQ(result.status, 0) << described(result);
        const std::vector<std::string> seen = stand_ins.apt_surroundings();
        ASSERT_EQ(seen.size(), 4u);
        for (const std::string& line : seen)
            EXPECT_EQ(line, "DEBIAN_FRONTEND=noninteractive stdin=/dev/null");
        for (const std::string& call : stand_ins.apt_calls()) {
            EXPECT_TRUE(contains(words(call), "Dpkg::Options::=--force-confold")) << call;
            EXPECT_TRUE(contains(words(call), "Dpkg::Options::=--force-confdef")) << call;
        }
        EXPECT_EQ(stand_ins.sudo_calls().size(), uid == 0 ? 0u : 4u);
    }
}

// Another apt holds one of apt's locks on a fresh machine: install-deps names it, waits,
// says when the wait is over, and only then runs apt-get.
TEST(InstallDeps, AnotherAptsLockIsWaitedForAloud) {
    for (const char* lock : {"lists/lock", "archives/lock"}) {
        SCOPED_TRACE(lock);
        StandIns stand_ins;
        const std::string other_apt = "flock " + quoted(stand_ins.lock_file(lock).string()) +
                                      " bash -c 'touch \"$STAND_IN/held\"; sleep 1.5' & "
                                      "while [ ! -e \"$STAND_IN/held\" ]; do sleep 0.05; done; bash "
                                      "tools/install-deps play; status=$?; wait; exit $status";
        const CommandResult result = stand_ins.run(other_apt);
        ASSERT_EQ(result.status, 0) << described(result);
        const std::size_t waiting = result.errors.find("install-deps: waiting for flock (pid ");
        const std::size_t done = result.errors.find(" is done after ");
        ASSERT_NE(waiting, std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find("which holds " + stand_ins.lock_file(lock).string()), std::string::npos)
            << result.errors;
        ASSERT_NE(done, std::string::npos) << result.errors;
        EXPECT_LT(waiting, done);
        EXPECT_EQ(stand_ins.installed(), build);
    }
}

// A package left half set up by an apt that is gone is handed to apt-get once, which
// configures it.
TEST(InstallDeps, APackageLeftHalfSetUpIsFinishedByAptGet) {
    StandIns stand_ins;
    std::string lines;
    for (const std::string& package : build) {
        lines += package + (package == "g++" ? " install ok unpacked\n" : " install ok installed\n");
    }
    stand_ins.set_status(lines);
    const CommandResult result = stand_ins.run("bash tools/install-deps play");
    ASSERT_EQ(result.status, 0) << described(result);
    EXPECT_EQ(result.errors.find("waiting"), std::string::npos) << result.errors;
    EXPECT_EQ(stand_ins.installed(), std::vector<std::string>{"g++"});
}

TEST(InstallDeps, AnUnknownProfileIsRefused) {
    StandIns stand_ins;
    const CommandResult result = stand_ins.run("bash tools/install-deps play games");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.errors.find("no profile \"games\""), std::string::npos) << result.errors;
    EXPECT_EQ(stand_ins.apt_calls(), std::vector<std::string>{});
}

// Every label ctest knows has its packages in install-deps, and no other.
TEST(InstallDeps, KnowsEveryLabelOfTheTests) {
    const CommandResult labels = run_command(
        {"bash", (source_dir / "tools/install-deps").string(), "--labels"});
    ASSERT_EQ(labels.status, 0) << described(labels);
    // ctest writes the log of each run it makes into its top folder: a scratch folder
    // that only names this build's tests keeps the log of the run this test is part of.
    ScratchDir top;
    top.write_file("CTestTestfile.cmake", "subdirs(\"" + build_dir.string() + "\")\n");
    const CommandResult printed = run_script("ctest --print-labels", top.path());
    ASSERT_EQ(printed.status, 0) << described(printed);
    std::vector<std::string> known = words(printed.output.substr(printed.output.find("All Labels:") + 11));
    std::sort(known.begin(), known.end());
    EXPECT_EQ(words(labels.output), known);
}

}  // namespace
}  // namespace morvelis::e2e
