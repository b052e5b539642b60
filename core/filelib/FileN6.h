#pragma once

#include "core/filelib/FileN6Block.h"
#include "core/filelib/FileN6Ch.h"
#include "core/filelib/FileN6FileHeader.h"
#include "core/filelib/FileN6Variant.h"
#include "core/filelib/IFile.h"

#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

// Reader of a 4-channel logger file (.n6m from the voltage model, .n6k from the thermocouple
// model): a 1280-byte file header, the 768-byte settings table and the data area. The stream
// form is the file itself; bytes after the data area are not read.
template <typename Variant>
class FileN6File : public IFile
{
public:
    // A zero file header and an empty block.
    FileN6File();

    // The file header, then the block.
    void SaveImpl(std::ostream& os) override;
    // The file header (exactly 1280 bytes), then the block.
    void LoadImpl(std::istream& is) override;

    // One generic channel per enabled channel, channel index 0 to 3 in order, each copied from
    // the FileN6Ch that MakeCh builds. Throws what MakeCh throws.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;

    // The channel of index `ch` (0 to 3), which must be enabled: channel number = its place
    // among the enabled channels (1 first); times from the newest-record time and the interval
    // (an interval below 1000 ms puts the newest record 1000 - interval ms later); time
    // difference and daylight-saving bias from the table, standard bias 0; type code and
    // decimals from the range code, limits and scale expression (.n6m) from the table. Throws
    // Result {3, 9999, ""} for a range code outside the variant's list and {56, 9999, ""} when
    // the data store holds fewer bytes than the data-area size (a block left by a failed load).
    FileN6Ch<Variant> MakeCh(int ch) const;

    const FileN6FileHeader<Variant>& GetFileHeader() const { return header_; }
    const FileN6Block<Variant>& GetBlock() const { return block_; }

private:
    FileN6FileHeader<Variant> header_;
    FileN6Block<Variant> block_;
};

extern template class FileN6File<FileN6mVariant>;
extern template class FileN6File<FileN6kVariant>;

using FileN6m = FileN6File<FileN6mVariant>;
using FileN6k = FileN6File<FileN6kVariant>;

} // namespace VnGraphFileLib
