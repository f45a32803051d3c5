// SPDX-License-Identifier: MIT
// The keyboard queue and the stop request. Keys are moved from the platform into the
// queue whenever the console looks at keys; the break key only sets the stop request,
// which is acted on at the stop checks.
#include "console/console.hpp"

namespace morvelis {

namespace {

// Keys beyond this many waiting are dropped, so a pasted flood cannot grow memory
// without end; no dialogue reads anywhere near as many.
constexpr std::size_t key_queue_limit = 4096;

}  // namespace

void Console::collect_keys() {
    while (const auto key = platform_.take_key()) {
        if (keys_.size() < key_queue_limit) keys_.push_back(*key);
    }
}

void Console::discard_keys() {
    keys_.clear();
    while (platform_.take_key()) {
    }
}

void Console::act_on_stop_request() {
    stop_requested_ = false;
    discard_keys();
    end_program(EndReason::stop_request);
}

std::string Console::poll_key() {
    collect_keys();
    if (keys_.empty()) return "";
    stop_check();  // a stop requested while polling ends here, and the key is discarded
    const Key key = keys_.front();
    keys_.pop_front();
    if (key.ch != 0) return std::string(1, static_cast<char>(key.ch));
    return std::string{'\0', static_cast<char>(key.scan)};
}

bool Console::key_waiting() {
    collect_keys();
    return !keys_.empty();
}

void Console::block_until_key() {
    collect_keys();
    if (!keys_.empty()) return;
    bring_display_up_to_date();
    while (keys_.empty()) {
        wait_for_input();
        // A break is only noted here; the next stop check acts on it.
        if (platform_.take_break()) stop_requested_ = true;
        collect_keys();
    }
}

void Console::present_and_wait_until_shown() {
    platform_.present_and_wait_until_shown(screen_);
    if (platform_.take_break()) stop_requested_ = true;
}

}  // namespace morvelis
