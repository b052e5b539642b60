#pragma once

#include "core/filelib/Markers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace VnGraphFileLib {

class GCh;
class GChRawData;

// A position among the samples of a generic channel, walked in time order across its blocks,
// with the time and value found there by Load. Between two blocks lies one gap position: time =
// the earlier block's last sample time + 1 ms, value GapMarker. The end position is the one after
// the last block's last sample (block index = blocks - 1, sample index = its count): time -1,
// value NoValueMarker.
//
// Samples are read a run at a time: up to RunLength samples of one block, through the block's
// batch reads (GChRawData::GetTimes, GetValues). A step within the run takes its sample from
// there; Load, and every step that leaves the run, read the channel's current block list. An
// iterator stays valid while the channel and its block list are unchanged; after a change, Load
// reads the position afresh. Two iterators are equal when channel, block index and sample index
// are (time and value are not compared). Reading never throws because of the data; only
// stepping past either end throws.
class ChDataIterator
{
public:
    // 1 KiB of values: large enough that reading a run costs little per sample, small enough to
    // be copied by the processor's vector moves.
    static constexpr int RunLength = 128;

    // At block 0, sample 0, not loaded: time -1, value NoValueMarker.
    explicit ChDataIterator(const GCh& channel);
    // At the given position, not loaded.
    ChDataIterator(const GCh& channel, std::uint32_t blockIndex, int sampleIndex);

    // Sets time and value for the current position, read from the channel now.
    void Load();
    // One position forward, then Load. Throws std::out_of_range "out_of_range 1" when the block
    // index lies beyond the blocks, "out_of_range 2" at the end position.
    void Next()
    {
        if (const int k = sampleIndex_ + 1 - runFirst_; k > 0 && k < runCount_) [[likely]] {
            ++sampleIndex_;
            time_ = runTimes_[k];
            value_ = runValues_[k];
            return;
        }
        Step();
    }
    // One position back, then Load. Throws std::out_of_range "out_of_range 1" at the first
    // position, "out_of_range 2" when the channel has no blocks (or fewer than the position
    // needs).
    void Prev();

    // The samples read ahead, from the current position to the end of its run, all of the
    // current block: their times and values, element 0 being the current position's. Empty at a
    // gap, an end or a position not loaded. For walks that take samples by the run.
    std::span<const std::int64_t> RunTimes() const { return std::span(runTimes_).subspan(RunOffset(), RunLeft()); }
    std::span<const double> RunValues() const { return std::span(runValues_).subspan(RunOffset(), RunLeft()); }
    // `n` positions forward (1 <= n <= RunTimes().size()), as Next `n` times.
    void Skip(int n)
    {
        if (const int k = sampleIndex_ + n - runFirst_; k > 0 && k < runCount_) [[likely]] {
            sampleIndex_ += n;
            time_ = runTimes_[k];
            value_ = runValues_[k];
            return;
        }
        sampleIndex_ += n;
        Settle(false);
    }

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
    // Whether the run was read from the block now at the current block index.
    bool RunIsCurrent() const
    {
        return blockIndex_ < blocks_->size() && (*blocks_)[blockIndex_].get() == runBlock_;
    }
    bool InRun() const
    {
        return sampleIndex_ >= runFirst_ && sampleIndex_ - runFirst_ < runCount_ && RunIsCurrent();
    }
    int RunOffset() const { return InRun() ? sampleIndex_ - runFirst_ : 0; }
    int RunLeft() const { return InRun() ? runCount_ - (sampleIndex_ - runFirst_) : 0; }

    // Next beyond the run.
    void Step();
    // Sets time and value for the current position, from the run when it holds the position,
    // else from a run read now: the samples from the position on, or up to it when walking back.
    void Settle(bool back);

    const GCh* channel_;
    const std::vector<std::shared_ptr<GChRawData>>* blocks_;
    std::int64_t time_ = -1;
    double value_ = NoValueMarker;
    // The run: samples runFirst_ .. runFirst_ + runCount_ - 1 of runBlock_, which is compared,
    // never read through.
    const GChRawData* runBlock_ = nullptr;
    int runFirst_ = 0;
    std::uint32_t blockIndex_ = 0;
    // Apart from the block index: the compiler merges the comparison of two neighbouring 4-byte
    // members into one 8-byte read, which cannot take the sample index just written by a step
    // from the store buffer and waits for it.
    int runCount_ = 0;
    int sampleIndex_ = 0;
    std::array<std::int64_t, RunLength> runTimes_{};
    std::array<double, RunLength> runValues_{};
};

} // namespace VnGraphFileLib
