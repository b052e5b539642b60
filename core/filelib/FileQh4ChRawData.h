#pragma once

#include "core/filelib/GChRawData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace VnGraphFileLib {

// The samples of one channel of a remote-logger file (.qh4): 16-bit device words, element size 2,
// at a fixed interval. Only words from 400 to 2550 are readings; every other word has no value.
// Stream form: that of GChRawData.
class FileQh4ChRawData : public GChRawData
{
public:
    // The lowest and highest device words that hold a reading.
    static constexpr std::uint16_t MinWord = 400;
    static constexpr std::uint16_t MaxWord = 2550;

    FileQh4ChRawData() = default;

    // "FileQh4ChRawData".
    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The word of sample `index` through the channel type of the block's type code (RawToDouble);
    // NoValueMarker for a word outside MinWord..MaxWord, for an index outside the store and for a
    // type that cannot convert a 16-bit word. Never throws.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

protected:
    FileQh4ChRawData(const FileQh4ChRawData&) = default;

    // Samples are always 16-bit words, whatever the type code.
    bool ElementSizeFits(std::uint32_t elementSize) const override;
};

} // namespace VnGraphFileLib
