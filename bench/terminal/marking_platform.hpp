// SPDX-License-Identifier: MIT
// A Platform that passes every call to the terminal platform and writes a mark (see
// marks.hpp) beside each present, sleep and wait for keys, with the count of cells
// the frame changed in the screen model and the times the frame took.
#pragma once

#include <string_view>

#include "console/screen.hpp"
#include "support/forwarding_platform.hpp"

namespace morvelis::bench {

class MarkingPlatform final : public ForwardingPlatform {
public:
    explicit MarkingPlatform(Platform& inner) : ForwardingPlatform(inner) {}

    void mark_phase(std::string_view name);
    // A phase mark, and then the program rests until the reader types one byte: the
    // reader reads the program's counters while nothing runs.
    void hold_at_phase(std::string_view name);

    void present(const Screen& screen) override;
    void wait_input(std::optional<MonoTime> deadline) override;
    void sleep_until(MonoTime deadline) override;

private:
    void write_mark(std::string_view kind_and_fields);

    Screen shown_;  // the model as of the last present; the terminal starts blank
};

}  // namespace morvelis::bench
