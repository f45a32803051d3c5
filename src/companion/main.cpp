// SPDX-License-Identifier: MIT
// The companion analyser's entry: its dialogue on the real terminal. Its messages name
// the command it was started by (the launcher passes on the one the player typed); no
// argument is read.
#include "companion/analyser.hpp"
#include "terminal/run_on_terminal.hpp"

int main(int, char** argv) {
    using namespace morvelis;
    return terminal::run_on_terminal(terminal::started_as(argv[0], "volkara.chn"), run_analyser);
}
