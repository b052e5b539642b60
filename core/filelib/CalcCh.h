#pragma once

#include "core/filelib/ICh.h"

#include <QString>

#include <cfloat>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

class GChRawData;

// Channel kind of CalcCh in the channel class tables.
inline constexpr std::uint32_t ChKindCalcCh = 0x100000;

// A channel whose samples the system itself produces or assembles (thinning results, dew-point
// and macro channels, channels assembled from device files): a settable record of every channel
// property plus its own raw-data blocks in time order.
//
// Count, first and last time are not stored: they follow from the blocks. The channel owns its
// blocks alone: SetRawData and GetRawData copy them (GChRawData::Clone), so no block is shared
// with another channel. Built on one thread; it takes no locks.
class CalcCh : public ICh
{
public:
    // Serial 0, texts empty, interval -1, type 0, decimals -1, limits DBL_MAX / -DBL_MAX, time
    // difference and both biases INT64_MAX (unset), no blocks.
    CalcCh() = default;
    // Every member, and copies of the source's blocks.
    CalcCh(const CalcCh& other);
    CalcCh& operator=(const CalcCh&) = delete;
    ~CalcCh() override;

    // Stream form (little-endian, no padding; a text is a u16 byte count and UTF-16LE units):
    // version u8 (0) | serial u32 | model, base, logger, channel name texts | interval i64 |
    // type u32 | decimals i32 | upper, lower limit f64 | time difference, standard bias,
    // daylight bias i64 | scale unit, scale expression texts | block count u32 |
    // per block: class-name text and the block's own form.
    // Throws Result {51, 9000..9016, "VnGraphFileLib::CalcCh::SaveImpl"} when a field cannot be
    // written, {51, 9017, ...} for a block's class-name text, and what a block's SaveImpl throws.
    void SaveImpl(std::ostream& os) override;
    // Throws Result {55, 9021, ""} for a version other than 0, {52, 9022..9038,
    // "VnGraphFileLib::CalcCh::LoadImpl"} when a field cannot be read, the block factory's
    // {56, 8999, ""} for an unknown block class, and what a block's LoadImpl throws. After a
    // throw the channel holds what was read before the failure.
    void LoadImpl(std::istream& is) override;

    // "CalcCh", also for every class derived from this one.
    QString GetClassName() const override;
    // A CalcCh copy (copy constructor), whatever class this object is.
    std::shared_ptr<ICh> Clone() const override;
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    std::uint32_t GetSerial() const override { return serial_; }
    QString GetModelName() const override { return modelName_; }
    QString GetBaseName() const override { return baseName_; }
    QString GetLoggerName() const override { return loggerName_; }
    QString GetChName() const override { return chName_; }
    std::int64_t GetInterval() const override { return interval_; }
    // Sum of the blocks' counts; 0 without blocks.
    std::uint32_t GetCount() const override;
    std::uint32_t GetType() const override { return type_; }
    int GetDecimals() const override { return decimals_; }
    double GetUpperLimit() const override { return upperLimit_; }
    double GetLowerLimit() const override { return lowerLimit_; }
    // The first block's first time; -1 without blocks.
    std::int64_t GetFirstTime() const override;
    // The last block's last time; -1 without blocks.
    std::int64_t GetLastTime() const override;
    std::int64_t GetTimeDiff() const override { return timeDiff_; }
    std::int64_t GetStdBias() const override { return stdBias_; }
    std::int64_t GetDstBias() const override { return dstBias_; }
    QString GetScaleUnit() const override { return scaleUnit_; }
    QString GetScaleExpr() const override { return scaleExpr_; }
    // Always 0.
    int GetChNumber() const override { return 0; }

    // Replaces the blocks by copies of `blocks`, in order, and derives the type code and the
    // interval from them: the first block's, or 0 (type) and -1 (interval) when the blocks
    // disagree or there are none.
    void SetRawData(const std::vector<std::shared_ptr<GChRawData>>& blocks);

    // Setters store their argument unchanged.
    void SetSerial(std::uint32_t serial) { serial_ = serial; }
    void SetModelName(const QString& name) { modelName_ = name; }
    void SetBaseName(const QString& name) { baseName_ = name; }
    void SetLoggerName(const QString& name) { loggerName_ = name; }
    void SetChName(const QString& name) { chName_ = name; }
    void SetInterval(std::int64_t interval) { interval_ = interval; }
    void SetType(std::uint32_t type) { type_ = type; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    void SetUpperLimit(double limit) { upperLimit_ = limit; }
    void SetLowerLimit(double limit) { lowerLimit_ = limit; }
    void SetTimeDiff(std::int64_t diff) { timeDiff_ = diff; }
    void SetStdBias(std::int64_t bias) { stdBias_ = bias; }
    void SetDstBias(std::int64_t bias) { dstBias_ = bias; }
    void SetScaleUnit(const QString& unit) { scaleUnit_ = unit; }
    void SetScaleExpr(const QString& expr) { scaleExpr_ = expr; }

protected:
    // The blocks, owned by this channel alone; derived classes that fill them directly keep
    // them unshared and set the type code and interval themselves.
    std::vector<std::shared_ptr<GChRawData>> rawData_;

private:
    std::uint32_t serial_ = 0;
    QString modelName_;
    QString baseName_;
    QString loggerName_;
    QString chName_;
    std::int64_t interval_ = -1;
    std::uint32_t type_ = 0;
    int decimals_ = -1;
    double upperLimit_ = DBL_MAX;
    double lowerLimit_ = -DBL_MAX;
    std::int64_t timeDiff_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t stdBias_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t dstBias_ = std::numeric_limits<std::int64_t>::max();
    QString scaleUnit_;
    QString scaleExpr_;
};

} // namespace VnGraphFileLib
