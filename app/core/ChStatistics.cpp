/*
 * Computes what the statistics table shows for one channel between the two axis cursors. The
 * constructor fetches the samples between the earlier and the later cursor time and fixes the A
 * and B points. GetTotals walks that range once, on its first call, and caches count, valid count,
 * minimum, maximum and sum for the Stat*Text functions. Each text function formats a number with
 * the channel's value format or the date format. It falls back to the record's empty text when the
 * range is empty or no valid value exists. The column titles come from the cell-text formatter or
 * from resource strings.
 */
#include "app/core/ChStatistics.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppUtility.h"
#include "app/core/ResourceDll.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "platform/res/FormatText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The daylight-saving shift that the date texts add while the daylight display is on.
constexpr std::int64_t kDaylightShiftMs = 3'600'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

QString CellTitle(int column)
{
    QString title;
    // Only the title output is requested; the other three outputs are passed as null.
    FormatChCellText(column, &title, nullptr, nullptr, nullptr);
    return title;
}

QString ValueText(const ChStatistics& s, bool found, double value)
{
    // A null channel also gives the empty text, because formatting needs the channel.
    return found && s.channel ? FormatChValue(*s.channel, value) : s.emptyText;
}

QString TimeText(const ChStatistics& s, const ChStatistics::Point& point)
{
    if (s.range.empty())
        return s.emptyText;
    // Point times are seconds, while the date text takes milliseconds. It shows a fraction only
    // for sub-second channels and is given the one-hour daylight shift.
    return FormatDateTimeMs(SecondsToMs(point.time), s.subSecond != 0, kDaylightShiftMs);
}

QString PointValueText(const ChStatistics& s, const ChStatistics::Point& point)
{
    return ValueText(s, !s.range.empty() && IsValidSampleValue(point.value), point.value);
}

}  // namespace

ChStatistics::ChStatistics(const AppCh* channel) : channel(channel)
{
    // A null channel counts as not sub-second. Any interval below 1000, negative ones included,
    // counts as sub-second.
    subSecond = channel && channel->GetInterval() < 1000 ? 1 : 0;
}

ChStatistics::ChStatistics(const AppCh* channel, double tA, double tB) : ChStatistics(channel)
{
    // Equal cursor times count as ascending, so the final swap is skipped.
    ascending = tA <= tB ? 1 : 0;
    const double low = std::min(tA, tB);
    const double high = std::max(tA, tB);
    if (!channel)
        return;
    range = channel->GetSamples(low, high, 0, 0);
    if (range.empty())
        return;

    const vngGraph::ChSample first = range.At(0);
    // If the first sample lies after low and the range starts at the first stored sample, cursor A
    // is before the data and A keeps the cursor time with NoValue. Example: low 10, first sample
    // at 12, begin 0 gives A = {10, NoValue}. Otherwise A is that first sample.
    if (first.time != low && range.GetBegin() == 0)
        a = {low, vngGraph::NoValue};
    else
        a = {first.time, first.value};

    // A gap marker ends no range: B steps back to the sample before it, inside the range only.
    std::size_t last = range.size() - 1;
    vngGraph::ChSample end = range.At(last);
    if (end.value == vngGraph::GapMark) {
        // A range that holds only the gap marker has no sample to step back to, so B takes the
        // cursor time with NoValue.
        if (last == 0) {
            b = {high, vngGraph::NoValue};
        } else {
            end = range.At(--last);
            b = {end.time, end.value};
        }
    } else {
        // B gets the cursor time with NoValue only when two things hold. This range must end where
        // a second query over the same times, with last argument 1, ends. And its last sample must
        // fall short of high.
        const bool endOfData = channel->GetSamples(low, high, 0, 1).GetEnd() == range.GetEnd();
        if (end.time != high && endOfData)
            b = {high, vngGraph::NoValue};
        else
            b = {end.time, end.value};
    }
    // Until here a is the earlier point. The swap gives cursor A its own point back when cursor A
    // was the later one.
    if (!ascending)
        std::swap(a, b);
}

const ChStatistics::Totals& ChStatistics::GetTotals() const
{
    // The totals are computed on the first call and then reused, so later changes to range are not
    // seen.
    if (m_totals)
        return *m_totals;
    Totals totals;
    // Minimum and maximum are read only when valid is above zero, so these starting markers never
    // reach a text.
    totals.minimum = vngGraph::NoValue;
    totals.maximum = -vngGraph::NoValue;
    range.ForEach([&totals](const vngGraph::ChSample& sample) {
        // Gap markers do not count at all, and invalid values count only toward count. Example:
        // values 3, gap, NoValue, 5 give count 3, valid 2, minimum 3, maximum 5 and sum 8.
        if (sample.value == vngGraph::GapMark)
            return;
        ++totals.count;
        if (!IsValidSampleValue(sample.value))
            return;
        ++totals.valid;
        totals.minimum = std::min(totals.minimum, sample.value);
        totals.maximum = std::max(totals.maximum, sample.value);
        totals.sum += sample.value;
    });
    m_totals = totals;
    return *m_totals;
}

bool GetCalcRange(double* start, double* end)
{
    // Only the first time axis is consulted, and its cursor 1 and cursor 2 are returned as they
    // stand.
    const std::shared_ptr<vngGraph::Axis> axis = FindFirstTimeAxis();
    const std::shared_ptr<vngGraph::AxisCursor> cursor = axis ? axis->GetAxisCursor() : nullptr;
    if (!cursor)
        return false;
    *start = cursor->GetCursor1();
    *end = cursor->GetCursor2();
    return true;
}

bool IsValidSampleValue(double value)
{
    return vngGraph::IsDataValue(value);
}

QString StatCountText(const ChStatistics& s)
{
    return FormatText(u"%d", s.GetTotals().count);
}

QString StatMinimumText(const ChStatistics& s)
{
    const ChStatistics::Totals& totals = s.GetTotals();
    return ValueText(s, totals.valid > 0, totals.minimum);
}

QString StatMaximumText(const ChStatistics& s)
{
    const ChStatistics::Totals& totals = s.GetTotals();
    return ValueText(s, totals.valid > 0, totals.maximum);
}

QString StatAverageText(const ChStatistics& s)
{
    const ChStatistics::Totals& totals = s.GetTotals();
    // The zero passed when nothing is valid is never shown; it only avoids a division by zero.
    return ValueText(s, totals.valid > 0, totals.valid > 0 ? totals.sum / totals.valid : 0.0);
}

QString StatIntegratedText(const ChStatistics& s)
{
    const ChStatistics::Totals& totals = s.GetTotals();
    return ValueText(s, totals.valid > 0, totals.sum);
}

QString StatTimeAText(const ChStatistics& s)
{
    return TimeText(s, s.a);
}

QString StatTimeBText(const ChStatistics& s)
{
    return TimeText(s, s.b);
}

QString StatValueAText(const ChStatistics& s)
{
    return PointValueText(s, s.a);
}

QString StatValueBText(const ChStatistics& s)
{
    return PointValueText(s, s.b);
}

QString StatDurationText(const ChStatistics& s)
{
    if (s.range.empty())
        return s.emptyText;
    // The difference is negative when cursor B precedes cursor A, since the constructor swapped
    // the points back. The sign is written first and only the magnitude is split into parts.
    double d = s.b.time - s.a.time;
    QString text;
    if (d < 0) {
        text = QStringLiteral("-");
        d = -d;
    }
    // Whole milliseconds first, so that the seconds and their fraction agree (1.9996 s is 2 s).
    const std::int64_t totalMs = std::llround(d * 1000.0);
    std::int64_t seconds = totalMs / 1000;
    // Example: d = 90061.5 gives totalMs 90061500 and 90061 seconds. That is 1 day, leaving 3661
    // s, which prints as 01:01:01, plus .500 for a sub-second channel.
    const std::int64_t days = seconds / kSecondsPerDay;
    if (days != 0) {
        text += FormatText(u"%lldday(s) ", days);
        seconds -= days * kSecondsPerDay;
    }
    const std::int64_t hours = seconds / 3600;
    seconds -= hours * 3600;
    const std::int64_t minutes = seconds / 60;
    seconds -= minutes * 60;
    text += FormatText(u"%02lld:%02lld:%02lld", hours, minutes, seconds);
    if (s.subSecond != 0)
        text += FormatText(u".%03lld", totalMs % 1000);
    return text;
}

QString StatDifferenceText(const ChStatistics& s)
{
    // Both points must carry valid values. A cursor outside the data holds NoValue and gives the
    // empty text.
    const bool found = !s.range.empty() && IsValidSampleValue(s.a.value) && IsValidSampleValue(s.b.value);
    return ValueText(s, found, s.b.value - s.a.value);
}

QString ColumnTitleNo()
{
    return CellTitle(0);
}

QString ColumnTitleSerial()
{
    return CellTitle(1);
}

QString ColumnTitleName()
{
    return CellTitle(2);
}

QString ColumnTitleMaximum()
{
    return CellTitle(14);
}

QString ColumnTitleMinimum()
{
    return CellTitle(15);
}

QString ColumnTitleAverage()
{
    return CellTitle(16);
}

QString ColumnTitleIntegrated()
{
    return LoadResString(2366);  // "積算値"
}

QString ColumnTitleTimeA()
{
    return LoadResString(2517);
}

QString ColumnTitleValueA()
{
    return LoadResString(2518);
}

QString ColumnTitleTimeB()
{
    return LoadResString(2519);
}

QString ColumnTitleValueB()
{
    return LoadResString(2520);
}

QString ColumnTitleDuration()
{
    return LoadResString(2521);
}

QString ColumnTitleDifference()
{
    return LoadResString(2522);
}
