#pragma once

#include <cstdint>

namespace vnmacro {

// The process's sizes in bytes, from the system's account of it; 0 when it cannot be read.
struct ProcessMemory {
    std::uint64_t resident = 0;  // in memory now
    std::uint64_t mapped = 0;    // the address space it holds
};
ProcessMemory ReadProcessMemory();

// How much a run may grow the process's resident size: a quarter of the machine's memory, and
// under an address-space limit at most half of the space left below it now (a process that
// reaches the limit cannot allocate and ends).
std::uint64_t DefaultMemoryBound();

}  // namespace vnmacro
