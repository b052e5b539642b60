#pragma once

#include "core/filelib/FileKmpChHeader.h"
#include "core/filelib/ICh.h"
#include "core/filelib/SampleAllocator.h"

#include <cstdint>
#include <vector>

namespace VnGraphFileLib {

// One channel of the common binary recorded-data file (.kmp, .ylm, .qbn): its 256-byte header and
// its 16-bit samples. Every property is computed from the header bytes on each call.
//
// Header fields (offsets in the header; text fields CP932, ended by a NUL or the field's end):
//   2 name text (32) | 57 first time u32 seconds UTC | 61 interval in seconds, decimal text read
//   like atoi up to offset 126 | 66 device type byte | 67 u32, not interpreted | 87 sample count,
//   decimal text (5) | 105 serial marker (serial valid from 0xF1) | 106 serial u32 |
//   114 limit letter C/F/H/I/U | 115 upper, 117 lower limit raw u16 | 119 "v": time zone valid |
//   120 bias, 122 standard bias, 124 daylight bias i16 minutes | 128 u16, not interpreted |
//   130 "v": accumulated total valid | 131 accumulated total raw u16.
//
// Its stream form is its place in the file: the header, count x 2 sample bytes and zero padding
// to a multiple of 16 bytes.
class FileKmpCh : public ICh
{
public:
    // Zero header, no samples.
    FileKmpCh() = default;

    // Header (FileKmpChHeader::SaveImpl), then, when there are samples, the sample bytes
    // ({51, 3300, "VnGraphFileLib::Stuff::WriteBinary"}) and the padding zeros (tag 3301).
    void SaveImpl(std::ostream& os) override;
    // Header (FileKmpChHeader::LoadImpl), count x 2 sample bytes ({52, 3311}) and the padding
    // ({52, 3312} only when the stream fails; an end inside the padding is accepted), function
    // text "VnGraphFileLib::FileKmpCh::LoadImpl". A negative count is refused with {55, 3313}
    // before any sample is read.
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One FileKmpChRawData with a copy of the samples and this channel's type, count, interval,
    // first and last time; counter flag and counter 0.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    // The same block taking the samples over: the channel keeps none.
    std::vector<std::shared_ptr<GChRawData>> TakeRawData();

    // The serial at 106 when the marker at 105 is 0xF1 or more, else 0.
    std::uint32_t GetSerial() const override;
    QString GetModelName() const override;   // empty
    QString GetBaseName() const override;    // empty
    QString GetLoggerName() const override;  // empty
    QString GetChName() const override;
    // Interval text x 1000.
    std::int64_t GetInterval() const override;
    // The count text; 0 when it is no number.
    std::uint32_t GetCount() const override;
    // By the device type byte: 13, 14, 65, 67, 73, 85 as they are; 208 and 209 give 209; any
    // other byte 0 (no type). Decimals 1, except 67 and 73: 2, 85: 3.
    std::uint32_t GetType() const override;
    int GetDecimals() const override;
    // By the limit letter: C, F, H signed tenths (-32768 none); I, U the illuminance or UV code
    // (0xFFFE none); any other letter none. None is DBL_MAX (upper), -DBL_MAX (lower).
    double GetUpperLimit() const override;
    double GetLowerLimit() const override;
    // -1 without samples; else the first time field x 1000.
    std::int64_t GetFirstTime() const override;
    // -1 without samples; else first time + (count - 1) x interval.
    std::int64_t GetLastTime() const override;
    // INT64_MAX unless the time-zone marker is set; then the header's minutes x -60000.
    std::int64_t GetTimeDiff() const override;
    std::int64_t GetStdBias() const override;
    std::int64_t GetDstBias() const override;
    QString GetScaleUnit() const override;   // empty
    QString GetScaleExpr() const override;   // empty
    int GetChNumber() const override;        // 0

    // Whether the header carries the logger's accumulated total ("v" at 130), and its fields.
    bool HasCumulative() const;
    std::uint32_t GetHeaderValue67() const;
    std::uint16_t GetHeaderValue128() const;
    std::uint16_t GetCumulativeRaw() const;

private:
    // The number the count text starts with (negative only in a header LoadImpl refuses).
    std::int32_t CountNumber() const;
    double Limit(std::size_t offset, double none) const;
    std::int64_t Minutes(std::size_t offset) const;
    // The channel's block without its samples.
    std::shared_ptr<GChRawData> MakeEmptyBlock() const;

    FileKmpChHeader header_;
    SampleBytes samples_;
};

} // namespace VnGraphFileLib
