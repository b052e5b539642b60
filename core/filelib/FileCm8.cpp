/*
 * Loads a voltage/pulse logger file as its header followed by one channel section per set bit of
 * the header's channel mask. While loading it also limits how far all run-length coded channels
 * together may expand. It then turns the sections into GCh channels, either copied or taking over
 * the samples.
 */
#include "core/filelib/FileCm8.h"

#include "core/filelib/GCh.h"
#include "core/filelib/Result.h"

#include <bit>

namespace VnGraphFileLib {

void FileCm8::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    for (FileCm8Ch& channel : channels_)
        channel.SaveImpl(os);
}

void FileCm8::LoadImpl(std::istream& is)
{
    channels_.clear();
    header_.LoadImpl(is);
    // For example, mask 0x0B has three set bits and gives three channels.
    channels_.resize(static_cast<std::size_t>(std::popcount(header_.GetChannelMask())));
    std::uint64_t expanded = 0;
    for (FileCm8Ch& channel : channels_) {
        channel.LoadImpl(is);
        if (channel.IsRunLengthCoded()) {
            // Only run-length coded channels count toward the total, which is kept in 64 bits so
            // the sum of u32 counts cannot overflow.
            expanded += channel.GetCount();
            // Each channel also checks its own total, so this check catches only the combined
            // total.
            if (expanded > FileCm8Ch::MaxExpandedCount)
                throw Result(56, 2000, "VnGraphFileLib::FileCm8::LoadImpl");
        }
    }
}

std::vector<std::shared_ptr<ICh>> FileCm8::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(channels_.size());
    for (const FileCm8Ch& channel : channels_)
        channels.push_back(MakeGCh(channel));
    return channels;
}

std::vector<std::shared_ptr<ICh>> FileCm8::TakeChannels()
{
    // Its blocks take over the samples of channels that are not run-length coded.
    return MakeGChsTakingBlocks(channels_);
}

} // namespace VnGraphFileLib
