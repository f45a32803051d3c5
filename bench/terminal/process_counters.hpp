// What the kernel counts for a process, read from /proc from outside it: how often it
// was switched off the processor (each wake-up costs one) and its peak resident memory.
#pragma once

#include <cstdint>
#include <optional>

#include <sys/types.h>

namespace morvelis::bench {

// Voluntary plus involuntary context switches of every thread of `pid`
// (/proc/<pid>/task/*/status); nullopt once the process is gone.
std::optional<std::int64_t> context_switches(pid_t pid);

// VmHWM of /proc/<pid>/status in KiB: the process's own peak, which ru_maxrss of a
// forked child would mix with its parent's.
std::optional<std::int64_t> peak_resident_kib(pid_t pid);

}  // namespace morvelis::bench
