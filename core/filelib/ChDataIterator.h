#pragma once

#include "core/filelib/Markers.h"

#include <cstdint>

namespace VnGraphFileLib {

class GCh;

// A position among the samples of a generic channel, walked in time order across its blocks,
// with the time and value found there by Load. Between two blocks lies one gap position: time =
// the earlier block's last sample time + 1 ms, value GapMarker. The end position is the one after
// the last block's last sample (block index = blocks - 1, sample index = its count): time -1,
// value NoValueMarker.
//
// Every step reads the channel's current block list; an iterator stays valid while the channel
// and its block list are unchanged. Two iterators are equal when channel, block index and sample
// index are (time and value are not compared). Reading never throws because of the data; only
// stepping past either end throws.
class ChDataIterator
{
public:
    // At block 0, sample 0, not loaded: time -1, value NoValueMarker.
    explicit ChDataIterator(const GCh& channel);
    // At the given position, not loaded.
    ChDataIterator(const GCh& channel, std::uint32_t blockIndex, int sampleIndex);

    // Sets time and value for the current position.
    void Load();
    // One position forward, then Load. Throws std::out_of_range "out_of_range 1" when the block
    // index lies beyond the blocks, "out_of_range 2" at the end position.
    void Next();
    // One position back, then Load. Throws std::out_of_range "out_of_range 1" at the first
    // position, "out_of_range 2" when the channel has no blocks (or fewer than the position
    // needs).
    void Prev();

    const GCh* GetChannel() const { return channel_; }
    std::uint32_t GetBlockIndex() const { return blockIndex_; }
    // May equal the block's count: the position after its last sample.
    int GetSampleIndex() const { return sampleIndex_; }
    // Milliseconds since 1970-01-01 00:00:00 UTC; -1 at the end position.
    std::int64_t GetTime() const { return time_; }
    double GetValue() const { return value_; }

    friend bool operator==(const ChDataIterator& a, const ChDataIterator& b)
    {
        return a.channel_ == b.channel_ && a.blockIndex_ == b.blockIndex_
            && a.sampleIndex_ == b.sampleIndex_;
    }

private:
    const GCh* channel_;
    std::uint32_t blockIndex_ = 0;
    int sampleIndex_ = 0;
    std::int64_t time_ = -1;
    double value_ = NoValueMarker;
};

} // namespace VnGraphFileLib
