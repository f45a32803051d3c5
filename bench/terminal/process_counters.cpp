// SPDX-License-Identifier: MIT
#include "terminal/process_counters.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace morvelis::bench {

namespace {

// The number after `key` in a status file, summed over every line that has it.
std::optional<std::int64_t> status_field(const std::filesystem::path& status, std::string_view key) {
    std::ifstream file(status);
    if (!file) return std::nullopt;
    // Stays empty if no line has the key, which callers can tell from a count of 0.
    std::optional<std::int64_t> value;
    std::string line;
    while (std::getline(file, line)) {
        // The key must open the line, so "voluntary_ctxt_switches:" does not match the
        // nonvoluntary line.
        if (line.compare(0, key.size(), key) != 0) continue;
        // stoll skips the blanks before the number and stops at a unit behind it: "5120 kB" gives
        // 5120.
        value = value.value_or(0) + std::stoll(line.substr(key.size()));
    }
    return value;
}

}  // namespace

// Adds up the threads, because a status file counts the switches of one thread only.
std::optional<ContextSwitches> context_switches(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    ContextSwitches total;
    bool found = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const auto voluntary = status_field(task.path() / "status", "voluntary_ctxt_switches:");
        const auto involuntary = status_field(task.path() / "status", "nonvoluntary_ctxt_switches:");
        // A thread can end between the listing and the reading; it is left out of the sum.
        if (!voluntary || !involuntary) continue;
        total.voluntary += *voluntary;
        total.involuntary += *involuntary;
        found = true;
    }
    if (error || !found) return std::nullopt;
    return total;
}

std::optional<std::int64_t> processor_ns(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
    std::int64_t on_processor = 0;
    if (!(file >> on_processor)) return std::nullopt;
    return on_processor;
}

std::optional<std::int64_t> peak_resident_kib(pid_t pid) {
    return status_field("/proc/" + std::to_string(pid) + "/status", "VmHWM:");
}

}  // namespace morvelis::bench
