// SPDX-License-Identifier: MIT
// Splits what a benchmark program writes to its terminal into the terminal platform's
// own output and the marks beside it (marks.hpp). The output bytes since the previous
// frame belong to the frame whose present mark follows them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvelis::bench {

struct Mark {
    std::string kind;                 // P, S, W or phase
    std::vector<std::string> fields;  // after the kind
    std::size_t output_bytes = 0;     // terminal output since the previous mark

    std::int64_t number(std::size_t i) const { return std::stoll(fields.at(i)); }
};

class MarkReader {
public:
    explicit MarkReader(std::function<void(const Mark&)> on_mark) : on_mark_(std::move(on_mark)) {}

    // Feeds bytes as they arrive; a mark split across two reads is kept until complete.
    void feed(std::string_view bytes);

    std::size_t output_bytes() const { return total_output_; }

private:
    std::function<void(const Mark&)> on_mark_;
    std::string pending_;
    std::size_t since_mark_ = 0;
    std::size_t total_output_ = 0;
};

}  // namespace morvelis::bench
