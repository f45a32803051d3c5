// SPDX-License-Identifier: MIT
#include "console/terminal/run_on_terminal.hpp"

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include <unistd.h>

#include "console/program_end.hpp"
#include "console/terminal/terminal_platform.hpp"

namespace morvelis::terminal {

namespace {

constexpr int exit_cannot_start = 2;
constexpr int exit_internal_error = 70;

const char* starting_program = "";

// With too little memory the C++ runtime cannot even allocate the exception of a
// refusal and terminates without one; at start-up nothing else leads there.
[[noreturn]] void out_of_memory_at_start() {
    for (const char* part : {starting_program, ": out of memory at start-up\n"}) {
        ssize_t ignored = ::write(STDERR_FILENO, part, std::strlen(part));
        (void)ignored;
    }
    ::_exit(exit_cannot_start);
}

}  // namespace

const char* started_as(const char* argv0, const char* usual_name) {
    if (argv0 == nullptr) return usual_name;
    const char* slash = std::strrchr(argv0, '/');
    const char* name = slash != nullptr ? slash + 1 : argv0;
    return *name != '\0' ? name : usual_name;
}

int run_on_terminal(const char* program_name, const std::function<void(Console&)>& body) {
    std::optional<TerminalPlatform> platform;
    starting_program = program_name;
    const std::terminate_handler usual_terminate = std::set_terminate(out_of_memory_at_start);
    try {
        platform.emplace(program_name);
    } catch (const TerminalStartError& error) {
        std::fprintf(stderr, "%s: %s\n", program_name, error.what());
        return exit_cannot_start;
    } catch (const std::bad_alloc&) {
        out_of_memory_at_start();
    }
    std::set_terminate(usual_terminate);

    Console console(*platform);
    try {
        body(console);
        platform->finish(console.screen(), true);
        return 0;
    } catch (const ProgramEnd& end) {
        // A terminal that went away gets nothing more written to it.
        platform->finish(console.screen(), end.reason != EndReason::hang_up);
        return end.exit_status();
    } catch (const std::exception& error) {
        platform->finish(console.screen(), true);
        std::fprintf(stderr, "%s: internal error: %s\n", program_name, error.what());
        return exit_internal_error;
    }
}

}  // namespace morvelis::terminal
