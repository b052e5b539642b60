#pragma once

#include "core/filelib/FileCm8Ch.h"
#include "core/filelib/FileCm8Header.h"
#include "core/filelib/IFile.h"

#include <vector>

namespace VnGraphFileLib {

// Reader (and writer) of the voltage/pulse logger file (.cm8, .cmq, .qbs): the 128-byte file
// header, then one channel section per set bit of its channel mask.
class FileCm8 : public IFile
{
public:
    // The header magic followed by zeros; no channels.
    FileCm8() = default;

    // The header, then each channel section in order.
    void SaveImpl(std::ostream& os) override;
    // Reads the header, makes one default channel per set bit of the channel mask and lets each
    // read its section in order; bytes after the last section are not read. Throws what the
    // header and the channels throw, and {56, 2000, "VnGraphFileLib::FileCm8::LoadImpl"} when
    // the run-length coded channels together expand to more than FileCm8Ch::MaxExpandedCount
    // samples. After a throw the reader holds what was read so far.
    void LoadImpl(std::istream& is) override;

    // A GCh copy of each channel, in file order.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;
    // The same whose blocks take the samples over where they are not run-length coded: the
    // reader's channels keep none.
    std::vector<std::shared_ptr<ICh>> TakeChannels() override;

private:
    FileCm8Header header_;
    std::vector<FileCm8Ch> channels_;
};

} // namespace VnGraphFileLib
