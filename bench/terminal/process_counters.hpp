// SPDX-License-Identifier: MIT
// What the kernel counts for a process, read from /proc from outside it: how often it
// was switched off the processor (each wake-up costs one) and its peak resident memory.
#pragma once

#include <cstdint>
#include <optional>

#include <sys/types.h>

namespace morvelis::bench {

// Context switches of every thread of `pid` (/proc/<pid>/task/*/status), nullopt once
// the process is gone: voluntary ones are its own waits, involuntary ones the
// scheduler's preemptions, which a busy machine adds. A wake-up is either.
struct ContextSwitches {
    std::int64_t voluntary = 0;
    std::int64_t involuntary = 0;
    std::int64_t total() const { return voluntary + involuntary; }
};
std::optional<ContextSwitches> context_switches(pid_t pid);

// The time every thread of `pid` has run on a processor, in nanoseconds, from
// /proc/<pid>/schedstat: what its work cost, apart from the time it waited for a
// processor on a busy machine.
std::optional<std::int64_t> processor_ns(pid_t pid);

// VmHWM of /proc/<pid>/status in KiB: the process's own peak, which ru_maxrss of a
// forked child would mix with its parent's.
std::optional<std::int64_t> peak_resident_kib(pid_t pid);

}  // namespace morvelis::bench
