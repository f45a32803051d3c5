// SPDX-License-Identifier: MIT
#include "terminal/marking_platform.hpp"

#include <cerrno>
#include <string>

#include <unistd.h>

#include "terminal/marks.hpp"

namespace morvelis::bench {

namespace {

int changed_cells(const Screen& before, const Screen& after) {
    int changed = 0;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int column = 1; column <= screen_columns; ++column) {
            if (!(before.cell(row, column) == after.cell(row, column))) ++changed;
        }
    }
    return changed;
}

// The text of row 21 as far as a mark can carry it: printable ASCII, no separator.
std::string row_21_text(const Screen& screen) {
    std::string text;
    for (int column = 1; column <= screen_columns; ++column) {
        const auto ch = screen.cell(21, column).ch;
        text.push_back(ch >= 0x20 && ch < 0x7F && ch != ';' ? static_cast<char>(ch) : '.');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

void MarkingPlatform::mark_phase(std::string_view name) { write_mark("phase;" + std::string(name)); }

void MarkingPlatform::hold_at_phase(std::string_view name) {
    mark_phase(name);
    write_mark("H");
    // Straight from the terminal, past the platform: the byte is the reader's, not a key.
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
    }
}

void MarkingPlatform::present(const Screen& screen) {
    const MonoTime start = now();
    ForwardingPlatform::present(screen);
    const MonoTime end = now();
    const int changed = changed_cells(shown_, screen);
    shown_ = screen;
    write_mark("P;" + std::to_string(changed) + ";" + std::to_string(start.count()) + ";" +
               std::to_string(end.count()));
}

void MarkingPlatform::wait_input(std::optional<MonoTime> deadline) {
    write_mark("W;" + row_21_text(shown_));
    ForwardingPlatform::wait_input(deadline);
}

void MarkingPlatform::sleep_until(MonoTime deadline) {
    write_mark("S;" + std::to_string(deadline.count()));
    ForwardingPlatform::sleep_until(deadline);
}

void MarkingPlatform::write_mark(std::string_view kind_and_fields) {
    // Straight to the terminal, after the frame the terminal platform has flushed.
    std::string mark(mark_begin);
    mark += kind_and_fields;
    mark += mark_end;
    std::string_view rest = mark;
    while (!rest.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace morvelis::bench
