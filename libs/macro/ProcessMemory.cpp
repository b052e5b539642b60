/*
 * Reads the process's mapped and resident sizes from /proc/self/statm, converting page counts to
 * bytes. It also works out the default limit on how far a run may grow the process. That limit
 * comes from the machine's physical memory and, when an address-space limit is set, from the room
 * left below that limit.
 */
#include "libs/macro/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace vnmacro {

ProcessMemory ReadProcessMemory()
{
    ProcessMemory memory;
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return memory;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    // The first two fields of statm are the total and resident sizes in pages. If the file cannot
    // be read or parsed, both sizes stay 0.
    const bool read = std::fscanf(file, "%llu %llu", &size, &resident) == 2;
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    if (read && page > 0) {
        memory.mapped = size * static_cast<std::uint64_t>(page);
        memory.resident = resident * static_cast<std::uint64_t>(page);
    }
    return memory;
}

std::uint64_t DefaultMemoryBound()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    // For example, 16 GiB of physical pages gives a 4 GiB bound. If the page counts cannot be
    // read, the bound falls back to 1 GiB.
    std::uint64_t bound = pages > 0 && page > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page) / 4
                                                : std::uint64_t(1) << 30;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::uint64_t mapped = ReadProcessMemory().mapped;
        const std::uint64_t room = limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
        // For example, with an 8 GiB limit and 2 GiB already mapped, the room is 6 GiB, half of it
        // is 3 GiB, and the bound drops from 4 GiB to 3 GiB.
        bound = std::min(bound, room / 2);
    }
    return bound;
}

}  // namespace vnmacro
