#pragma once

#include "core/filelib/FileQh4Header.h"
#include "core/filelib/IFile.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

// Reader of a remote-logger file (.qh4): the 416-byte header, then one 4-byte record per
// recording time, oldest first: channel 1's 16-bit word, then channel 2's. The newest record was
// taken at the header's newest-sample time. The stream form is the file itself.
class FileQh4 : public IFile
{
public:
    // An all-zero header and no sample bytes.
    FileQh4() = default;

    // The header, then the sample bytes ({51, 6100, "VnGraphFileLib::Stuff::WriteBinary"}).
    void SaveImpl(std::ostream& os) override;
    // The header with its checks, then exactly channel-1 count x 4 sample bytes
    // ({52, 6101, "VnGraphFileLib::FileQh4::LoadImpl"}); bytes after them are not read.
    void LoadImpl(std::istream& is) override;

    // Two generic channels, channel 1 first, each copied from a CalcCh with one FileQh4ChRawData
    // block: model name, channel name, interval (header seconds x 1000), type code, decimals (0
    // for type 208, whole percent humidity; else 1), and the channel's words. Every other
    // property is the CalcCh default. Throws {56, 6103, ""} (channel 1) or {56, 6105, ""}
    // (channel 2) when the sample bytes hold fewer than that channel's count x 4 bytes.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;

    const FileQh4Header& GetHeader() const { return header_; }
    const std::vector<std::uint8_t>& GetSamples() const { return samples_; }

private:
    FileQh4Header header_;
    std::vector<std::uint8_t> samples_;
};

} // namespace VnGraphFileLib
