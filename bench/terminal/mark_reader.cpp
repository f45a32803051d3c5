// SPDX-License-Identifier: MIT
#include "terminal/mark_reader.hpp"

#include "terminal/marks.hpp"

namespace morvelis::bench {

namespace {

// Cuts marks out of a byte stream that arrives in arbitrary pieces and counts the bytes around
// them as output. Each piece is appended to pending_, and a complete mark is parsed and handed to
// the callback with the output counted since the previous one. What could still be an unfinished
// mark stays in pending_, uncounted, until the next call.
Mark parse(std::string_view body) {
    Mark mark;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = body.find(';', start);
        const std::string field(
            body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (first) {
            mark.kind = field;
            first = false;
        } else {
            mark.fields.push_back(field);
        }
        if (end == std::string_view::npos) return mark;
        start = end + 1;
    }
}

// How many bytes at the end of `text` could be the beginning of a mark.
std::size_t possible_mark_start(std::string_view text) {
    // The longest candidate is tried first: a text ending in ESC _ m holds back 3 bytes, one
    // ending in plain letters none.
    for (std::size_t length = std::min(text.size(), mark_begin.size() - 1); length > 0; --length) {
        if (text.substr(text.size() - length) == mark_begin.substr(0, length)) return length;
    }
    return 0;
}

}  // namespace

void MarkReader::feed(std::string_view bytes) {
    pending_.append(bytes);
    std::string_view rest = pending_;
    for (;;) {
        const std::size_t begin = rest.find(mark_begin);
        if (begin == std::string_view::npos) {
            const std::size_t keep = possible_mark_start(rest);
            since_mark_ += rest.size() - keep;
            total_output_ += rest.size() - keep;
            rest.remove_prefix(rest.size() - keep);
            break;
        }
        const std::size_t end = rest.find(mark_end, begin + mark_begin.size());
        since_mark_ += begin;
        total_output_ += begin;
        rest.remove_prefix(begin);
        // The rest now starts at mark_begin and the output ahead of it is counted, so the next
        // call finds the mark at 0 and counts nothing twice.
        if (end == std::string_view::npos) break;  // the rest of the mark is still to come
        Mark mark = parse(rest.substr(mark_begin.size(), end - begin - mark_begin.size()));
        mark.output_bytes = since_mark_;
        since_mark_ = 0;
        rest.remove_prefix(end - begin + mark_end.size());
        on_mark_(mark);
    }
    pending_ = std::string(rest);
}

}  // namespace morvelis::bench
