#include "core/filelib/SampleAllocator.h"

#include <sys/mman.h>

namespace VnGraphFileLib {

void* AllocateHugePageAligned(std::size_t bytes)
{
    const std::size_t reserved = HugePageReservation(bytes);
    void* const p = ::operator new(reserved, std::align_val_t{HugePageSize});
#ifdef MADV_HUGEPAGE
    // Without huge pages (switched off, or no memory to compact) the bytes work in small ones.
    madvise(p, reserved / HugePageSize * HugePageSize, MADV_HUGEPAGE);
#endif
    return p;
}

void FreeHugePageAligned(void* p, std::size_t bytes) noexcept
{
#ifdef __cpp_sized_deallocation
    ::operator delete(p, HugePageReservation(bytes), std::align_val_t{HugePageSize});
#else
    static_cast<void>(bytes);
    ::operator delete(p, std::align_val_t{HugePageSize});
#endif
}

} // namespace VnGraphFileLib
