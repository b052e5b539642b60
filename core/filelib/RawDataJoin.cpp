/*
 * Joins two sample blocks, with MergeRawDataPair choosing the way from the current block's
 * interval. Grid blocks go through MergeRegularRawData. It checks that counts, byte sizes and last
 * times agree, then asks ComputeJoinShift for the offset that puts the following block on the
 * current grid, then overwrites or appends element bytes from the matching index. Blocks with
 * per-sample times go through MergeIrregularRawData, a two-pointer merge by time into a new byte
 * store. ComputeJoinShift throws its refusals, and MergeRegularRawData catches them and returns
 * them.
 */
#include "core/filelib/RawDataJoin.h"

#include "core/filelib/GChRawData.h"
#include "core/filelib/WrapArith.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace VnGraphFileLib {

namespace {

Result Refusal(int code, int tag)
{
    return Result(code, tag, {});
}

// The last sample time that first time, count and interval give.
std::int64_t GridLastTime(const GChRawData& block, std::int64_t count)
{
    // Example: first time 1000, interval 500 and count 4 give 1000 + 3 x 500 = 2500. Callers have
    // refused count 0, which would give a time one interval before the first.
    return WrapAdd(block.GetFirstTime(), WrapMul(count - 1, block.GetInterval()));
}

// The offset that moves a time `remainder` ms past a grid point of `interval` onto the nearest
// one: back by the remainder below half an interval, else forward to the next point.
std::int64_t SnapToGrid(std::int64_t remainder, std::int64_t interval)
{
    // Example with interval 1000: remainder 300 gives -300, 500 gives +500 (exactly half moves
    // forward) and 800 gives +200. For interval 999 the half is 499, so remainder 499 already
    // moves forward.
    return remainder < interval / 2 ? -remainder : interval - remainder;
}

[[noreturn]] void RefuseShift(int tag)
{
    // Thrown rather than returned because ComputeJoinShift's return value is the offset itself.
    throw Result(199, tag, {});
}

} // namespace

Result MergeRawDataPair(int mode, GChRawData& current, const GChRawData& following,
                        std::int64_t tolerance)
{
    // Only -1 marks per-sample times. Every other interval, 0 included, takes the grid path, which
    // refuses 0 on its own.
    if (current.GetInterval() == -1)
        return MergeIrregularRawData(mode, current, following);
    return MergeRegularRawData(mode, current, following, tolerance);
}

Result MergeRegularRawData(int mode, GChRawData& current, const GChRawData& following,
                           std::int64_t tolerance)
{
    if (current.GetClassName() != following.GetClassName())
        return Refusal(108, 7000);
    if (current.GetFirstTime() > following.GetFirstTime())
        return Refusal(115, 7001);
    if (current.GetCount() == 0)
        return Refusal(117, 7002);
    if (following.GetCount() == 0)
        return Refusal(117, 7003);
    if (current.GetInterval() != following.GetInterval())
        return Refusal(103, 7004);
    const std::int64_t interval = current.GetInterval();
    if (interval == -1 || interval == 0)
        return Refusal(103, 7005);
    // The last time must sit on the grid, because the merged block's last time is later recomputed
    // from the count alone.
    if (GridLastTime(current, current.GetCount()) != current.GetLastTime())
        return Refusal(116, 7006);
    if (GridLastTime(following, following.GetCount()) != following.GetLastTime())
        return Refusal(116, 7007);
    const std::uint64_t size = current.GetElementSize();
    if (size != following.GetElementSize() || size == 0)
        return Refusal(199, 7008);
    const std::uint64_t currentBytes = current.GetStore().size();
    const std::uint64_t followingBytes = following.GetStore().size();
    if (currentBytes % size != 0)
        return Refusal(199, 7009);
    if (followingBytes % size != 0)
        return Refusal(199, 7010);
    // The count must match the bytes exactly, since the merged count is later derived from the
    // byte size.
    if (currentBytes / size != current.GetCount())
        return Refusal(199, 7011);
    if (followingBytes / size != following.GetCount())
        return Refusal(199, 7012);

    std::int64_t offset = 0;
    try {
        offset = ComputeJoinShift(current, following, tolerance);
    } catch (const Result& refusal) {
        return refusal;
    }

    // Example: current samples at 0, 1000 and 2000, so the next slot is 3000. A following block
    // starting at 3200 and shifted by -200 lands on 3000 and is appended. One that lands on 4000
    // stays apart (119).
    const std::int64_t followingFirst = WrapAdd(following.GetFirstTime(), offset);
    const std::int64_t nextSlot = WrapAdd(current.GetLastTime(), interval);
    if (followingFirst > nextSlot)
        return Result(MergeKeptApart, 0, {});
    // Below the next slot, the first following sample falls on an index the current block already
    // holds, and strict mode refuses that overlap.
    if (followingFirst < nextSlot && mode == MergeModeStrict)
        return Refusal(118, 7014);
    // Moved in front of the current block, it has no sample index there.
    if (followingFirst < current.GetFirstTime())
        return Refusal(115, 7001);

    std::shared_ptr<GChRawData> shifted;
    const GChRawData* laid = &following;
    // The following block is only read, so a shift is applied to a clone; with no shift its own
    // bytes are laid directly.
    if (offset != 0) {
        shifted = following.Clone();
        shifted->ShiftTime(offset);
        laid = shifted.get();
    }
    const GChRawData::ByteStore& from = laid->GetStore();
    GChRawData::ByteStore& to = current.GetStore();

    // 0 <= k <= count: the following block starts inside the current one or right after it.
    const std::uint64_t k = (static_cast<std::uint64_t>(followingFirst)
                             - static_cast<std::uint64_t>(current.GetFirstTime()))
        / static_cast<std::uint64_t>(interval);
    const std::uint64_t start = k * size;
    // n is the overlap in bytes. Example: 5 current elements of 8 bytes (40 bytes) and k = 3 give
    // start 24. A 4-element following block then gives n = min(16, 32) = 16: 2 elements overlap
    // and 2 are appended.
    const std::uint64_t n = std::min<std::uint64_t>(currentBytes - start, from.size());
    // In keep-current mode the overlapping bytes stay as they are. Strict mode reaches here only
    // with k equal to the count, so n is 0.
    if (mode == MergeModeTakeFollowing)
        std::copy_n(from.begin(), n, to.begin() + static_cast<std::ptrdiff_t>(start));
    if (from.size() > n) {
        to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(n), from.end());
        // The counter fields follow the block that now supplies the last sample, which is the case
        // only when something was appended.
        current.SetCounterFlag(laid->GetCounterFlag());
        current.SetCounter(laid->GetCounter());
    }

    const auto count = static_cast<std::uint32_t>(to.size() / size);
    current.SetCount(count);
    current.SetLastTime(GridLastTime(current, count));
    return {};
}

Result MergeIrregularRawData(int mode, GChRawData& current, const GChRawData& following)
{
    if (current.GetClassName() != following.GetClassName())
        return Refusal(108, 7020);
    if (current.GetCount() == 0)
        return Refusal(117, 7021);
    if (following.GetCount() == 0)
        return Refusal(117, 7022);
    if (current.GetType() != following.GetType())
        return Refusal(112, 7023);
    if (current.GetElementSize() != following.GetElementSize())
        return Refusal(107, 7024);
    const std::uint64_t size = current.GetElementSize();
    if (size == 0 || current.GetStore().size() != size * current.GetCount())
        return Refusal(199, 7025);
    if (following.GetStore().size() != size * following.GetCount())
        return Refusal(199, 7026);

    const GChRawData::ByteStore& mine = current.GetStore();
    const GChRawData::ByteStore& theirs = following.GetStore();
    // index x size is computed in 64 bits, because the uint32 index is promoted to match the
    // uint64 size.
    const auto element = [size](const GChRawData::ByteStore& store, std::uint32_t index) {
        return store.begin() + static_cast<std::ptrdiff_t>(index * size);
    };
    GChRawData::ByteStore merged;
    const auto take = [&](const GChRawData::ByteStore& store, std::uint32_t index) {
        merged.insert(merged.end(), element(store, index), element(store, index + 1));
    };

    const std::uint32_t currentCount = current.GetCount();
    const std::uint32_t followingCount = following.GetCount();
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    // Example: current times 10, 20, 30 and following times 20, 40. 10 comes from current, the tie
    // at 20 is settled by mode, 30 comes from current, and 40 is left for the tail copy below.
    while (i < currentCount && j < followingCount) {
        const std::int64_t mineTime = current.GetTime(static_cast<int>(i));
        const std::int64_t theirTime = following.GetTime(static_cast<int>(j));
        if (mineTime < theirTime) {
            take(mine, i++);
        } else if (theirTime < mineTime) {
            take(theirs, j++);
        } else {
            if (mode == MergeModeStrict)
                return Refusal(118, 7027);
            if (mode == MergeModeTakeFollowing)
                take(theirs, j);
            else
                take(mine, i);
            ++i;
            ++j;
        }
    }
    // At most one of these tail copies adds anything, since the loop stops only once one side is
    // used up.
    merged.insert(merged.end(), element(mine, i), mine.end());
    merged.insert(merged.end(), element(theirs, j), theirs.end());

    // Both counts are non-zero here, so index count - 1 is valid. On equal last times the current
    // block keeps its own end fields.
    if (following.GetTime(static_cast<int>(followingCount - 1))
        > current.GetTime(static_cast<int>(currentCount - 1))) {
        current.SetLastTime(following.GetLastTime());
        current.SetCounterFlag(following.GetCounterFlag());
        current.SetCounter(following.GetCounter());
    }
    // The bytes are replaced only after the loop completes, so a strict-mode refusal inside it
    // leaves current unchanged.
    current.GetStore() = std::move(merged);
    current.SetCount(static_cast<std::uint32_t>(current.GetStore().size() / size));
    return {};
}

std::int64_t ComputeJoinShift(const GChRawData& earlier, const GChRawData& later,
                              std::int64_t tolerance)
{
    const GChRawData& a = earlier;
    const GChRawData& b = later;
    if (a.GetStore().empty())
        RefuseShift(7030);
    if (b.GetStore().empty())
        RefuseShift(7031);
    if (a.GetCount() == 0)
        RefuseShift(7032);
    if (b.GetCount() == 0)
        RefuseShift(7033);
    if (a.GetFirstTime() == -1)
        RefuseShift(7034);
    if (b.GetFirstTime() == -1)
        RefuseShift(7035);
    if (a.GetLastTime() == -1)
        RefuseShift(7036);
    if (b.GetLastTime() == -1)
        RefuseShift(7037);
    // Not a grid: samples with their own times (-1), or an interval that does not advance.
    if (a.GetInterval() <= 0)
        RefuseShift(7038);
    if (a.GetInterval() != b.GetInterval())
        RefuseShift(7039);
    if (a.GetCounterFlag() != b.GetCounterFlag())
        RefuseShift(7040);
    const std::int64_t interval = a.GetInterval();

    // Without counters, b's first sample snaps to the nearest grid point counted from a's first
    // time. Example: a first 0, interval 1000, b first 5300 give remainder 300 and offset -300, so
    // b starts at 5000.
    if (a.GetCounterFlag() == 0) {
        if (b.GetFirstTime() < a.GetFirstTime())
            RefuseShift(7044);
        const auto distance = static_cast<std::uint64_t>(b.GetFirstTime())
            - static_cast<std::uint64_t>(a.GetFirstTime());
        return SnapToGrid(static_cast<std::int64_t>(distance % static_cast<std::uint64_t>(interval)),
                          interval);
    }

    // The number of samples missing between a's last sample and b's first one, by the counters.
    const std::uint32_t expected = a.GetCounter() + 1;
    // Unsigned subtraction, so a counter that rolled over wraps here, and the width reduction
    // below corrects it. Example with 16 bits: a counter 65534 gives expected 65535. b counter 2
    // gives 4294901763 mod 65536 = 3, and (65535 + 3) mod 65536 = 2 matches.
    std::uint32_t missing = b.GetCounter() - expected;
    if (b.GetCounter() < expected) {
        std::uint64_t width = 0;
        if (a.GetCounterFlag() == 2)
            width = std::uint64_t{1} << 16;
        else if (a.GetCounterFlag() == 4)
            width = std::uint64_t{1} << 32;
        else
            RefuseShift(7042);
        missing = static_cast<std::uint32_t>(missing % width);
        // A counter at or above the width, such as 70000 with flag 2, can never equal the reduced
        // sum and is refused.
        if ((std::uint64_t{expected} + missing) % width != b.GetCounter())
            RefuseShift(7043);
    }

    // Where the counter puts b: its last sample `missing` intervals after a's next slot.
    const std::int64_t diff = WrapSub(WrapSub(b.GetLastTime(), WrapMul(missing, interval)),
                                      WrapAdd(a.GetLastTime(), interval));
    const std::uint64_t magnitude = diff < 0 ? 0 - static_cast<std::uint64_t>(diff)
                                             : static_cast<std::uint64_t>(diff);
    // The bound is the larger of one interval and the tolerance, so a tolerance below the interval
    // never narrows it.
    if (magnitude <= static_cast<std::uint64_t>(std::max(interval, tolerance)))
        return WrapSub(0, diff);
    // The remainder of a negative diff is negative in C++, so it is folded into 0 to interval - 1.
    // Example: diff -2300 gives -300, folded to 700, which snaps forward by 300.
    std::int64_t remainder = diff % interval;
    if (remainder < 0)
        remainder += interval;
    return SnapToGrid(remainder, interval);
}

} // namespace VnGraphFileLib
