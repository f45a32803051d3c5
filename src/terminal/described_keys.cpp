// SPDX-License-Identifier: MIT
#include "terminal/described_keys.hpp"

#include "terminal/terminal_capabilities.hpp"

namespace morvelis::terminal {

const std::vector<KeyCapability>& key_capabilities() {
    static const std::vector<KeyCapability> capabilities = [] {
        std::vector<KeyCapability> all = {
            {"kcuu1", extended(scan::up)},
            {"kcud1", extended(scan::down)},
            {"kcub1", extended(scan::left)},
            {"kcuf1", extended(scan::right)},
            {"khome", extended(scan::home)},
            {"kend", extended(scan::end)},
            {"kpp", extended(scan::page_up)},
            {"knp", extended(scan::page_down)},
            {"kich1", extended(scan::insert)},
            {"kdch1", extended(scan::del)},
            {"kcbt", extended(scan::shift_tab)},
            {"kent", byte_key(13)},
            // The keypad's corners and centre, and the VT220's Find and Select.
            {"ka1", extended(scan::home)},
            {"ka3", extended(scan::page_up)},
            {"kb2", extended(scan::keypad_centre)},
            {"kbeg", extended(scan::keypad_centre)},
            {"kc1", extended(scan::end)},
            {"kc3", extended(scan::page_down)},
            {"kfnd", extended(scan::home)},
            {"kslt", extended(scan::end)},
            {"kf11", extended(scan::f11)},
            {"kf12", extended(scan::f12)},
            // Terminals send Shift+F1 to Shift+F12 as F13 to F24.
            {"kf23", extended(scan::shift_f11)},
            {"kf24", extended(scan::shift_f12)},
        };
        static const char* const names[] = {"kf1",  "kf2",  "kf3",  "kf4",  "kf5",  "kf6",  "kf7",
                                            "kf8",  "kf9",  "kf10", "kf13", "kf14", "kf15", "kf16",
                                            "kf17", "kf18", "kf19", "kf20", "kf21", "kf22"};
        for (int n = 0; n < 10; ++n) {
            const auto offset = static_cast<std::uint8_t>(n);
            all.push_back({names[n], extended(static_cast<std::uint8_t>(scan::f1 + offset))});
            all.push_back({names[10 + n], extended(static_cast<std::uint8_t>(scan::shift_f1 + offset))});
        }
        return all;
    }();
    return capabilities;
}

std::vector<DescribedKey> described_keys(const std::function<std::string(const char*)>& string_of) {
    std::vector<DescribedKey> keys;
    for (const KeyCapability& capability : key_capabilities()) {
        std::string sequence = string_of(capability.name);
        if (sequence.size() >= 2 && sequence[0] == '\x1b')
            keys.push_back({std::move(sequence), capability.key});
    }
    return keys;
}

std::vector<DescribedKey> described_keys() {
    return described_keys([](const char* name) { return capability_text(name); });
}

}  // namespace morvelis::terminal
