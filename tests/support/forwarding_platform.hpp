// SPDX-License-Identifier: MIT
// A Platform that passes every call on to another one: the base of the platforms of the
// tests and the benchmarks that watch or steer a few of the calls and leave the rest to
// the platform beneath.
#pragma once

#include <string>

#include "console/platform.hpp"

namespace morvelis {

class ForwardingPlatform : public Platform {
public:
    explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

    void present(const Screen& screen) override { inner_.present(screen); }
    std::optional<Key> take_key() override { return inner_.take_key(); }
    bool take_break() override { return inner_.take_break(); }
    void wait_input(std::optional<MonoTime> deadline) override { inner_.wait_input(deadline); }
    void sleep_until(MonoTime deadline) override { inner_.sleep_until(deadline); }
    MonoTime now() override { return inner_.now(); }
    ClockTime time_of_day() override { return inner_.time_of_day(); }
    void ring_bell() override { inner_.ring_bell(); }
    void play_tone(MonoTime start, MonoTime length) override { inner_.play_tone(start, length); }
    HandOverFailure replace_process(const std::string& file_name) override {
        return inner_.replace_process(file_name);
    }

private:
    Platform& inner_;
};

}  // namespace morvelis
