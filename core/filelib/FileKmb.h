#pragma once

#include "core/filelib/FileKmbCh.h"
#include "core/filelib/FileKmbHeader.h"
#include "core/filelib/IFile.h"

#include <vector>

namespace VnGraphFileLib {

// The .kmb recorded-data file: a 256-byte file header whose channel mask counts the channels,
// then per channel a 256-byte channel header, its 16-bit samples and zero padding to 16 bytes.
// There is no magic number and no version; bytes after the last channel are ignored.
class FileKmb : public IFile
{
public:
    // Zero header, no channels.
    FileKmb() = default;

    // The header and every channel in the file's layout (FileKmbHeader, FileKmbCh).
    void SaveImpl(std::ostream& os) override;
    // Replaces the header and the channels with what it reads; throws what the header and the
    // channels throw.
    void LoadImpl(std::istream& is) override;
    // A new GCh copied from each channel, in file order.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;
    // The same whose blocks take the samples over: the reader's channels keep none.
    std::vector<std::shared_ptr<ICh>> TakeChannels() override;

private:
    FileKmbHeader header_;
    std::vector<FileKmbCh> channels_;
};

} // namespace VnGraphFileLib
