/*
 * Reads and writes a .kmb file as one header followed by its channels in order. The channels are
 * handed out as GCh objects, either copied or with their samples taken over.
 */
#include "core/filelib/FileKmb.h"

#include "core/filelib/GCh.h"

namespace VnGraphFileLib {

void FileKmb::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    for (FileKmbCh& channel : channels_)
        channel.SaveImpl(os);
}

void FileKmb::LoadImpl(std::istream& is)
{
    // Cleared first, so a header that fails to load leaves no channels from an earlier load.
    channels_.clear();
    header_.LoadImpl(is);
    // The header's channel count decides how many channel blocks are read after it.
    channels_.resize(static_cast<std::size_t>(header_.GetChannelCount()));
    for (FileKmbCh& channel : channels_)
        channel.LoadImpl(is);
}

std::vector<std::shared_ptr<ICh>> FileKmb::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(channels_.size());
    for (const FileKmbCh& channel : channels_)
        channels.push_back(MakeGCh(channel));
    return channels;
}

std::vector<std::shared_ptr<ICh>> FileKmb::TakeChannels()
{
    return MakeGChsTakingBlocks(channels_);
}

} // namespace VnGraphFileLib
