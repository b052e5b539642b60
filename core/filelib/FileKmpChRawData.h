#pragma once

#include "core/filelib/GChRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// The one raw-data block of a channel of the common binary recorded-data file: unsigned 16-bit
// device codes at a fixed interval. Only the value of a sample differs from the base block:
//
// - Celsius (13): codes 31037 to 32766 stand for readings below -100 degrees and read as the code
//   (code - 32767) of the type; otherwise no value for the no-data code, 0xFFFF and codes above
//   the type's largest code.
// - UV intensity (85): no value for the no-data code and codes above 39399.
// - Every other type: no value for the no-data code and codes above the type's largest code.
//
// Values are the type's rounded conversion. A type with 32-bit codes has no 16-bit samples: its
// samples have no value.
class FileKmpChRawData : public GChRawData
{
public:
    FileKmpChRawData() = default;

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // NoValueMarker also for an index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

protected:
    FileKmpChRawData(const FileKmpChRawData&) = default;
    FileKmpChRawData& operator=(const FileKmpChRawData&) = default;
};

} // namespace VnGraphFileLib
