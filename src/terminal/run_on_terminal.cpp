// SPDX-License-Identifier: MIT
#include "terminal/run_on_terminal.hpp"

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include <unistd.h>

#include "console/program_end.hpp"
#include "terminal/signals.hpp"
#include "terminal/terminal_platform.hpp"
#include "terminal/undo_stack.hpp"

namespace morvelis::terminal {

namespace {

constexpr int exit_cannot_start = 2;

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

// The terminal given back at every end, with the last screen left on it.
class TerminalEnds final : public RunEnds {
public:
    TerminalEnds(TerminalPlatform& platform, const Console& console, const char* program_name)
        : platform_(platform), console_(console), program_name_(program_name) {}

    void finished() override { platform_.finish(console_.screen(), true); }
    // A terminal that went away gets nothing more written to it.
    void ended(const ProgramEnd& end) override {
        platform_.finish(console_.screen(), end.reason != EndReason::hang_up);
    }
    void failed(const std::exception& error) override {
        platform_.finish(console_.screen(), true);
        std::fprintf(stderr, "%s: internal error: %s\n", program_name_, error.what());
    }

private:
    TerminalPlatform& platform_;
    const Console& console_;
    const char* program_name_;
};

// The platform and the console (screen models, the frame writer, key tables: tens of KB)
// live in this function's frame, entered once the crash handler is in place.
[[gnu::noinline]] int run_started(const char* program_name, const std::function<void(Console&)>& body,
                                  std::terminate_handler usual_terminate) {
    std::optional<TerminalPlatform> platform;
    try {
        platform.emplace(program_name);
    } catch (const TerminalStartError& error) {
        std::fprintf(stderr, "%s: %s\n", program_name, error.what());
        return exit_cannot_start;
    } catch (const ProgramEnd& end) {  // a signal while it waited for the foreground
        return end.exit_status();
    } catch (const std::bad_alloc&) {
        out_of_memory_at_start();
    }
    std::set_terminate(usual_terminate);

    Console console(*platform);
    TerminalEnds ends(*platform, console, program_name);
    return run_to_end([&] { body(console); }, ends);
}

}  // namespace

const char* started_as(const char* argv0, const char* usual_name) {
    if (argv0 == nullptr) return usual_name;
    const char* slash = std::strrchr(argv0, '/');
    const char* name = slash != nullptr ? slash + 1 : argv0;
    return *name != '\0' ? name : usual_name;
}

int run_on_terminal(const char* program_name, const std::function<void(Console&)>& body) {
    starting_program = program_name;
    const std::terminate_handler usual_terminate = std::set_terminate(out_of_memory_at_start);
    // The crash handler before the platform's frame: a stack of 16 to 48 KB has no room
    // for that frame, and running out there says so too. The platform installs the
    // handler again for itself, as it does wherever it is made.
    UndoStack crash_undo;
    install_crash_handler(crash_undo, program_name);
    return run_started(program_name, body, usual_terminate);
}

}  // namespace morvelis::terminal
