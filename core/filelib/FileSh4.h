#pragma once

#include "core/filelib/FileSh4BlockFileHeader.h"
#include "core/filelib/FileSh4Ch.h"
#include "core/filelib/IFile.h"

#include <vector>

namespace VnGraphFileLib {

// Reader (and writer) of the voltage logger file (.sh4): the 128-byte file header, then one
// channel section per set bit of its channel mask.
class FileSh4 : public IFile
{
public:
    // The header magic followed by zeros; no channels.
    FileSh4() = default;

    // The header, then each channel section in order.
    void SaveImpl(std::ostream& os) override;
    // Reads the header, makes one default channel per set bit of the channel mask and lets each
    // read its section in order; bytes after the last section are not read. Throws what the
    // header and the channels throw; after a throw the reader holds what was read so far.
    void LoadImpl(std::istream& is) override;

    // A GCh copy of each channel, in file order.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;
    // The same whose blocks take the samples over: the reader's channels keep none.
    std::vector<std::shared_ptr<ICh>> TakeChannels() override;

private:
    FileSh4BlockFileHeader header_;
    std::vector<FileSh4Ch> channels_;
};

} // namespace VnGraphFileLib
