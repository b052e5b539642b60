#pragma once

#include "core/filelib/FileN6Variant.h"
#include "core/filelib/GChRawData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace VnGraphFileLib {

// The samples of one channel of a 4-channel logger file at a fixed interval, element size
// Variant::SampleWidth (4 for .n6m, 2 for .n6k). Stream form: that of GChRawData, whose element
// size must be the variant's sample width.
template <typename Variant>
class FileN6ChRawData final : public GChRawData
{
public:
    FileN6ChRawData();
    FileN6ChRawData(const FileN6ChRawData& other);
    FileN6ChRawData& operator=(const FileN6ChRawData& other);

    // "FileN6mChRawData" or "FileN6kChRawData".
    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The value of sample `index` (Variant::Decode); NoValueMarker for a code without a reading,
    // for an index below 0 and for a sample that lies beyond the stored bytes. Never throws.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

protected:
    bool ElementSizeFits(std::uint32_t elementSize) const override;
};

extern template class FileN6ChRawData<FileN6mVariant>;
extern template class FileN6ChRawData<FileN6kVariant>;

using FileN6mChRawData = FileN6ChRawData<FileN6mVariant>;
using FileN6kChRawData = FileN6ChRawData<FileN6kVariant>;

} // namespace VnGraphFileLib
