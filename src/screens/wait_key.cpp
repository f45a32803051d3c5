// SPDX-License-Identifier: MIT
#include "screens/front_screens.hpp"

namespace morvelis {

// Blocks only after an empty poll and never returns an empty text, so callers may take front().
std::string wait_key(Console& console) {
    for (;;) {
        std::string key = console.poll_key();
        if (!key.empty()) return key;
        console.block_until_key();
    }
}

}  // namespace morvelis
