// SPDX-License-Identifier: MIT
#include "console/web/run_on_web.hpp"

#include <exception>

#include "console/program_end.hpp"
#include "console/web/web_platform.hpp"

namespace morvelis::web {

namespace {

constexpr int exit_internal_error = 70;

}  // namespace

int run_on_web(const std::function<void(Console&)>& body) {
    WebPlatform platform;
    Console console(platform);
    try {
        body(console);
        platform.finish_ended(console.screen());
        return 0;
    } catch (const ProgramEnd& end) {
        platform.finish_ended(console.screen());
        return end.exit_status();
    } catch (const HandedOverInPage&) {
        platform.finish_handed_over();
        return 0;
    } catch (const std::exception& error) {
        platform.finish_failed(console.screen(), error.what());
        return exit_internal_error;
    }
}

}  // namespace morvelis::web
