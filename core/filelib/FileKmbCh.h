#pragma once

#include "core/filelib/FileKmbChHeader.h"
#include "core/filelib/ICh.h"
#include "core/filelib/SampleAllocator.h"

#include <cstdint>
#include <vector>

namespace VnGraphFileLib {

// One channel of a .kmb file: its 256-byte header and count x 2 sample bytes. Every property is
// computed from the header bytes on each call. The file has no serial, limits or time-zone
// data: those getters answer their unset values.
class FileKmbCh : public ICh
{
public:
    // Zero header, no samples.
    FileKmbCh() = default;
    FileKmbCh(const FileKmbCh&) = default;
    FileKmbCh& operator=(const FileKmbCh&) = default;

    // The file's layout: the header, then (when there are samples) the sample bytes and zero
    // bytes up to (count x 2 + 15) rounded down to a multiple of 16. Write failures throw
    // {51, 3200 / 3300 / 3301, "VnGraphFileLib::Stuff::WriteBinary"}.
    void SaveImpl(std::ostream& os) override;
    // Reads the header, count x 2 sample bytes and skips the padding. Throws the header's
    // {52, 3210}; {55, 3313, "VnGraphFileLib::FileKmbCh::LoadImpl"} for a count text with a minus
    // sign; {52, 3311, ...} when the samples end early; {52, 3312, ...} when the stream fails
    // while skipping the padding (an end inside the padding is accepted).
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One FileKmbChRawData with a copy of the samples.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    // The same block taking the samples over: the channel keeps none.
    std::vector<std::shared_ptr<GChRawData>> TakeRawData();
    std::uint32_t GetSerial() const override;       // 0
    QString GetModelName() const override;          // empty
    QString GetBaseName() const override;           // empty
    QString GetLoggerName() const override;         // empty
    QString GetChName() const override;
    std::int64_t GetInterval() const override;      // interval text x 1000
    std::uint32_t GetCount() const override;        // count text (0 for a negative one)
    // 13 -> 13, 14 -> 14, 208 and 209 -> 209, 224 -> 146 (voltage, 100 microvolt units); else 0.
    std::uint32_t GetType() const override;
    int GetDecimals() const override;               // 3 for voltage, else 1
    double GetUpperLimit() const override;          // DBL_MAX
    double GetLowerLimit() const override;          // -DBL_MAX
    // -1 when the count is 0; else the header's seconds x 1000.
    std::int64_t GetFirstTime() const override;
    // -1 when the count is 0; else first time + (count - 1) x interval, in 64 bits.
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override;      // INT64_MAX
    std::int64_t GetStdBias() const override;       // INT64_MAX
    std::int64_t GetDstBias() const override;       // INT64_MAX
    QString GetScaleUnit() const override;          // empty
    QString GetScaleExpr() const override;          // empty
    int GetChNumber() const override;               // 0

private:
    // The channel's block without its samples.
    std::shared_ptr<GChRawData> MakeEmptyBlock() const;

    FileKmbChHeader header_;
    SampleBytes samples_;
};

} // namespace VnGraphFileLib
