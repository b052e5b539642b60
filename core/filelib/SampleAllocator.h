#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace VnGraphFileLib {

// Memory of large sample buffers goes to the kernel in 2 MiB pages where it can: the first write
// to each new 4 KiB page is slow, and a program's first open writes megabytes of new memory.
constexpr std::size_t HugePageSize = std::size_t{2} << 20;

// The bytes to take for a buffer of `bytes`: rounded up to whole huge pages when that adds at most
// 1/16 of the rounded size, so a buffer whose tail nearly fills a page gets the whole page in one
// fault instead of hundreds of small ones, at most 6.25% more memory; otherwise `bytes` as it is.
constexpr std::size_t HugePageReservation(std::size_t bytes)
{
    const std::size_t rounded = (bytes + HugePageSize - 1) / HugePageSize * HugePageSize;
    return rounded - bytes <= rounded / 16 ? rounded : bytes;
}

// HugePageSize-aligned memory for `bytes` bytes (HugePageReservation at least HugePageSize): the
// whole 2 MiB pages of its reservation are marked for huge pages; a tail past the last whole page
// stays in small pages, so nothing is resident beyond what the bytes use. Throws std::bad_alloc.
void* AllocateHugePageAligned(std::size_t bytes);
// Frees what AllocateHugePageAligned gave for the same `bytes`.
void FreeHugePageAligned(void* p, std::size_t bytes) noexcept;

// The allocator of the byte vectors that hold a channel's samples: while the reservation stays
// below HugePageSize it is std::allocator; from there on it hands out AllocateHugePageAligned
// memory. Stateless: all instances are equal, so vectors move and swap their buffers.
template <typename T>
class SampleAllocator
{
public:
    using value_type = T;

    SampleAllocator() noexcept = default;
    template <typename U>
    SampleAllocator(const SampleAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>()))
            throw std::bad_array_new_length();
        if (HugePageReservation(n * sizeof(T)) < HugePageSize)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(AllocateHugePageAligned(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (HugePageReservation(n * sizeof(T)) < HugePageSize)
            std::allocator<T>().deallocate(p, n);
        else
            FreeHugePageAligned(p, n * sizeof(T));
    }

    template <typename U>
    friend bool operator==(const SampleAllocator&, const SampleAllocator<U>&) noexcept
    {
        return true;
    }
};

// The bytes of a channel's samples, from the file's reader to the raw-data block.
using SampleBytes = std::vector<std::uint8_t, SampleAllocator<std::uint8_t>>;

} // namespace VnGraphFileLib
