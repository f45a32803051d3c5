// SPDX-License-Identifier: MIT
// The name a program's messages give it: the last part of the path it was started by,
// as a launcher passes on the command the player typed.
#include <gtest/gtest.h>

#include <string>

#include "terminal/run_on_terminal.hpp"

namespace morvelis::terminal {
namespace {

struct NameCase {
    const char* argv0;
    std::string name;
};

TEST(StartedAs, TheLastPartOfThePathOrTheUsualName) {
    const NameCase cases[] = {
        {"volkara", "volkara"},
        {"/usr/games/volkara", "volkara"},
        {"./volkara.chn", "volkara.chn"},
        {"/home/p/.local/bin/my game", "my game"},
        {"", "usual"},
        {"folder/", "usual"},
        {nullptr, "usual"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(started_as(c.argv0, "usual"), c.name) << (c.argv0 ? c.argv0 : "(none)");
    }
}

}  // namespace
}  // namespace morvelis::terminal
