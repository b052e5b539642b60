#pragma once

#include "core/filelib/FileN6ChRawData.h"
#include "core/filelib/FileN6Variant.h"
#include "core/filelib/ICh.h"

#include <QString>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

// Channel kinds of the 4-channel logger channels in the channel class tables.
inline constexpr std::uint32_t ChKindFileN6mCh = 0x400000;
inline constexpr std::uint32_t ChKindFileN6kCh = 0x800000;

// One channel of a 4-channel logger file as FileN6File builds it: every property a member and
// the samples in one embedded raw-data block. The stream form is empty: the application keeps
// these channels as generic channels (GCh) and saves those.
template <typename Variant>
class FileN6Ch final : public ICh
{
public:
    // Texts empty; serial, channel number, decimals, interval, count, type, times, limits, time
    // difference and both biases 0; an empty embedded block.
    FileN6Ch();
    FileN6Ch(const FileN6Ch& other);
    FileN6Ch& operator=(const FileN6Ch& other);

    // Write and read nothing.
    void SaveImpl(std::ostream& os) override;
    void LoadImpl(std::istream& is) override;

    // "FileN6mCh" or "FileN6kCh".
    QString GetClassName() const override;
    std::shared_ptr<ICh> Clone() const override;
    // One copy of the embedded block.
    std::vector<std::shared_ptr<GChRawData>> GetRawData() const override;
    std::uint32_t GetSerial() const override { return serial_; }
    QString GetModelName() const override { return modelName_; }
    QString GetBaseName() const override { return {}; }
    QString GetLoggerName() const override { return {}; }
    QString GetChName() const override { return chName_; }
    std::int64_t GetInterval() const override { return interval_; }
    std::uint32_t GetCount() const override { return count_; }
    std::uint32_t GetType() const override { return type_; }
    int GetDecimals() const override { return decimals_; }
    double GetUpperLimit() const override { return upperLimit_; }
    double GetLowerLimit() const override { return lowerLimit_; }
    std::int64_t GetFirstTime() const override { return firstTime_; }
    std::int64_t GetLastTime() const override { return lastTime_; }
    std::int64_t GetTimeDiff() const override { return timeDiff_; }
    std::int64_t GetStdBias() const override { return stdBias_; }
    std::int64_t GetDstBias() const override { return dstBias_; }
    QString GetScaleUnit() const override { return {}; }
    QString GetScaleExpr() const override { return scaleExpr_; }
    int GetChNumber() const override { return chNumber_; }

    // Setters store their argument unchanged.
    void SetSerial(std::uint32_t serial) { serial_ = serial; }
    void SetModelName(const QString& name) { modelName_ = name; }
    void SetChName(const QString& name) { chName_ = name; }
    void SetInterval(std::int64_t interval) { interval_ = interval; }
    void SetCount(std::uint32_t count) { count_ = count; }
    void SetType(std::uint32_t type) { type_ = type; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    void SetUpperLimit(double limit) { upperLimit_ = limit; }
    void SetLowerLimit(double limit) { lowerLimit_ = limit; }
    void SetFirstTime(std::int64_t time) { firstTime_ = time; }
    void SetLastTime(std::int64_t time) { lastTime_ = time; }
    void SetTimeDiff(std::int64_t diff) { timeDiff_ = diff; }
    void SetStdBias(std::int64_t bias) { stdBias_ = bias; }
    void SetDstBias(std::int64_t bias) { dstBias_ = bias; }
    void SetScaleExpr(const QString& expr) { scaleExpr_ = expr; }
    void SetChNumber(int number) { chNumber_ = number; }

    // The embedded block itself.
    FileN6ChRawData<Variant>& GetBlock() { return rawData_; }
    const FileN6ChRawData<Variant>& GetBlock() const { return rawData_; }

private:
    std::uint32_t serial_ = 0;
    QString modelName_;
    QString chName_;
    std::int64_t interval_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t type_ = 0;
    int decimals_ = 0;
    double upperLimit_ = 0;
    double lowerLimit_ = 0;
    std::int64_t firstTime_ = 0;
    std::int64_t lastTime_ = 0;
    std::int64_t timeDiff_ = 0;
    std::int64_t stdBias_ = 0;
    std::int64_t dstBias_ = 0;
    QString scaleExpr_;
    int chNumber_ = 0;
    FileN6ChRawData<Variant> rawData_;
};

extern template class FileN6Ch<FileN6mVariant>;
extern template class FileN6Ch<FileN6kVariant>;

using FileN6mCh = FileN6Ch<FileN6mVariant>;
using FileN6kCh = FileN6Ch<FileN6kVariant>;

} // namespace VnGraphFileLib
