#include "app/core/DataTable.h"

#include "core/base/UtcTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

constexpr double kDaySeconds = 86400;
constexpr double kWeekSeconds = 604800;

}  // namespace

DataTable::~DataTable() = default;

void DataTable::Clear()
{
    m_channels.clear();
    m_pages.clear();
    dirty = false;
}

int DataTable::AddCh(const QString& name, const double* data, int count)
{
    if (name.isNull())
        return -1;
    if (data == nullptr)
        return -2;
    if (count < 1 || count % 2 != 0)
        return -3;
    Channel channel{name, {}};
    channel.samples.reserve(static_cast<std::size_t>(count / 2));
    for (int i = 0; i < count; i += 2)
        channel.samples.push_back({data[i], data[i + 1]});
    m_channels.push_back(std::move(channel));
    dirty = true;
    return 0;
}

std::vector<double> DataTable::DistinctTimes() const
{
    // One merge over the channels' ascending runs. A channel whose times are out of order, or
    // hold a NaN (which has no order and is no row), is merged from a sorted copy without them.
    struct Run {
        const Sample* at;
        const Sample* end;
    };
    std::vector<std::vector<Sample>> copies;
    copies.reserve(m_channels.size());
    std::vector<Run> runs;
    for (const Channel& channel : m_channels) {
        const std::vector<Sample>& samples = channel.samples;
        bool ordered = true;
        for (std::size_t i = 0; i < samples.size() && ordered; ++i)
            ordered = !std::isnan(samples[i].time) && (i == 0 || samples[i - 1].time <= samples[i].time);
        if (ordered) {
            runs.push_back({samples.data(), samples.data() + samples.size()});
            continue;
        }
        std::vector<Sample>& copy = copies.emplace_back();
        std::copy_if(samples.begin(), samples.end(), std::back_inserter(copy),
                     [](const Sample& sample) { return !std::isnan(sample.time); });
        std::sort(copy.begin(), copy.end(), [](const Sample& a, const Sample& b) { return a.time < b.time; });
        runs.push_back({copy.data(), copy.data() + copy.size()});
    }

    std::vector<double> times;
    for (;;) {
        const Sample* first = nullptr;
        for (const Run& run : runs) {
            if (run.at != run.end && (first == nullptr || run.at->time < first->time))
                first = run.at;
        }
        if (first == nullptr)
            return times;
        const double time = first->time;
        times.push_back(time);
        for (Run& run : runs) {
            while (run.at != run.end && run.at->time == time)
                ++run.at;
        }
    }
}

void DataTable::BuildPeriods(const std::vector<double>& times, double firstBound, double step)
{
    auto close = [&](std::size_t first, std::size_t end) {
        m_pages.push_back({newestFirst ? times[end - 1] : times[first], static_cast<int>(end - first)});
    };
    double bound = firstBound;
    std::size_t first = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double time = times[i];
        if (time < bound)
            continue;
        close(first, i);
        first = i;
        // The end of the period holding this time, in one step: periods without a time get no
        // page, and the bound always passes the time, however far the gap or large the time.
        bound += (std::floor((time - bound) / step) + 1) * step;
        if (!(bound > time))
            bound = std::nextafter(time, HUGE_VAL);
    }
    close(first, times.size());
    if (newestFirst)
        std::reverse(m_pages.begin(), m_pages.end());
}

void DataTable::Build()
{
    const std::vector<double> times = DistinctTimes();
    m_pages.clear();
    if (times.empty())
        return;
    const std::size_t count = times.size();
    switch (pageMode) {
    case kAllRows:
        m_pages.push_back({newestFirst ? times.back() : times.front(), static_cast<int>(count)});
        break;
    case kRowsPerPage: {
        if (pageSize < 1)
            return;
        const auto size = static_cast<std::size_t>(pageSize);
        for (std::size_t i = 0; i < count; i += size)
            m_pages.push_back({newestFirst ? times[count - 1 - i] : times[i], static_cast<int>(std::min(size, count - i))});
        break;
    }
    case kSecondsPerPage: {
        if (pageSize < 1)
            return;
        const double step = pageSize;
        // The end of the step-aligned period that holds the first time.
        double offset = std::fmod(times.front(), step);
        if (offset < 0)
            offset += step;
        BuildPeriods(times, times.front() - offset + step, step);
        break;
    }
    case kWeekPerPage: {
        const double dayStart = times.front() - std::fmod(times.front(), kDaySeconds);
        const std::optional<UtcTime::Fields> day = UtcTime::BreakDownSeconds(dayStart);
        if (!day)
            return;
        // The start of the next week after the week that holds the first time.
        const int daysIntoWeek = ((day->weekday - pageSize) % 7 + 7) % 7;
        BuildPeriods(times, dayStart + (7 - daysIntoWeek) * kDaySeconds, kWeekSeconds);
        break;
    }
    default:
        return;
    }
    m_pages.push_back({newestFirst ? 0.0 : DBL_MAX, 0});
}

int DataTable::GetPageCount() const
{
    return m_pages.empty() ? 0 : static_cast<int>(m_pages.size()) - 1;
}

int DataTable::GetPageCellCount(int page) const
{
    if (dirty)
        return -1;
    if (page < 0 || static_cast<std::size_t>(page) >= m_pages.size())
        return -2;
    const std::int64_t cells = std::int64_t{GetChannelCount() + 1} * m_pages[static_cast<std::size_t>(page)].rows;
    return static_cast<int>(std::min<std::int64_t>(cells, INT32_MAX));
}

int DataTable::GetRow(int page, double* out, int capacity) const
{
    if (dirty)
        return -1;
    if (page < 0 || static_cast<std::size_t>(page) + 1 >= m_pages.size())
        return -2;
    const Page& record = m_pages[static_cast<std::size_t>(page)];
    const std::size_t columns = m_channels.size() + 1;
    if (capacity < 0 || static_cast<std::size_t>(capacity) < columns * static_cast<std::size_t>(record.rows))
        return -3;

    // The samples of each channel in the page's span, by binary search. The last page reaches to
    // the end of the times, whatever its end marker's time.
    const double start = record.start;
    const double next = m_pages[static_cast<std::size_t>(page) + 1].start;
    const bool last = static_cast<std::size_t>(page) + 2 == m_pages.size();
    struct Span {
        const Sample* begin;
        const Sample* end;
    };
    std::vector<Span> spans;
    spans.reserve(m_channels.size());
    for (const Channel& channel : m_channels) {
        const Sample* begin = channel.samples.data();
        const Sample* end = begin + channel.samples.size();
        auto before = [](double bound) { return [bound](const Sample& s) { return s.time < bound; }; };
        auto notAfter = [](double bound) { return [bound](const Sample& s) { return s.time <= bound; }; };
        if (!newestFirst)
            spans.push_back({std::partition_point(begin, end, before(start)),
                             last ? end : std::partition_point(begin, end, before(next))});
        else
            spans.push_back({last ? begin : std::partition_point(begin, end, notAfter(next)),
                             std::partition_point(begin, end, notAfter(start))});
    }

    // Merges the spans into rows in display order; a channel's samples of one time fill one cell,
    // the latest of them winning. Never more rows than the page counts.
    int rows = 0;
    double* row = out;
    for (; rows < record.rows; ++rows, row += columns) {
        bool any = false;
        double time = 0;
        for (const Span& span : spans) {
            if (span.begin == span.end)
                continue;
            const double candidate = newestFirst ? (span.end - 1)->time : span.begin->time;
            if (!any || (newestFirst ? candidate > time : candidate < time))
                time = candidate;
            any = true;
        }
        if (!any)
            break;
        row[0] = time;
        for (std::size_t c = 0; c < spans.size(); ++c) {
            Span& span = spans[c];
            double value = fillValue;
            if (newestFirst) {
                if (span.begin != span.end && (span.end - 1)->time == time) {
                    value = (span.end - 1)->value;
                    while (span.begin != span.end && (span.end - 1)->time == time)
                        --span.end;
                }
            } else {
                while (span.begin != span.end && span.begin->time == time)
                    value = (span.begin++)->value;
            }
            row[c + 1] = value;
        }
    }
    return rows;
}
