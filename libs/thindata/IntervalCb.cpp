/*
 * Fills a combo box with the thinning intervals, in milliseconds, that suit a channel's interval,
 * and shows each one as text built from resource strings. Each item keeps its interval as qint64
 * data; SetChannelInterval fills the list, and SelectInterval and SelectedInterval work on what it
 * left.
 */
#include "libs/thindata/IntervalCb.h"

#include "libs/thindata/ThinDataRes.h"
#include "platform/res/FormatText.h"

namespace vnthin {

namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;
constexpr std::int64_t IntervalHour = 60 * Minute;
constexpr std::int64_t IntervalDay = 24 * IntervalHour;

}  // namespace

IntervalCb::IntervalCb(QWidget* parent) : QComboBox(parent)
{
}

// 29 values in ascending order from 2 ms to one day; SelectInterval relies on this order.
const std::array<std::int64_t, 29>& IntervalCb::Candidates()
{
    static const std::array<std::int64_t, 29> candidates = {
        2,          5,          10,         20,          50,          100,         200,         500,
        Second,     2 * Second, 5 * Second, 10 * Second, 15 * Second, 20 * Second, 30 * Second, Minute,
        2 * Minute, 5 * Minute, 10 * Minute, 15 * Minute, 20 * Minute, 30 * Minute, IntervalHour,       2 * IntervalHour,
        3 * IntervalHour,   4 * IntervalHour,   6 * IntervalHour,   12 * IntervalHour,   IntervalDay,
    };
    return candidates;
}

void IntervalCb::SetChannelInterval(std::int64_t channelInterval)
{
    // Zero or negative counts as 1, which lets every candidate through and avoids a division by
    // zero.
    if (channelInterval <= 0)
        channelInterval = 1;
    setUpdatesEnabled(false);
    clear();
    for (const std::int64_t c : Candidates())
        if (c >= channelInterval && c % channelInterval == 0)
            addItem(FormatInterval(c), QVariant::fromValue<qint64>(c));
    // The smallest fitting interval is selected, or nothing when the list is empty.
    setCurrentIndex(count() > 0 ? 0 : -1);
    setUpdatesEnabled(true);
    update();
}

void IntervalCb::SelectInterval(std::int64_t value)
{
    for (int i = 0; i < count(); ++i) {
        // Rounds up to the first item at or above `value`; a value above every item leaves the
        // selection as it was.
        if (IntervalAt(i) >= value) {
            setCurrentIndex(i);
            return;
        }
    }
}

std::int64_t IntervalCb::SelectedInterval() const
{
    // 0 when nothing is selected.
    return currentIndex() < 0 ? 0 : IntervalAt(currentIndex());
}

std::int64_t IntervalCb::IntervalAt(int index) const
{
    return itemData(index).value<qint64>();
}

QString IntervalCb::FormatInterval(std::int64_t v)
{
    // Two days or more counts whole days; between the exact hour and day cases, values fall to
    // smaller units with truncation, for example 90 minutes shows as 90 under string 2007.
    if (v > 2 * IntervalDay - 1)
        return FormatText(LoadResString(2011), v / IntervalDay);
    if (v == IntervalDay)
        return LoadResString(2010);
    if (v >= 2 * IntervalHour)
        return FormatText(LoadResString(2009), v / IntervalHour);
    if (v == IntervalHour)
        return FormatText(LoadResString(2008), 1);
    if (v >= Minute)
        return FormatText(LoadResString(2007), v / Minute);
    if (v >= Second)
        return FormatText(LoadResString(2006), v / Second);
    return FormatText(LoadResString(2012), v);
}

}  // namespace vnthin
