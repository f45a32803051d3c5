// SPDX-License-Identifier: MIT
// A fixture for end-to-end tests of one built program: it is started from a scratch
// folder of its own in a tmux pane, through a shell that records the terminal settings
// before and after it and its exit status, and keeps the pane open afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tmux_session.hpp"

namespace morvelis::e2e {

class ProgramInPane : public ::testing::Test {
protected:
    explicit ProgramInPane(std::string program) : program_(std::move(program)) {}

    void SetUp() override {
        const auto built = bin_dir() / program_;
        if (!std::filesystem::exists(built)) GTEST_SKIP() << program_ << " is not built";
        // Started from the scratch folder, as ./<program>, where the tests find it.
        std::filesystem::create_symlink(built, dir / program_);
    }

    // The program as "./<program>"; `options.command` replaces the whole shell line.
    TmuxSession& start(SessionOptions options = {}) {
        if (options.command.empty()) options.command = recording_terminal_settings("./" + program_);
        options.working_directory = dir.path();
        session = std::make_unique<TmuxSession>(std::move(options));
        return *session;
    }

    // Starts the program and waits until the pane shows `text`.
    TmuxSession& start_showing(std::string_view text, SessionOptions options = {}) {
        TmuxSession& pane = start(std::move(options));
        EXPECT_TRUE(pane.wait_for(text)) << pane.capture();
        return pane;
    }

    // The exit status of the program, once it has ended.
    std::optional<int> wait_for_exit(Timeout timeout = 10s) {
        return wait_for_recorded_exit(dir.path(), timeout);
    }
    // Ready for another run in the same folder.
    void forget_exit() { std::filesystem::remove(dir / "exit.status"); }

    int program_pid() {
        const auto pids = find_processes(program_.substr(0, 15), dir.path());
        return pids.empty() ? -1 : pids.front();
    }

    // The program left the terminal as it found it: the same settings, the normal
    // screen and a visible cursor.
    void expect_terminal_restored() {
        ASSERT_TRUE(dir.read_file("stty.before"));
        EXPECT_EQ(dir.read_file("stty.before"), dir.read_file("stty.after"));
        EXPECT_EQ(session->display("#{alternate_on} #{cursor_flag}"), "0 1");
    }

    std::string row(int n) {
        const auto rows = session->rows();
        return n >= 1 && n <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(n - 1)]
                                                            : std::string();
    }

    bool shows(std::string_view text) { return session->capture().find(text) != std::string::npos; }

    ScratchDir dir;
    std::unique_ptr<TmuxSession> session;

private:
    std::string program_;
};

}  // namespace morvelis::e2e
