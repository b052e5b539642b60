#pragma once

#include "core/filelib/GChRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// The samples of a voltage/pulse logger channel: 16-bit device words (element size 2, whatever
// the type code) with the channel's scale factor and offset, which GetValue applies.
class FileCm8ChRawData : public GChRawData
{
public:
    // The base defaults; factor 1 and offset 0 (values unscaled).
    FileCm8ChRawData() = default;

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The decoded word of sample `index` (DecodeValue); NoValueMarker for an index outside the
    // store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;

    // Stream form: the base block's, then version u8 (0), factor f64, offset f64.
    // Throws {51, 2400..2402, "VnGraphFileLib::FileCm8ChRawData::SaveImpl"} when writing fails,
    // besides what the base block throws.
    void SaveImpl(std::ostream& os) const override;
    // Throws {52, 2430/2432/2433} when the version, factor or offset cannot be read and
    // {55, 2431} for a version other than 0 ("VnGraphFileLib::FileCm8ChRawData::LoadImpl"),
    // besides what the base block throws.
    void LoadImpl(std::istream& is) override;

    // The value of the device word `word` of a channel of type code `type`, scaled as
    // value x factor + offset; NoValueMarker when the word holds no value.
    static double DecodeValue(std::uint32_t type, std::uint16_t word, double factor, double offset);

    double GetScaleFactor() const { return factor_; }
    void SetScaleFactor(double factor) { factor_ = factor; }
    double GetScaleOffset() const { return offset_; }
    void SetScaleOffset(double offset) { offset_ = offset; }

protected:
    FileCm8ChRawData(const FileCm8ChRawData&) = default;
    FileCm8ChRawData& operator=(const FileCm8ChRawData&) = default;

    // Exactly 2: the samples are device words for every type code.
    bool ElementSizeFits(std::uint32_t elementSize) const override;

private:
    double factor_ = 1.0;
    double offset_ = 0.0;
};

} // namespace VnGraphFileLib
