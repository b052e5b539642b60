#pragma once

#include "core/filelib/FileKmpChCumulativeRawData.h"
#include "core/filelib/ICh.h"

#include <cfloat>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

// The channel kind of saved cumulative channels.
inline constexpr std::uint32_t ChKindFileKmpChCumulative = 0x40000;

// A logger's accumulated total of illuminance (type 329) or UV light (type 341): a channel whose
// samples are cumulative records with their own times (interval -1). The reader of the common
// binary recorded-data file makes one with a single record for each channel whose header carries
// the total.
class FileKmpChCumulative : public ICh
{
public:
    // Serial 0, value 0, empty name, time fields unset (INT64_MAX), type 0, no records, no limits.
    FileKmpChCumulative() = default;

    // Stream form (little-endian): version u8 (0) | serial u32 | header value u32 | name text |
    // time difference u32 holding an i16 of whole seconds in its low half | standard bias i16 s |
    // daylight bias i16 s | type u16 | record count u32 | upper, lower limit f64 | the records,
    // 10 bytes each. Times are written in whole seconds (truncated); an unset time field is
    // written as UnsetSeconds. A time field outside -32768..32767 s, or equal to UnsetSeconds
    // while set, and a type above 0xFFFF cannot be written: {51, the field's tag}. Tags 3400 to
    // 3419, function text "VnGraphFileLib::FileKmpChCumulative::SaveImpl".
    void SaveImpl(std::ostream& os) override;
    // Reads the stream form, replacing the fields and the record list. {52, 3430..3450} for a
    // short read, {55, 3431} for a version other than 0; function text
    // "VnGraphFileLib::FileKmpChCumulative::LoadImpl". The record list grows only with the bytes
    // that arrive.
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One FileKmpChCumulativeRawData with every record; type, count, first and last time as this
    // channel answers them, counter flag and counter 0, interval -1.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;

    std::uint32_t GetSerial() const override { return serial_; }
    QString GetModelName() const override;   // empty
    QString GetBaseName() const override;    // empty
    QString GetLoggerName() const override;  // empty
    QString GetChName() const override { return chName_; }
    std::int64_t GetInterval() const override;  // -1
    // The number of records.
    std::uint32_t GetCount() const override;
    std::uint32_t GetType() const override { return type_; }
    // 0 for type 329, 3 for type 341, -1 for any other type.
    int GetDecimals() const override;
    double GetUpperLimit() const override { return upperLimit_; }
    double GetLowerLimit() const override { return lowerLimit_; }
    // The first (last) record's seconds x 1000; -1 without records.
    std::int64_t GetFirstTime() const override;
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override { return timeDiff_; }
    std::int64_t GetStdBias() const override { return stdBias_; }
    std::int64_t GetDstBias() const override { return dstBias_; }
    QString GetScaleUnit() const override;   // empty
    QString GetScaleExpr() const override;   // empty
    int GetChNumber() const override;        // 0

    // Fills `values` with one pair per record: its time in seconds and its total through the
    // channel type (NoValueMarker for the no-data code). 0 when filled, -1 when `values` is null,
    // -2 when the type is neither 329 nor 341 (`values` untouched).
    virtual int GetCumulativeValues(std::vector<std::pair<double, double>>* values) const;
    // The setters store their argument.
    virtual void SetSerial(std::uint32_t serial) { serial_ = serial; }
    virtual void SetChName(const QString& name) { chName_ = name; }
    virtual void SetType(std::uint32_t type) { type_ = type; }
    virtual void SetUpperLimit(double limit) { upperLimit_ = limit; }
    virtual void SetLowerLimit(double limit) { lowerLimit_ = limit; }
    virtual void SetTimeDiff(std::int64_t diff) { timeDiff_ = diff; }
    virtual void SetStdBias(std::int64_t bias) { stdBias_ = bias; }
    virtual void SetDstBias(std::int64_t bias) { dstBias_ = bias; }

    // The u32 the source channel's header holds at offset 67; kept and saved, not interpreted.
    std::uint32_t GetHeaderValue() const { return headerValue_; }
    void SetHeaderValue(std::uint32_t value) { headerValue_ = value; }
    const std::vector<FileKmpCumulativeRecord>& GetRecords() const { return records_; }
    void AddRecord(const FileKmpCumulativeRecord& record) { records_.push_back(record); }

    // The saved code of an unset time field, in whole seconds: what INT64_MAX ms truncated to
    // seconds leaves in 16 bits, so documents that stored an unset field that way read it back
    // as unset.
    static constexpr std::int16_t UnsetSeconds = 0x53F7;

private:
    std::uint32_t serial_ = 0;
    std::uint32_t headerValue_ = 0;
    QString chName_;
    std::int64_t timeDiff_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t stdBias_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t dstBias_ = std::numeric_limits<std::int64_t>::max();
    std::uint32_t type_ = 0;
    std::vector<FileKmpCumulativeRecord> records_;
    double upperLimit_ = DBL_MAX;
    double lowerLimit_ = -DBL_MAX;
};

} // namespace VnGraphFileLib
