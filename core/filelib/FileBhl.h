#pragma once

#include "core/filelib/FileBhlBlockCh.h"
#include "core/filelib/FileBhlBlockFileHeader.h"
#include "core/filelib/IFile.h"

#include <vector>

namespace VnGraphFileLib {

// Reader of the CO2-logger block file (.bhl): a 96-byte file header with magic "BHL", version 1
// and the number of channel blocks (0 to 255), then the blocks in file order. Bytes after the
// last block are ignored.
class FileBhl : public IFile
{
public:
    // Zero header, no blocks.
    FileBhl() = default;

    // The file header, then every block.
    void SaveImpl(std::ostream& os) override;
    // The file header with its checks, then as many blocks as it names, each with its checks;
    // throws what they throw.
    void LoadImpl(std::istream& is) override;

    // One new GCh per block, in block order, copied from a FileBhlCh of the file header and the
    // block.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;
    // The same whose blocks take the records over: the reader's blocks keep none.
    std::vector<std::shared_ptr<ICh>> TakeChannels() override;

private:
    FileBhlBlockFileHeader header_;
    std::vector<FileBhlBlockCh> blocks_;
};

} // namespace VnGraphFileLib
