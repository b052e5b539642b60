/*
 * Moves a position through a generic channel's blocks and fills in the time and value there,
 * caching up to RunLength samples of one block so that most forward steps skip reading the block.
 * Step and Prev change only the block and sample indices and leave the read to Settle. Settle
 * serves the position from the cached run when it belongs to the current block, else refills the
 * run. A sample index at a block's count yields a gap or end value instead.
 */
#include "core/filelib/ChDataIterator.h"

#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace VnGraphFileLib {

namespace {

// A block's count as a sample index bound.
int SampleCount(const GChRawData& block)
{
    const std::uint32_t count = block.GetCount();
    // Clamped rather than cast: a count of 3,000,000,000 gives 2,147,483,647, not a negative
    // bound.
    return count > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

} // namespace

ChDataIterator::ChDataIterator(const GCh& channel)
    : channel_(&channel), blocks_(&channel.GetBlocks())
{
}

ChDataIterator::ChDataIterator(const GCh& channel, std::uint32_t blockIndex, int sampleIndex)
    : channel_(&channel), blocks_(&channel.GetBlocks()), blockIndex_(blockIndex), sampleIndex_(sampleIndex)
{
}

void ChDataIterator::Load()
{
    // Emptying the run forces Settle to re-read from the block list, so a changed channel is seen.
    runCount_ = 0;
    Settle(false);
}

void ChDataIterator::Settle(bool back)
{
    const auto& blocks = *blocks_;
    if (blockIndex_ >= blocks.size()) {
        runCount_ = 0;
        time_ = -1;
        value_ = NoValueMarker;
        return;
    }
    const GChRawData& block = *blocks[blockIndex_];
    const int count = SampleCount(block);
    if (sampleIndex_ >= 0 && sampleIndex_ < count) {
        if (!InRun()) {
            // Forward at sample 950 of 1000 reads 50 samples, 950..999; backward at sample 300
            // reads 128 ending there, so first is 173.
            const int n = std::min(RunLength, back ? sampleIndex_ + 1 : count - sampleIndex_);
            const int first = back ? sampleIndex_ + 1 - n : sampleIndex_;
            // Cleared before the reads so that, should one throw, no run claims the half-written
            // arrays.
            runCount_ = 0;
            block.GetTimes(first, std::span(runTimes_).first(static_cast<std::size_t>(n)));
            block.GetValues(first, std::span(runValues_).first(static_cast<std::size_t>(n)));
            runBlock_ = &block;
            runFirst_ = first;
            runCount_ = n;
        }
        time_ = runTimes_[static_cast<std::size_t>(sampleIndex_ - runFirst_)];
        value_ = runValues_[static_cast<std::size_t>(sampleIndex_ - runFirst_)];
        return;
    }
    // Next takes a step within the run without looking at the blocks: only a sample of the run
    // may keep it.
    runCount_ = 0;
    // An empty block also lands here, giving the end values even when later blocks follow.
    if (count == 0 || blockIndex_ + 1 == blocks.size()) {
        time_ = -1;
        value_ = NoValueMarker;
    } else {
        // Wrapping, so that a stored time of INT64_MAX cannot overflow.
        time_ = static_cast<std::int64_t>(static_cast<std::uint64_t>(block.GetTime(count - 1)) + 1);
        value_ = GapMarker;
    }
}

void ChDataIterator::Step()
{
    const auto& blocks = *blocks_;
    if (blockIndex_ >= blocks.size())
        throw std::out_of_range("out_of_range 1");
    // May reach the count, the gap or end position, before the next call moves to the next block's
    // sample 0.
    if (sampleIndex_ < SampleCount(*blocks[blockIndex_])) {
        ++sampleIndex_;
    } else if (blockIndex_ + 1 == blocks.size()) {
        throw std::out_of_range("out_of_range 2");
    } else {
        ++blockIndex_;
        sampleIndex_ = 0;
    }
    Settle(false);
}

void ChDataIterator::Prev()
{
    const auto& blocks = *blocks_;
    if (blockIndex_ == 0 && sampleIndex_ <= 0)
        throw std::out_of_range("out_of_range 1");
    if (blocks.empty())
        throw std::out_of_range("out_of_range 2");
    if (sampleIndex_ > 0) {
        --sampleIndex_;
    } else {
        if (blockIndex_ > blocks.size())
            throw std::out_of_range("out_of_range 2");
        --blockIndex_;
        // Back from sample 0 lands on the earlier block's count, its gap position, not its last
        // sample.
        sampleIndex_ = SampleCount(*blocks[blockIndex_]);
    }
    Settle(true);
}


} // namespace VnGraphFileLib
