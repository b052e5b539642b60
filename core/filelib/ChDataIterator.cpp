#include "core/filelib/ChDataIterator.h"

#include "core/filelib/GCh.h"
#include "core/filelib/GChRawData.h"

#include <climits>
#include <stdexcept>

namespace VnGraphFileLib {

namespace {

// A block's count as a sample index bound.
int SampleCount(const GChRawData& block)
{
    const std::uint32_t count = block.GetCount();
    return count > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

} // namespace

ChDataIterator::ChDataIterator(const GCh& channel) : channel_(&channel) {}

ChDataIterator::ChDataIterator(const GCh& channel, std::uint32_t blockIndex, int sampleIndex)
    : channel_(&channel), blockIndex_(blockIndex), sampleIndex_(sampleIndex)
{
}

void ChDataIterator::Load()
{
    const auto& blocks = channel_->GetBlocks();
    if (blockIndex_ >= blocks.size()) {
        time_ = -1;
        value_ = NoValueMarker;
        return;
    }
    const GChRawData& block = *blocks[blockIndex_];
    const int count = SampleCount(block);
    if (sampleIndex_ >= 0 && sampleIndex_ < count) {
        time_ = block.GetTime(sampleIndex_);
        value_ = block.GetValue(sampleIndex_);
    } else if (count == 0 || blockIndex_ + 1 == blocks.size()) {
        time_ = -1;
        value_ = NoValueMarker;
    } else {
        // Wrapping, so that a stored time of INT64_MAX cannot overflow.
        time_ = static_cast<std::int64_t>(static_cast<std::uint64_t>(block.GetTime(count - 1)) + 1);
        value_ = GapMarker;
    }
}

void ChDataIterator::Next()
{
    const auto& blocks = channel_->GetBlocks();
    if (blockIndex_ >= blocks.size())
        throw std::out_of_range("out_of_range 1");
    if (sampleIndex_ < SampleCount(*blocks[blockIndex_])) {
        ++sampleIndex_;
    } else if (blockIndex_ + 1 == blocks.size()) {
        throw std::out_of_range("out_of_range 2");
    } else {
        ++blockIndex_;
        sampleIndex_ = 0;
    }
    Load();
}

void ChDataIterator::Prev()
{
    const auto& blocks = channel_->GetBlocks();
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
        sampleIndex_ = SampleCount(*blocks[blockIndex_]);
    }
    Load();
}

} // namespace VnGraphFileLib
