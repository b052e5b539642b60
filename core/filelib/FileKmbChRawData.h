#pragma once

#include "core/filelib/GChRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// The one raw-data block of a .kmb channel: 16-bit offset-binary samples (raw - 32768) scaled by
// a power of ten that the type code decides. Times, cuts, shifts and the stream form are the
// base block's; elements are always 2 bytes.
class FileKmbChRawData : public GChRawData
{
public:
    FileKmbChRawData() = default;

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // Raw 0xE001, 0xE002, 0xEEEE and 0xFFFF: NoValueMarker. Types 13, 14, 208, 209:
    // (raw - 32768) / 10; type 146: (raw - 32768) / 1000; any other type 0.0. NoValueMarker for an
    // index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

protected:
    FileKmbChRawData(const FileKmbChRawData&) = default;
    FileKmbChRawData& operator=(const FileKmbChRawData&) = default;

    // Exactly 2, whatever the type code.
    bool ElementSizeFits(std::uint32_t elementSize) const override;
};

} // namespace VnGraphFileLib
