// SPDX-License-Identifier: MIT
// Each step of the terminal set-up leaves its undo here; they run in reverse order,
// from the destructor on every path out, or explicitly before an exec.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace morvelis::terminal {

class UndoStack {
public:
    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;
    ~UndoStack() { run(); }

    void push(std::function<void()> undo) { steps_.push_back(std::move(undo)); }

    void run() noexcept {
        while (!steps_.empty()) {
            auto step = std::move(steps_.back());
            steps_.pop_back();
            step();
        }
    }

    bool empty() const { return steps_.empty(); }

private:
    std::vector<std::function<void()>> steps_;
};

}  // namespace morvelis::terminal
