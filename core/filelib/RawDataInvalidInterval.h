#pragma once

#include "core/filelib/GChRawData.h"

#include <cstdint>
#include <span>

namespace VnGraphFileLib {

// Samples that carry their own times: each element of 16 bytes is an int64 time in milliseconds
// followed by an IEEE 754 double value, both little-endian. The times ascend (Append expects them
// in order and nothing checks it). The interval is -1 unless the maker sets another; the stream
// form is the base block's.
class RawDataInvalidInterval : public GChRawData
{
public:
    // The base defaults, with interval -1 and element size 16.
    RawDataInvalidInterval();

    QString GetClassName() const override;
    std::shared_ptr<GChRawData> Clone() const override;
    // The stored time; -1 for an index outside the store.
    std::int64_t GetTime(int index) const override;
    void GetTimes(int first, std::span<std::int64_t> out) const override;
    bool TimesFollowInterval() const override;
    // The stored value; NoValueMarker for an index outside the store.
    double GetValue(int index) const override;
    void GetValues(int first, std::span<double> out) const override;
    // Drop the samples before (after) `time`, found by a binary search over the stored times,
    // and take the first (last) time from the kept samples; -1 for both when none is kept. The
    // counter fields are not touched.
    void CutBefore(std::int64_t time) override;
    void CutAfter(std::int64_t time) override;
    // Adds `offset` to the first and last time and to the stored time of every sample.
    void ShiftTime(std::int64_t offset) override;

    // Adds one sample; the first one sets the first time, every one the last time.
    void Append(std::int64_t time, double value);

protected:
    RawDataInvalidInterval(const RawDataInvalidInterval&) = default;
    RawDataInvalidInterval& operator=(const RawDataInvalidInterval&) = default;

    // Exactly 16, whatever the type code.
    bool ElementSizeFits(std::uint32_t elementSize) const override;
};

} // namespace VnGraphFileLib
