// SPDX-License-Identifier: MIT
// The keys a terminal's description names (its k* capabilities), as the PC keystrokes
// they stand for: what the key decoder takes beside its own tables. Only sequences that
// begin with Esc are taken: a key of one control byte (kbs=^H, or kcub1=^H on terminals
// whose Left arrow sends Backspace's byte) stays that byte, as the line rules read it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "terminal/key_sequences.hpp"

namespace morvelis::terminal {

// The keys named by `string_of(capability)` (empty: not offered).
std::vector<DescribedKey> described_keys(const std::function<std::string(const char*)>& string_of);

// The keys of the description set up now.
std::vector<DescribedKey> described_keys();

// The capabilities read, each with the keystroke it names.
struct KeyCapability {
    const char* name;
    Key key;
};
const std::vector<KeyCapability>& key_capabilities();

}  // namespace morvelis::terminal
