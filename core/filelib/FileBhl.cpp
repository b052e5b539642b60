/*
 * Reads and writes a block file as its header followed by as many blocks as the header names, and
 * turns each block, paired with the shared header, into a generic channel.
 */
#include "core/filelib/FileBhl.h"

#include "core/filelib/FileBhlCh.h"
#include "core/filelib/GCh.h"

#include <utility>

namespace VnGraphFileLib {

void FileBhl::SaveImpl(std::ostream& os)
{
    header_.SaveImpl(os);
    for (FileBhlBlockCh& block : blocks_)
        block.SaveImpl(os);
}

void FileBhl::LoadImpl(std::istream& is)
{
    header_.LoadImpl(is);
    // The header's one-byte count, 0 to 255, sizes the list anew, so blocks of an earlier load are
    // dropped.
    blocks_.assign(static_cast<std::size_t>(header_.GetBlockCount()), FileBhlBlockCh());
    for (FileBhlBlockCh& block : blocks_)
        block.LoadImpl(is);
}

std::vector<std::shared_ptr<ICh>> FileBhl::GetChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(blocks_.size());
    for (const FileBhlBlockCh& block : blocks_)
        channels.push_back(MakeGCh(FileBhlCh(header_, block)));
    return channels;
}

std::vector<std::shared_ptr<ICh>> FileBhl::TakeChannels()
{
    std::vector<std::shared_ptr<ICh>> channels;
    channels.reserve(blocks_.size());
    for (FileBhlBlockCh& block : blocks_) {
        // The block is passed as an rvalue so the channel can take its records rather than copy
        // them.
        FileBhlCh channel(header_, std::move(block));
        channels.push_back(MakeGChTakingBlocks(channel));
    }
    return channels;
}

} // namespace VnGraphFileLib
