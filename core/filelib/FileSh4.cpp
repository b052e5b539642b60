/*
 * The header is handled first, then one FileSh4Ch per set bit of the header's channel mask. Each
 * channel reads or writes its own section in turn on the same stream, so the channel order must
 * match the file.
 */
#include "core/filelib/FileSh4.h"

#include "core/filelib/GCh.h"

#include <bit>

namespace VnGraphFileLib {

void FileSh4::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    for (FileSh4Ch& channel : channels_)
        channel.SaveImpl(os);
}

void FileSh4::LoadImpl(std::istream& is)
{
    // Clearing first keeps a reload from appending to the channels of an earlier load.
    channels_.clear();
    header_.LoadImpl(is);
    // For example, mask 0b1011 has three set bits, so three channels are read.
    channels_.resize(static_cast<std::size_t>(std::popcount(header_.GetChannelMask())));
    for (FileSh4Ch& channel : channels_)
        channel.LoadImpl(is);
}

std::vector<std::shared_ptr<ICh>> FileSh4::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(channels_.size());
    for (const FileSh4Ch& channel : channels_)
        channels.push_back(MakeGCh(channel));
    return channels;
}

std::vector<std::shared_ptr<ICh>> FileSh4::TakeChannels()
{
    return MakeGChsTakingBlocks(channels_);
}

} // namespace VnGraphFileLib
