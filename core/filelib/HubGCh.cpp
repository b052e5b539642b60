/*
 * Builds a generic channel from one hub chart channel: identity texts and the time difference come
 * from the chart and the channel, and everything else comes from the channel's blocks. CommonValue
 * sets interval and type only when every block agrees. DecimalsOf and LimitValue turn the common
 * type into display decimals and limits. The last block supplies limits and the scale. Seconds
 * become milliseconds throughout.
 */
#include "core/filelib/HubGCh.h"

#include "core/filelib/HubChRawData.h"
#include "core/filelib/HubChart.h"
#include "core/filelib/VnChType.h"

#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <optional>

namespace VnGraphFileLib {

namespace {

constexpr std::int64_t ChartMillisecondsPerSecond = 1000;
// INT64_MAX, the value ICh names as unset for biases.
constexpr std::int64_t Unset = std::numeric_limits<std::int64_t>::max();

std::int64_t ChartSecondsToMilliseconds(std::int64_t seconds)
{
    // Multiplied as unsigned so an overflow wraps instead of being undefined; 5 s gives 5000 ms
    // and -1 s gives -1000 ms.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(seconds) * ChartMillisecondsPerSecond);
}

// The value every block shares; empty when they differ or there are none.
template <typename Member>
auto CommonValue(const std::vector<std::shared_ptr<HubBlock>>& blocks, Member member)
    -> std::optional<std::remove_cvref_t<decltype((*blocks.front()).*member)>>
{
    if (blocks.empty())
        return std::nullopt;
    // Every block is compared with this value, the first included, so a single block always yields
    // its own value.
    const auto value = (*blocks.front()).*member;
    const bool same =
        std::ranges::all_of(blocks, [&](const auto& block) { return (*block).*member == value; });
    return same ? std::optional(value) : std::nullopt;
}

// Maps a type code to display decimals; any code not listed gives -1, the unset value.
int DecimalsOf(std::int32_t type)
{
    switch (type) {
    case 13:
    case 209:
    case 269:
    case 465:
        return 1;
    case 73:
    case 85:
        return 3;
    case 77:
    case 78:
    case 208:
    case 333:
    case 334:
    case 464:
    case 589:
    case 590:
        return 0;
    case 129:
        return 2;
    case 146:
        return 4;
    default:
        return -1;
    }
}

// The limit's value in the channel's unit; `none` when it is missing or marks no data.
double LimitValue(std::int32_t type, const std::optional<std::uint32_t>& raw, double none)
{
    if (!raw)
        return none;
    const varnel::detail::VnChTypeBase& chType = varnel::detail::GetChType(static_cast<std::uint32_t>(type));
    if (chType.IsNoData(*raw))
        return none;
    // Types with 32-bit codes refuse their 16-bit conversions.
    if (chType.GetSize() == 4)
        return chType.RawToDouble(*raw);
    // Other types convert only the low 16 bits of the stored code.
    const double value = chType.RawToDouble(static_cast<std::uint16_t>(*raw));
    // Type 146 is divided by a further 1000, so a converted 1500 becomes 1.5.
    return type == 146 ? value / 1000.0 : value;
}

} // namespace

HubGCh::HubGCh(const HubChart& chart, const HubCh& ch)
{
    const std::vector<std::shared_ptr<HubBlock>>& blocks = ch.blocks;

    SetSerial(chart.GetSerial());
    SetModelName(chart.GetModelName());
    SetLoggerName(chart.GetLoggerName());
    SetChName(ch.chName);
    SetChNumber(ch.chNumber);
    SetTimeDiff(ChartSecondsToMilliseconds(chart.GetTimeDiff()));
    SetStdBias(Unset);
    SetDstBias(Unset);

    const std::optional<std::int32_t> interval = CommonValue(blocks, &HubBlock::interval);
    const bool ownTimes = std::ranges::any_of(blocks, [](const auto& block) {
        return HubChRawData::CarriesOwnTimes(static_cast<std::uint32_t>(block->type));
    });
    // Intervals of 10 and 10 give 10000 ms. Intervals of 10 and 20, or any block whose samples
    // carry their own times, give -1. A common -5 stays -5, unscaled.
    if (!interval || *interval == 0 || ownTimes)
        SetInterval(-1);
    else
        SetInterval(*interval > 0 ? ChartSecondsToMilliseconds(*interval) : *interval);

    // The sum is kept in 64 bits, then truncated to 32 bits by the cast.
    std::uint64_t count = 0;
    for (const auto& block : blocks)
        count += block->GetElementCount();
    SetCount(static_cast<std::uint32_t>(count));

    const std::int32_t type = CommonValue(blocks, &HubBlock::type).value_or(0);
    SetType(static_cast<std::uint32_t>(type));
    SetDecimals(DecimalsOf(type));

    // Without blocks the constructor returns before limits, scale and raw data are set.
    if (blocks.empty()) {
        SetFirstTime(0);
        SetLastTime(0);
        return;
    }
    const HubBlock& last = *blocks.back();
    SetUpperLimit(LimitValue(type, last.upperLimit, DBL_MAX));
    SetLowerLimit(LimitValue(type, last.lowerLimit, -DBL_MAX));
    const QString scaleExpr = last.scaleExpr.value_or(QString());
    SetScaleExpr(scaleExpr);
    // For "a\nb\nc\nV\ne" the unit is "V"; four or six parts give an empty unit.
    const QStringList parts = scaleExpr.split(u'\n');
    SetScaleUnit(parts.size() == 5 ? parts[3] : QString());
    SetFirstTime(ChartSecondsToMilliseconds(blocks.front()->first));
    SetLastTime(ChartSecondsToMilliseconds(last.GetLastSampleTime()));

    const std::vector<std::shared_ptr<HubChRawData>> rawData = HubChRawData::FromBlocks(blocks);
    SetRawData({rawData.begin(), rawData.end()});
}

} // namespace VnGraphFileLib
