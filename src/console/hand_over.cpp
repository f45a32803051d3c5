// SPDX-License-Identifier: MIT
// The hand-over to the companion program: this process is replaced, or the error
// report says why it could not be.
#include "console/hand_over.hpp"

namespace morvelis {

HandOverFailure Console::replace_process(const std::string& file_name) {
    // The screen stays as it is for the companion program; bring the display up to
    // date with it first.
    platform_.present(screen_);
    return platform_.replace_process(file_name);
}

void hand_over(Console& console, const std::string& file_name) {
    switch (console.replace_process(file_name)) {
        case HandOverFailure::missing: console.fail(error_file_missing);
        case HandOverFailure::not_startable: break;
    }
    console.fail(error_not_startable);
}

}  // namespace morvelis
