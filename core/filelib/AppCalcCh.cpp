#include "core/filelib/AppCalcCh.h"

#include "core/filelib/RawDataInvalidInterval.h"
#include "core/filelib/RawDataValidInterval.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace VnGraphFileLib {

namespace {

constexpr std::string_view AppCalcChLoadWhere = "VnGraphFileLib::AppCalcCh::LoadImpl";

// Stored seconds as milliseconds: x 1000 + 0.1, truncated toward zero. A value whose result does
// not fit int64 (NaN and infinities included) cannot be a sample time: {52, 9071}.
std::int64_t SecondsToMilliseconds(double seconds)
{
    const double ms = std::trunc(seconds * 1000.0 + 0.1);
    // -2^63 is exact as a double; 2^63 is the first value above the int64 range.
    constexpr double Limit = 9223372036854775808.0;
    if (!(ms >= -Limit && ms < Limit))
        throw Result(52, 9071, std::string(AppCalcChLoadWhere));
    return static_cast<std::int64_t>(ms);
}

// The fixed-interval form of `samples` when every sample i lies at first time + i x interval;
// otherwise null. The type code and the counter fields come from `samples`.
std::shared_ptr<GChRawData> ToFixedInterval(const RawDataInvalidInterval& samples,
                                            std::int64_t interval)
{
    const std::uint32_t count = samples.GetCount();
    if (count > static_cast<std::uint32_t>(INT_MAX))
        return nullptr;

    std::int64_t expected = samples.GetTime(0);
    for (int i = 0; i < static_cast<int>(count); ++i) {
        if (samples.GetTime(i) != expected)
            return nullptr;
        if (i + 1 < static_cast<int>(count) && __builtin_add_overflow(expected, interval, &expected))
            return nullptr;
    }

    auto fixed = std::make_shared<RawDataValidInterval>();
    fixed->SetType(samples.GetType());
    fixed->SetFirstTime(samples.GetTime(0));
    fixed->SetCounterFlag(samples.GetCounterFlag());
    fixed->SetCounter(samples.GetCounter());
    fixed->SetInterval(interval);
    for (int i = 0; i < static_cast<int>(count); ++i)
        fixed->Append(samples.GetValue(i));
    return fixed;
}

} // namespace

void AppCalcCh::LoadImpl(std::istream& is)
{
    std::uint32_t serial = 0;
    Stuff::ReadValue(is, serial, 9060, AppCalcChLoadWhere);
    SetSerial(serial);

    QString chName;
    Stuff::ReadText(is, chName, 9061, AppCalcChLoadWhere);
    SetChName(chName);

    std::int16_t intervalSeconds = 0;
    Stuff::ReadValue(is, intervalSeconds, 9062, AppCalcChLoadWhere);
    SetInterval(std::int64_t{intervalSeconds} * 1000);

    std::int8_t decimals = 0;
    Stuff::ReadValue(is, decimals, 9063, AppCalcChLoadWhere);
    SetDecimals(decimals);

    double limit = 0.0;
    Stuff::ReadValue(is, limit, 9064, AppCalcChLoadWhere);
    SetUpperLimit(limit);
    Stuff::ReadValue(is, limit, 9065, AppCalcChLoadWhere);
    SetLowerLimit(limit);

    std::int16_t timeDiffSeconds = 0;
    Stuff::ReadValue(is, timeDiffSeconds, 9066, AppCalcChLoadWhere);
    SetTimeDiff(std::int64_t{timeDiffSeconds} * 1000);

    std::uint16_t type = 0;
    Stuff::ReadValue(is, type, 9067, AppCalcChLoadWhere);
    SetType(type);

    // A text that no reader of this layout has a use for.
    QString dropped;
    Stuff::ReadText(is, dropped, 9068, AppCalcChLoadWhere);

    QString scaleUnit;
    Stuff::ReadText(is, scaleUnit, 9069, AppCalcChLoadWhere);
    SetScaleUnit(scaleUnit);

    std::uint32_t sampleCount = 0;
    Stuff::ReadValue(is, sampleCount, 9070, AppCalcChLoadWhere);

    rawData_.clear();
    if (sampleCount == 0)
        return;

    // Samples are appended as they arrive, so a corrupt count ends at the stream's end with 9071.
    auto samples = std::make_shared<RawDataInvalidInterval>();
    for (std::uint32_t i = 0; i < sampleCount; ++i) {
        double seconds = 0.0;
        double value = 0.0;
        Stuff::ReadValue(is, seconds, 9071, AppCalcChLoadWhere);
        Stuff::ReadValue(is, value, 9072, AppCalcChLoadWhere);
        samples->Append(SecondsToMilliseconds(seconds), value);
    }

    // Only a positive interval describes a fixed grid; a stored -1 (no interval) becomes -1000
    // and keeps the time-stamped samples like 0 does.
    std::shared_ptr<GChRawData> block;
    if (GetInterval() > 0)
        block = ToFixedInterval(*samples, GetInterval());
    if (!block)
        block = std::move(samples);
    rawData_.push_back(std::move(block));
}

} // namespace VnGraphFileLib
