// SPDX-License-Identifier: MIT
#include "terminal/terminal_write.hpp"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace morvelis::terminal {

void write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone; nothing more to do
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace morvelis::terminal
