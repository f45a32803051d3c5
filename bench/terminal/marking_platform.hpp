// A Platform that passes every call to the terminal platform and writes a mark (see
// marks.hpp) beside each present, sleep and wait for keys, with the count of cells
// the frame changed in the screen model and the times the frame took.
#pragma once

#include <string_view>

#include "console/platform.hpp"
#include "console/screen.hpp"

namespace morvelis::bench {

class MarkingPlatform final : public Platform {
public:
    explicit MarkingPlatform(Platform& inner) : inner_(inner) {}

    void mark_phase(std::string_view name);

    void present(const Screen& screen) override;
    std::optional<Key> take_key() override { return inner_.take_key(); }
    bool take_break() override { return inner_.take_break(); }
    void wait_input(std::optional<MonoTime> deadline) override;
    void sleep_until(MonoTime deadline) override;
    MonoTime now() override { return inner_.now(); }
    ClockTime time_of_day() override { return inner_.time_of_day(); }
    void ring_bell() override { inner_.ring_bell(); }
    HandOverFailure replace_process(const std::string& file_name) override {
        return inner_.replace_process(file_name);
    }

private:
    void write_mark(std::string_view kind_and_fields);

    Platform& inner_;
    Screen shown_;  // the model as of the last present; the terminal starts blank
};

}  // namespace morvelis::bench
