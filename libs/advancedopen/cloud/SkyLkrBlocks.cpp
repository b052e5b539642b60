/*
 * Joins decoded device records into runs that each later become one image. A DLDATA block accepts
 * a record only when it extends the run by the next data number at the run's fixed step, so any
 * gap, repeat or change of rate is refused. The KS6 monitor run takes only records numbered 0, in
 * strictly rising time.
 */
#include "libs/advancedopen/cloud/SkyLkrBlocks.h"

#include <limits>
#include <type_traits>

namespace SkyLkr {

template <typename Record, typename Number>
bool DLDATABlockOf<Record, Number>::TryAppend(const Record& record)
{
    if (filled == 0) {
        filled = 1;
        firstTime = lastTime = record.time;
        lastNumber = record.number;
        interval = 0;
    } else {
        using Unsigned = std::make_unsigned_t<Number>;
        // The increment is done unsigned so that it wraps: a uint16_t number 65535 is followed by
        // 0, and an int32_t at its maximum by its minimum.
        const auto next = static_cast<Number>(static_cast<Unsigned>(static_cast<Unsigned>(lastNumber) + 1u));
        if (record.number != next || record.time <= lastTime)
            return false;
        // E.g. records at 100 and 160 set the interval to 60; a third at 220 is taken, but one at
        // 230 is refused.
        const std::int64_t step = record.time - lastTime;
        if (interval == 0) {
            // The first step sets the interval; one that does not fit 32 bits never matches.
            if (step > std::numeric_limits<std::int32_t>::max())
                return false;
            interval = static_cast<std::int32_t>(step);
        } else if (step != interval) {
            return false;
        }
        lastTime = record.time;
        lastNumber = record.number;
    }
    values1.push_back(record.value1);
    values2.push_back(record.value2);
    return true;
}

template struct DLDATABlockOf<HX4DLDATARecord, std::uint16_t>;
template struct DLDATABlockOf<KS6DLDATARecord, std::int32_t>;

bool KS6DLDATAMonitor::TryAppend(const KS6DLDATARecord& record)
{
    if (record.number != 0)
        return false;
    if (items.empty())
        firstTime = record.time;
    else if (record.time <= lastTime)
        return false;
    lastTime = record.time;
    items.push_back({record.time, record.value1, record.value2});
    return true;
}

} // namespace SkyLkr
