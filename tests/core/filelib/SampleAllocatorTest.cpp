#include "core/filelib/SampleAllocator.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using VnGraphFileLib::HugePageSize;
using VnGraphFileLib::SampleAllocator;
using VnGraphFileLib::SampleBytes;

namespace {

std::uint8_t PatternAt(std::size_t i)
{
    return static_cast<std::uint8_t>(i * 7 + i / 251);
}

bool HoldsPattern(const SampleBytes& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != PatternAt(i))
            return false;
    }
    return true;
}

bool OnHugePageBoundary(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % HugePageSize == 0;
}

// A mapping of the process and whether it is marked for huge pages.
struct Mapping
{
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool hugePages = false;
};

std::vector<Mapping> Mappings()
{
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    while (std::getline(smaps, line)) {
        if (line.starts_with("VmFlags:")) {
            if (!mappings.empty())
                mappings.back().hugePages = line.find(" hg") != std::string::npos;
            continue;
        }
        const std::size_t dash = line.find('-');
        const std::size_t space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || dash > space ||
            line.find_first_not_of("0123456789abcdef") != dash)
            continue;
        mappings.push_back({std::stoull(line.substr(0, dash), nullptr, 16),
                            std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16), false});
    }
    return mappings;
}

// Whether every mapping that overlaps [first, last) is (`hugePages`) or is not marked.
bool RangeMarked(const std::vector<Mapping>& mappings, std::uintptr_t first, std::uintptr_t last, bool hugePages)
{
    bool overlapped = false;
    for (const Mapping& m : mappings) {
        if (m.start < last && first < m.end) {
            overlapped = true;
            if (m.hugePages != hugePages)
                return false;
        }
    }
    return overlapped;
}

} // namespace

// The bytes survive every reallocation while a vector grows past the huge-page size and shrinks
// back below it; the large buffers start on a huge-page boundary.
TEST(SampleAllocator, KeepsBytesAcrossTheHugePageSize)
{
    SampleBytes bytes;
    const std::uint8_t* buffer = nullptr;
    int largeBuffers = 0;
    for (std::size_t i = 0; i < 5 * HugePageSize + 123; ++i) {
        bytes.push_back(PatternAt(i));
        if (bytes.data() != buffer) {
            buffer = bytes.data();
            ASSERT_TRUE(HoldsPattern(bytes)) << "at " << bytes.size() << " bytes";
            if (bytes.capacity() >= HugePageSize) {
                ++largeBuffers;
                EXPECT_TRUE(OnHugePageBoundary(buffer)) << "capacity " << bytes.capacity();
            }
        }
    }
    EXPECT_GE(largeBuffers, 2);
    EXPECT_TRUE(HoldsPattern(bytes));

    for (const std::size_t kept : {HugePageSize, HugePageSize - 1, std::size_t{1000}, std::size_t{0}}) {
        bytes.resize(kept);
        bytes.shrink_to_fit();
        EXPECT_EQ(bytes.size(), kept);
        EXPECT_TRUE(HoldsPattern(bytes)) << kept << " bytes kept";
    }

    SampleBytes exact(HugePageSize);
    EXPECT_TRUE(OnHugePageBoundary(exact.data()));
    SampleBytes moved = std::move(exact);
    EXPECT_TRUE(OnHugePageBoundary(moved.data()));
    EXPECT_EQ(moved.size(), HugePageSize);
}

// Only the whole huge pages of a large buffer are marked for huge pages: the tail stays in small
// pages, so nothing becomes resident beyond the bytes, unless rounding it up to a whole page adds
// at most 1/16 of the rounded size; then that page is taken and marked too.
TEST(SampleAllocator, MarksOnlyTheWholeHugePages)
{
#ifndef MADV_HUGEPAGE
    GTEST_SKIP() << "no huge pages here";
#else
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "the kernel has no transparent huge pages";
    const std::size_t page = 4096;
    struct Case
    {
        std::size_t bytes;
        std::size_t wholePages;
    };
    // 3.75 huge pages: the quarter page that rounds it up to 4 is 1/16 of the 4.
    const std::size_t roundedFromFour = 4 * HugePageSize - HugePageSize / 4;
    // The same from below one page.
    const std::size_t roundedFromOne = HugePageSize - HugePageSize / 16;
    for (const Case c : {Case{HugePageSize, 1}, Case{3 * HugePageSize + 5 * page + 100, 3},
                         Case{roundedFromFour - 1, 3}, Case{roundedFromFour, 4}, Case{roundedFromOne, 1}}) {
        SampleAllocator<std::uint8_t> allocator;
        const std::vector<Mapping> before = Mappings();
        std::uint8_t* p = allocator.allocate(c.bytes);
        for (std::size_t i = 0; i < c.bytes; i += page)
            p[i] = 1;
        p[c.bytes - 1] = 1;
        const auto start = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t tail = start + c.wholePages * HugePageSize;
        const std::uintptr_t end = start + (c.bytes + page - 1) / page * page;
        const std::vector<Mapping> mappings = Mappings();
        EXPECT_TRUE(OnHugePageBoundary(p));
        EXPECT_TRUE(RangeMarked(mappings, start, tail, true)) << c.bytes << " bytes";
        // Heap memory that an earlier large buffer left marked says nothing of this one.
        if (tail < end && !RangeMarked(before, tail, end, true)) {
            EXPECT_TRUE(RangeMarked(mappings, tail, end, false)) << c.bytes << " bytes";
        }
        allocator.deallocate(p, c.bytes);
    }
#endif
}
