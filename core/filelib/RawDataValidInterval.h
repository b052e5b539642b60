#pragma once

#include "core/filelib/GChRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// Computed values at a fixed interval: each sample is one IEEE 754 double, little-endian, in an
// element of 8 bytes; sample times are the base block's. Made by the thinning and the computed channels; the stream form is the base
// block's.
class RawDataValidInterval : public GChRawData
{
public:
    // The base defaults, with element size 8.
    RawDataValidInterval();

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The stored double; NoValueMarker for an index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;
    // The stored bytes on a little-endian machine.
    std::span<const std::byte> StoredDoubles(int first, int n) const override;

    // Adds `value` `times` times, each one interval after the last sample (the first sample lies
    // at the first time). The first time, the interval and the type code are set by the maker
    // before the first call.
    void Append(double value, std::uint32_t times = 1);

protected:
    RawDataValidInterval(const RawDataValidInterval&) = default;
    RawDataValidInterval& operator=(const RawDataValidInterval&) = default;

    // Exactly 8, whatever the type code.
    bool ElementSizeFits(std::uint32_t elementSize) const override;
};

} // namespace VnGraphFileLib
