#pragma once

#include "core/filelib/FileKmpCh.h"
#include "core/filelib/FileKmpHeader.h"
#include "core/filelib/IFile.h"

#include <vector>

namespace VnGraphFileLib {

// Reader of the common binary recorded-data file (.kmp, .ylm, .qbn): a 256-byte file header whose
// channel mask gives the number of channels, then each channel in file order (FileKmpCh). There is
// no magic number and no version: the only checks are that every read is complete. Bytes after
// the last channel are ignored.
class FileKmp : public IFile
{
public:
    // Zero header, no channels.
    FileKmp() = default;

    // The file header, then every channel in its file layout.
    void SaveImpl(std::ostream& os) override;
    // The file header, then as many channels as the mask has 1 bits; throws what they throw.
    void LoadImpl(std::istream& is) override;

    // A new GCh copied from each channel in file order, then, for each illuminance (73) or UV (85)
    // channel whose header carries the logger's accumulated total, a one-record cumulative channel
    // (FileKmpChCumulative, type 329 or 341) in the order of their source channels. The reader's
    // own channels stay as they are. Throws {55, 2120, "VnGraphFileLib::FileKmp::GetChannels"}
    // when a source channel's last time lies outside what a cumulative record's unsigned 32-bit
    // seconds hold.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;
    // The same whose blocks take the samples over: the reader's channels keep none.
    std::vector<std::shared_ptr<ICh>> TakeChannels() override;

private:
    FileKmpHeader header_;
    std::vector<FileKmpCh> channels_;
};

} // namespace VnGraphFileLib
