// SPDX-License-Identifier: MIT
// The hand-over to the companion program: this process is replaced, or the error
// report says why it could not be.
#include "console/hand_over.hpp"

namespace morvelis {

void hand_over(Console& console, const std::string& file_name) {
    switch (console.replace_process(file_name)) {
        case HandOverFailure::missing: console.fail(error_file_missing);
        case HandOverFailure::not_startable: break;
    }
    console.fail(error_not_startable);
}

}  // namespace morvelis
