#pragma once

#include "core/filelib/ICh.h"
#include "core/filelib/SampleAllocator.h"

#include <QString>

#include <cfloat>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace VnGraphFileLib {

class FileKmxChRawData;

// One channel of an XML recorded-data file. It keeps the values nearly as the file holds them
// (start time in seconds, interval in milliseconds, the sample bytes) and derives times, limits,
// display decimals and raw-data blocks on request. The sample layout follows the type code
// (FileKmxChRawData::RecordSize): 2-byte raw codes at a fixed interval, or 10- and 12-byte
// records with their own times. Bytes beyond count x record size are kept but never read.
//
// Type 146 (voltage in 100 microvolt steps) hands out its values, limits and scale expression
// in volts.
class FileKmxCh : public ICh
{
public:
    // The stored values. Times in milliseconds, the start time in seconds since 1970-01-01 UTC.
    struct Fields
    {
        std::uint32_t serial = 0;
        QString modelName;
        QString baseName;
        QString loggerName;
        QString chName;
        QString timeZone;
        std::int64_t timeDiff = std::numeric_limits<std::int64_t>::max();  // INT64_MAX unset
        std::int64_t stdBias = std::numeric_limits<std::int64_t>::max();   // INT64_MAX unset
        std::int64_t dstBias = std::numeric_limits<std::int64_t>::max();   // INT64_MAX unset
        std::int64_t startTime = 0;                                        // 0 none
        std::uint32_t type = 0;
        std::uint32_t dataCode = 0;
        std::int64_t interval = -1;                                        // -1 none
        std::uint32_t count = 0;
        SampleBytes bytes;
        double upperLimit = DBL_MAX;                                       // DBL_MAX none
        double lowerLimit = -DBL_MAX;                                      // -DBL_MAX none
        QString scaleExpr;
        std::uint32_t chNumber = 0;
    };

    FileKmxCh() = default;
    explicit FileKmxCh(Fields fields) : f_(std::move(fields)) {}

    // Stream form, little-endian, texts as a u16 byte count and UTF-16LE units:
    // version u8 (0) | serial u32 | model, logger, time-zone texts | time difference s i32 |
    // 2 reserved bytes | standard, daylight bias s i16 | start time s f64 | type u16 |
    // data code u32 | 2 reserved bytes | interval s i16 | count u32 | upper, lower limit f64 |
    // scale expression text | sample byte count u32 | sample bytes.
    // Milliseconds are written as whole seconds (truncated toward zero, so an interval of -1
    // becomes 0). Base name, channel name and channel number are not part of it.
    // Throws Result {51, 6100..6119, "VnGraphFileLib::FileKmxCh::SaveImpl"} when a field cannot
    // be written, also before anything is written when a value does not fit its field (an unset
    // time difference or bias included).
    void SaveImpl(std::ostream& os) override;
    // Throws Result {52, 6130..6150, "VnGraphFileLib::FileKmxCh::LoadImpl"} for a field that
    // cannot be read, {55, 6131, ...} for a version other than 0, {55, 6140, ...} for a start
    // time outside the int64 range (NaN included), {55, 6151, ...} for fewer sample bytes than
    // count x record size. Base name, channel name and channel number keep their values.
    void LoadImpl(std::istream& is) override;

    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // Type 269, 464 or 465 channels of the models 22 to 24 are split where the spacing of their
    // records changes (SplitRecordBlocks); every other channel gives one block, also without
    // samples.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    // GetRawData for a caller done with the channel: a single block takes the sample bytes over
    // instead of a copy, and the channel keeps none.
    std::vector<std::shared_ptr<GChRawData>> TakeRawData();
    std::uint32_t GetSerial() const override { return f_.serial; }
    QString GetModelName() const override { return f_.modelName; }
    QString GetBaseName() const override { return f_.baseName; }
    QString GetLoggerName() const override { return f_.loggerName; }
    QString GetChName() const override { return f_.chName; }
    std::int64_t GetInterval() const override { return f_.interval; }
    std::uint32_t GetCount() const override { return f_.count; }
    std::uint32_t GetType() const override { return f_.type; }
    int GetDecimals() const override;
    double GetUpperLimit() const override;
    double GetLowerLimit() const override;
    // -1 when the start time is 0.
    std::int64_t GetFirstTime() const override;
    // -1 without a first time or without samples.
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override { return f_.timeDiff; }
    std::int64_t GetStdBias() const override { return f_.stdBias; }
    std::int64_t GetDstBias() const override { return f_.dstBias; }
    QString GetScaleUnit() const override;
    QString GetScaleExpr() const override;
    int GetChNumber() const override { return static_cast<int>(f_.chNumber); }

    // Replaces `out` by one (seconds, value) pair per sample; values as FileKmxChRawData gives
    // them. The pairs stay (0, 0) when the bytes do not hold count samples. Answers 0.
    virtual int GetTimeValuePairs(std::deque<std::pair<double, double>>& out) const;
    virtual void SetBaseName(const QString& name) { f_.baseName = name; }
    virtual void SetLoggerName(const QString& name) { f_.loggerName = name; }
    virtual void SetChName(const QString& name) { f_.chName = name; }
    // Switches a Celsius (13) or Fahrenheit (14) channel to the type `code`; other types stay.
    virtual void SetTempUnit(std::uint32_t code);

    // The model code held in bits 23-17 of a serial number; with bit 16 set the codes 63, 81,
    // 97 and 99 become 276, 257, 258 and 259.
    static std::uint32_t ModelCodeFromSerial(std::uint32_t serial);

private:
    // The records of a 10-byte record channel as blocks of even spacing: a new block starts
    // where the gap between two records shrinks or grows by 3 seconds or more. Only the first
    // count x 10 bytes are read; empty when there are fewer.
    std::vector<std::shared_ptr<GChRawData>> SplitRecordBlocks() const;
    // A new block of the channel's type and layout holding `n` records from record `first`.
    std::shared_ptr<FileKmxChRawData> MakeBlock(std::uint64_t first, std::uint64_t n) const;
    // The same without its records: they are added by the caller.
    std::shared_ptr<FileKmxChRawData> MakeEmptyBlock(std::uint64_t n) const;
    // Whether the channel gives one block of every record from the first; how many it holds.
    bool GivesOneBlock() const;
    std::uint64_t HeldRecords() const;
    // Whether the bytes hold `count` samples of the layout.
    bool HoldsCount() const;

    Fields f_;
};

} // namespace VnGraphFileLib
