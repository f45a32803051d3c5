// SPDX-License-Identifier: MIT
#include "web/run_on_web.hpp"

#include <exception>

#include "console/program_end.hpp"
#include "web/web_platform.hpp"

namespace morvelis::web {

namespace {

// The page told of every end; after a hand-over the other program takes its place.
class PageEnds final : public RunEnds {
public:
    PageEnds(WebPlatform& platform, const Console& console) : platform_(platform), console_(console) {}

    void hand_over() { handed_over_ = true; }

    void finished() override {
        if (handed_over_) platform_.finish_handed_over();
        else platform_.finish_ended(console_.screen());
    }
    void ended(const ProgramEnd&) override { platform_.finish_ended(console_.screen()); }
    void failed(const std::exception& error) override {
        platform_.finish_failed(console_.screen(), error.what());
    }

private:
    WebPlatform& platform_;
    const Console& console_;
    bool handed_over_ = false;
};

}  // namespace

int run_on_web(const std::function<void(Console&)>& body) {
    WebPlatform platform;
    Console console(platform);
    PageEnds ends(platform, console);
    return run_to_end(
        [&] {
            try {
                body(console);
            } catch (const HandedOverInPage&) {
                ends.hand_over();
            }
        },
        ends);
}

}  // namespace morvelis::web
