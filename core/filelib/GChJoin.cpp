/*
 * Joins another channel's sample blocks into this channel's. Join first runs CheckJoinable, whose
 * first differing property becomes the refusal. MergeBlocks then interleaves both block lists by
 * first time, shifts each block from the other channel against the last merged block, fuses
 * neighbours pair by pair and checks the result. Join puts the previous block list back on any
 * refusal or exception. rawData_ is the shared state: MergeBlocks reads it as this channel's
 * blocks and replaces it with the merged list, so Join must load it with the working copies before
 * the call.
 */
#include "core/filelib/GCh.h"

#include "core/filelib/GChRawData.h"
#include "core/filelib/RawDataJoin.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

namespace {

Result Refusal(int code, int tag)
{
    // The refusal carries the code and tag with an empty third field; a code of 0 is read as
    // success by the callers.
    return Result(code, tag, {});
}

// The first property check that tells the two channels apart; {0, 0} when none does.
Result CheckJoinable(const GCh& self, const ICh& other, bool strict)
{
    // The order of the checks decides which refusal is reported when several properties differ, so
    // the type mismatch wins over everything else.
    if (self.GetType() != other.GetType())
        return Refusal(112, 7050);
    if (self.GetCount() == 0)
        return Refusal(117, 7051);
    if (other.GetCount() == 0)
        return Refusal(117, 7052);
    if (self.GetInterval() != other.GetInterval())
        return Refusal(103, 7053);
    if (self.GetTimeDiff() != other.GetTimeDiff())
        return Refusal(101, 7054);
    // This channel must not start later than the other; with self at 5000 and other at 4000 the
    // join stops here with 115.
    if (self.GetFirstTime() > other.GetFirstTime())
        return Refusal(115, 7057);
    // A non-strict join stops after the type, count, interval, time-difference and start checks,
    // so names, limits and scaling may differ.
    if (!strict)
        return {};
    if (self.GetStdBias() != other.GetStdBias())
        return Refusal(111, 7055);
    if (self.GetDstBias() != other.GetDstBias())
        return Refusal(102, 7056);
    if (self.GetModelName() != other.GetModelName())
        return Refusal(105, 7058);
    if (self.GetSerial() != other.GetSerial())
        return Refusal(110, 7059);
    if (self.GetBaseName() != other.GetBaseName())
        return Refusal(106, 7060);
    if (self.GetLoggerName() != other.GetLoggerName())
        return Refusal(106, 7061);
    if (self.GetChName() != other.GetChName())
        return Refusal(106, 7062);
    if (self.GetDecimals() != other.GetDecimals())
        return Refusal(100, 7063);
    if (self.GetUpperLimit() != other.GetUpperLimit())
        return Refusal(114, 7064);
    if (self.GetLowerLimit() != other.GetLowerLimit())
        return Refusal(104, 7065);
    if (self.GetScaleUnit() != other.GetScaleUnit())
        return Refusal(113, 7066);
    if (self.GetScaleExpr() != other.GetScaleExpr())
        return Refusal(109, 7067);
    return {};
}

} // namespace

Result GCh::Join(const ICh& other, bool strict, std::int64_t tolerance)
{
    // A nonzero code is returned unchanged, before rawData_ is touched.
    if (Result refusal = CheckJoinable(*this, other, strict); refusal.code != 0)
        return refusal;

    // The merge works on copies, so the blocks as they were (which others may share) are never
    // written and a failure restores them whole.
    std::vector<std::shared_ptr<GChRawData>> original = rawData_;
    // MergeBlocks reads channel.rawData_ as this channel's blocks, so the working set must be in
    // place before the call.
    rawData_ = GetRawData();
    Result result;
    try {
        result = MergeBlocks(*this, other, strict, tolerance);
    } catch (...) {
        rawData_ = std::move(original);
        throw;
    }
    // A refusal from the final block check arrives after MergeBlocks has already stored the merged
    // list, so it is restored here as well.
    if (result.code != 0) {
        rawData_ = std::move(original);
        return result;
    }
    // Runs only once the merged list has passed every check.
    RecountFromBlocks();
    return {};
}

Result GCh::MergeBlocks(GCh& channel, const ICh& other, bool strict, std::int64_t tolerance)
{
    const std::vector<std::shared_ptr<GChRawData>>& own = channel.rawData_;
    if (own.empty())
        return Refusal(199, 7070);
    // Copies: the other channel's blocks are shifted and fused here, never in the other channel.
    const std::vector<std::shared_ptr<GChRawData>> others = other.GetRawData();
    if (others.empty())
        return Refusal(199, 7071);
    // Ensures the first merged entry is this channel's block, because the interleave below puts
    // this channel's block first on equal times.
    if (own.front()->GetFirstTime() > others.front()->GetFirstTime())
        return Refusal(199, 7072);

    struct Entry
    {
        std::shared_ptr<GChRawData> block;
        bool fromOther = false;
    };
    // Both lists by first time; on equal times this channel's block first.
    std::vector<Entry> list;
    list.reserve(own.size() + others.size());
    std::size_t i = 0;
    std::size_t j = 0;
    // Own blocks starting at 10 and 30 and other blocks at 10 and 20 give own 10, other 10, other
    // 20, own 30.
    while (i < own.size() || j < others.size()) {
        if (j == others.size()
            || (i < own.size() && own[i]->GetFirstTime() <= others[j]->GetFirstTime()))
            list.push_back({own[i++], false});
        else
            list.push_back({others[j++], true});
    }
    // Interleaving two ascending lists gives an ascending list, so a descent here means one of the
    // inputs was out of order.
    for (std::size_t k = 1; k < list.size(); ++k) {
        if (list[k - 1].block->GetFirstTime() > list[k].block->GetFirstTime())
            return Refusal(199, 7076);
    }
    if (list.size() < 2)
        return Refusal(199, 7077);

    std::vector<std::shared_ptr<GChRawData>> merged;
    Entry current = list.front();
    std::size_t next = 1;
    try {
        for (;;) {
            // The mode is fixed from the current block before it is shifted or paired.
            const int mode = strict && current.block->GetCounterFlag() != 0 ? MergeModeStrict
                : current.fromOther                                       ? MergeModeTakeFollowing
                                                                          : MergeModeKeepCurrent;
            if (current.fromOther) {
                if (merged.empty())
                    return Refusal(199, 7078);
                // Only blocks from the other channel are moved, by the offset ComputeJoinShift
                // derives from the last block already merged.
                current.block->ShiftTime(ComputeJoinShift(*merged.back(), *current.block, tolerance));
            }
            if (next == list.size()) {
                merged.push_back(std::move(current.block));
                break;
            }
            const Result pair = MergeRawDataPair(mode, *current.block, *list[next].block, tolerance);
            // MergeKeptApart finalizes the current block and moves on to the next; a code of 0
            // keeps the current block, and the next block is not added on its own.
            if (pair.code == MergeKeptApart) {
                merged.push_back(std::move(current.block));
                current = list[next];
            } else if (pair.code != 0) {
                return pair;
            }
            ++next;
        }
    } catch (const Result& refusal) {
        return refusal;
    }

    channel.rawData_ = std::move(merged);
    const std::vector<std::shared_ptr<GChRawData>>& blocks = channel.rawData_;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const GChRawData& block = *blocks[k];
        // Every block must start after time 0 and after the previous block's last time, so blocks
        // never overlap or touch.
        if (k == 0 ? block.GetFirstTime() <= 0
                   : block.GetFirstTime() <= blocks[k - 1]->GetLastTime())
            return Refusal(199, 7073);
        if (block.GetFirstTime() > block.GetLastTime())
            return Refusal(199, 7074);
        // A block whose samples carry their own times (interval -1) must not be empty.
        if (channel.interval_ == -1 && block.GetCount() == 0)
            return Refusal(199, 7075);
    }
    return {};
}

} // namespace VnGraphFileLib
