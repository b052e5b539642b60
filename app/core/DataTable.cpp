/*
 * Builds a paged table from several channels' time-value samples. DistinctTimes merges the times
 * of all channels into one ascending list without repeats. Build cuts that list into pages by row
 * count, by aligned seconds or by weeks, and ends the page list with an empty sentinel page.
 * GetRows lays out rows of a time and one value per channel; a channel either owns a copy of its
 * samples or is a view read through its source. The readers refuse while `dirty` is set, which
 * AddCh sets and Build leaves as it is.
 */
#include "app/core/DataTable.h"

#include "core/base/UtcTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr double kDaySeconds = 86400;
constexpr double kWeekSeconds = 604800;

// Reads a view's samples in order, where they lie when `held` gives them in memory, else a batch
// at a time, and tells whether their times so far ascend (a NaN does not).
class SampleCursor {
public:
    // Held samples are walked in place and count as read at once. A view reads its first batch
    // here, so AtEnd is correct from the start.
    SampleCursor(const vngGraph::ChSampleRange& samples, const vngGraph::ChSample* held) : m_samples(samples)
    {
        if (held != nullptr) {
            m_current = held;
            m_end = held + samples.size();
            m_read = samples.size();
        } else {
            Fill();
        }
        m_ascending = AtEnd() || !std::isnan(Current().time);
    }

    bool AtEnd() const { return m_current == m_end; }
    const vngGraph::ChSample& Current() const { return *m_current; }
    void Next()
    {
        const double previous = m_current->time;
        if (++m_current == m_end)
            Fill();
        // The flag only ever turns false. A time below the previous one, or a NaN, clears it,
        // while equal times keep it; it is checked after each step.
        m_ascending = m_ascending && (AtEnd() || !(Current().time < previous || std::isnan(Current().time)));
    }
    bool Ascending() const { return m_ascending; }
    std::size_t Size() const { return m_samples.size(); }

private:
    void Fill()
    {
        // m_read never passes the view's size, so the difference cannot wrap. Once everything is
        // read the batch is empty and AtEnd holds.
        const std::size_t n = std::min(vngGraph::ChSampleRange::BatchSize, m_samples.size() - m_read);
        m_batch.resize(n);
        if (n > 0)
            m_samples.GetSource()->ReadSamples(m_samples.GetBegin() + m_read, m_batch);
        m_read += n;
        m_current = m_batch.data();
        m_end = m_current + n;
    }

    vngGraph::ChSampleRange m_samples;
    std::vector<vngGraph::ChSample> m_batch;
    std::size_t m_read = 0;  // samples of the view read
    const vngGraph::ChSample* m_current = nullptr;
    const vngGraph::ChSample* m_end = nullptr;
    bool m_ascending = true;
};

// The first of `count` indices for which `before` (the time at the index) is false; `count` when
// there is none.
template <class TimeAt, class Before>
std::size_t FirstNotBefore(std::size_t count, TimeAt timeAt, Before before)
{
    // Lower-bound bisection: `before` must hold on a leading run of indices and fail after it.
    // Times 1, 3, 3, 5 with time < 3 give 1.
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (before(timeAt(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

// Samples copied into the table.
class DataTable::OwnedSamples final : public vngGraph::ChSampleSource {
public:
    explicit OwnedSamples(std::vector<Sample> samples) : m_samples(std::move(samples)) {}

    void ReadSamples(std::size_t first, std::span<Sample> out) const override
    {
        std::copy_n(m_samples.begin() + std::ptrdiff_t(first), out.size(), out.begin());
    }
    std::size_t Size() const { return m_samples.size(); }
    const Sample* Data() const { return m_samples.data(); }

private:
    std::vector<Sample> m_samples;
};

DataTable::~DataTable() = default;

const DataTable::Sample* DataTable::Held(const Channel& channel)
{
    return channel.owned ? channel.owned->Data() : nullptr;
}

void DataTable::Clear()
{
    m_channels.clear();
    m_pages.clear();
    m_times.clear();
    dirty = false;
}

// data alternates time and value, so 6 doubles make 3 samples; an odd or non-positive count gives
// -3.
int DataTable::AddCh(const QString& name, const double* data, int count)
{
    if (name.isNull())
        return -1;
    if (data == nullptr)
        return -2;
    if (count < 1 || count % 2 != 0)
        return -3;
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>(count / 2));
    for (int i = 0; i < count; i += 2)
        samples.push_back({data[i], data[i + 1]});
    return AddCh(name, std::move(samples));
}

int DataTable::AddCh(const QString& name, std::vector<vngGraph::ChSample> samples)
{
    if (name.isNull())
        return -1;
    if (samples.empty())
        return -3;
    auto owned = std::make_shared<const OwnedSamples>(std::move(samples));
    const vngGraph::ChSampleRange view(owned.get(), 0, owned->Size());
    m_channels.push_back({name, std::move(owned), view});
    dirty = true;
    return 0;
}

int DataTable::AddCh(const QString& name, const vngGraph::ChSampleRange& samples)
{
    if (name.isNull())
        return -1;
    if (samples.empty())
        return -3;
    m_channels.push_back({name, nullptr, samples});
    dirty = true;
    return 0;
}

std::vector<double> DataTable::DistinctTimes() const
{
    // One merge over the channels' ascending runs. A channel whose times turn out of order, or
    // hold a NaN (which has no order and is no row), is merged again from a sorted copy without
    // them.
    std::vector<std::shared_ptr<const OwnedSamples>> copies(m_channels.size());
    // Each pass either completes the merge or stops at a channel found out of order and gives that
    // channel a sorted copy. Copies always ascend, so there is at most one pass more than there
    // are channels.
    for (;;) {
        std::vector<SampleCursor> runs;
        runs.reserve(m_channels.size());
        for (std::size_t c = 0; c < m_channels.size(); ++c) {
            if (copies[c])
                runs.emplace_back(vngGraph::ChSampleRange(copies[c].get(), 0, copies[c]->Size()), copies[c]->Data());
            else
                runs.emplace_back(m_channels[c].samples, Held(m_channels[c]));
        }
        std::vector<double> times;
        // Room for the longest channel's times: all the rows of channels on common times.
        std::size_t longest = 0;
        for (const SampleCursor& run : runs)
            longest = std::max(longest, run.Size());
        times.reserve(longest);
        bool ascending = true;
        while (ascending) {
            const SampleCursor* first = nullptr;
            for (const SampleCursor& run : runs) {
                // The run with the smallest current time gives the next row. Ties keep the earlier
                // run, which is harmless because every run then skips that time.
                if (!run.AtEnd() && (first == nullptr || run.Current().time < first->Current().time))
                    first = &run;
            }
            if (first == nullptr)
                return times;
            const double time = first->Current().time;
            times.push_back(time);
            for (SampleCursor& run : runs) {
                // All runs step past the chosen time, so a time shared by several channels, or
                // repeated within one, is listed once.
                while (!run.AtEnd() && run.Current().time == time)
                    run.Next();
                ascending = ascending && run.Ascending();
            }
        }
        for (std::size_t c = 0; c < m_channels.size(); ++c) {
            if (runs[c].Ascending())
                continue;
            std::vector<Sample> copy;
            m_channels[c].samples.ForEach([&copy](const Sample& sample) {
                if (!std::isnan(sample.time))
                    copy.push_back(sample);
            });
            std::sort(copy.begin(), copy.end(), [](const Sample& a, const Sample& b) { return a.time < b.time; });
            copies[c] = std::make_shared<const OwnedSamples>(std::move(copy));
        }
    }
}

// The first time always opens the first page, so firstBound must lie above it. Example with step
// 10, first bound 10 and times 0, 5, 12, 31: 12 closes page 0, 5 and the bound becomes 10 +
// (floor(2/10) + 1) × 10 = 20. Then 31 closes page 12 and the bound becomes 20 + (floor(11/10) +
// 1) × 10 = 40. The end closes page 31.
void DataTable::BuildPeriods(double firstBound, double step)
{
    const std::vector<double>& times = m_times;
    auto close = [&](std::size_t first, std::size_t end) {
        m_pages.push_back({newestFirst ? times[end - 1] : times[first], static_cast<int>(end - first), first});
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
    // The pages were made oldest first. After reversing, the newest page leads, while each page's
    // first index still names the oldest of its rows.
    if (newestFirst)
        std::reverse(m_pages.begin(), m_pages.end());
}

void DataTable::Build()
{
    m_times = DistinctTimes();
    m_pages.clear();
    const std::vector<double>& times = m_times;
    // With no times the page list stays empty, without a sentinel, so GetPageCount gives 0.
    if (times.empty())
        return;
    const std::size_t count = times.size();
    switch (pageMode) {
    case kAllRows:
        m_pages.push_back({newestFirst ? times.back() : times.front(), static_cast<int>(count), 0});
        break;
    case kRowsPerPage: {
        if (pageSize < 1)
            return;
        const auto size = static_cast<std::size_t>(pageSize);
        // Newest first, full pages are cut from the newest end and the short page is the oldest.
        // For example, 10 times in pages of 4 give first indices 6, 2 and 0, with 4, 4 and 2 rows.
        for (std::size_t i = 0; i < count; i += size) {
            const std::size_t rows = std::min(size, count - i);
            if (newestFirst)
                m_pages.push_back({times[count - 1 - i], static_cast<int>(rows), count - i - rows});
            else
                m_pages.push_back({times[i], static_cast<int>(rows), i});
        }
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
        BuildPeriods(times.front() - offset + step, step);
        break;
    }
    case kWeekPerPage: {
        // Removing the remainder of a day gives that day's midnight; 90000 gives 86400.
        const double dayStart = times.front() - std::fmod(times.front(), kDaySeconds);
        const std::optional<UtcTime::Fields> day = UtcTime::BreakDownSeconds(dayStart);
        if (!day)
            return;
        // The start of the next week after the week that holds the first time.
        const int daysIntoWeek = ((day->weekday - pageSize) % 7 + 7) % 7;
        BuildPeriods(dayStart + (7 - daysIntoWeek) * kDaySeconds, kWeekSeconds);
        break;
    }
    default:
        return;
    }
    // The sentinel has no rows and starts at the time count. The row readers require a later page,
    // so the sentinel is never read as rows, while GetPageCellCount gives 0 for it.
    m_pages.push_back({newestFirst ? 0.0 : DBL_MAX, 0, count});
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
    // The time column plus one column per channel. The product is taken in 64 bits and capped at
    // INT32_MAX so that the int result cannot overflow.
    const std::int64_t cells = std::int64_t{GetChannelCount() + 1} * m_pages[static_cast<std::size_t>(page)].rows;
    return static_cast<int>(std::min<std::int64_t>(cells, INT32_MAX));
}

int DataTable::GetRow(int page, double* out, int capacity) const
{
    if (dirty)
        return -1;
    if (page < 0 || static_cast<std::size_t>(page) + 1 >= m_pages.size())
        return -2;
    return GetRows(page, 0, m_pages[static_cast<std::size_t>(page)].rows, out, capacity);
}

int DataTable::GetRows(int page, int first, int count, double* out, int capacity) const
{
    if (dirty)
        return -1;
    if (page < 0 || static_cast<std::size_t>(page) + 1 >= m_pages.size())
        return -2;
    if (first < 0 || count < 0)
        return -4;
    const Page& record = m_pages[static_cast<std::size_t>(page)];
    // count is clipped to the rows left after `first`. For example, 10 rows with first 8 and count
    // 5 give 2, and a first past the end gives 0.
    const int rows = std::max(0, std::min(count, record.rows - std::min(first, record.rows)));
    const std::size_t columns = m_channels.size() + 1;
    if (capacity < 0 || static_cast<std::size_t>(capacity) < columns * static_cast<std::size_t>(rows))
        return -3;
    if (rows == 0)
        return 0;

    // The rows' times in ascending order are times[low, high).
    const std::size_t pageEnd = record.first + static_cast<std::size_t>(record.rows);
    // Newest first, the rows count down from the page's end. For example, a page at times[20, 30)
    // with first 2 and 3 rows gives low 25 and high 28, and the rows show times[27], [26] and
    // [25].
    const std::size_t low = newestFirst ? pageEnd - static_cast<std::size_t>(first + rows)
                                        : record.first + static_cast<std::size_t>(first);
    const std::size_t high = low + static_cast<std::size_t>(rows);
    const double oldest = m_times[low];
    const double newest = m_times[high - 1];

    // The samples of each channel in that span, by binary search. A view's part is read into a
    // buffer of its own; samples the table holds are read in place.
    struct Span {
        const Sample* begin;
        const Sample* end;
    };
    std::vector<std::vector<Sample>> parts(m_channels.size());
    std::vector<Span> spans;
    spans.reserve(m_channels.size());
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        const vngGraph::ChSampleRange& samples = m_channels[c].samples;
        const Sample* held = Held(m_channels[c]);
        const auto timeAt = [&](std::size_t i) { return held != nullptr ? held[i].time : samples.At(i).time; };
        const std::size_t size = samples.size();
        // Bisection over the channel's ascending times: [begin, end) holds the samples timed
        // within [oldest, newest].
        const std::size_t begin = FirstNotBefore(size, timeAt, [oldest](double time) { return time < oldest; });
        const std::size_t end =
            std::max(begin, FirstNotBefore(size, timeAt, [newest](double time) { return time <= newest; }));
        if (held == nullptr) {
            std::vector<Sample>& part = parts[c];
            part.resize(end - begin);
            if (!part.empty())
                samples.GetSource()->ReadSamples(samples.GetBegin() + begin, part);
            spans.push_back({part.data(), part.data() + part.size()});
        } else {
            spans.push_back({held + begin, held + end});
        }
    }

    // Each row takes from every channel the sample at its time, the latest of several winning.
    double* row = out;
    for (int r = 0; r < rows; ++r, row += columns) {
        const double time = m_times[newestFirst ? high - 1 - static_cast<std::size_t>(r) : low + static_cast<std::size_t>(r)];
        row[0] = time;
        for (std::size_t c = 0; c < spans.size(); ++c) {
            Span& span = spans[c];
            double value = fillValue;
            // Rows go from newest to oldest, so the span shrinks from its end. Newer samples are
            // dropped, the last sample at the row's time gives the value, and then all samples at
            // that time are dropped.
            if (newestFirst) {
                while (span.begin != span.end && (span.end - 1)->time > time)
                    --span.end;
                if (span.begin != span.end && (span.end - 1)->time == time) {
                    value = (span.end - 1)->value;
                    while (span.begin != span.end && (span.end - 1)->time == time)
                        --span.end;
                }
            } else {
                // Oldest first, the span shrinks from its front, and each sample at the time
                // overwrites the value in turn, so the last one stays. A channel with no sample at
                // that time leaves fillValue.
                while (span.begin != span.end && span.begin->time < time)
                    ++span.begin;
                while (span.begin != span.end && span.begin->time == time)
                    value = (span.begin++)->value;
            }
            row[c + 1] = value;
        }
    }
    return rows;
}

std::span<const double> DataTable::GetPageTimes(int page) const
{
    if (dirty || page < 0 || static_cast<std::size_t>(page) + 1 >= m_pages.size())
        return {};
    const Page& record = m_pages[static_cast<std::size_t>(page)];
    return std::span<const double>(m_times).subspan(record.first, static_cast<std::size_t>(record.rows));
}

int DataTable::FindPage(double time) const
{
    if (dirty || m_pages.size() < 2)
        return -1;
    // Only an exact match with one of the table's times finds a page; a time between two of them
    // gives -1.
    const auto found = std::lower_bound(m_times.begin(), m_times.end(), time);
    if (found == m_times.end() || *found != time)
        return -1;
    const auto index = static_cast<std::size_t>(found - m_times.begin());
    // The pages' first indices ascend with the page number, or descend when newest first.
    const auto pages = std::span<const Page>(m_pages).first(m_pages.size() - 1);
    // Both branches find the page with the largest first index not above `index`. Oldest first,
    // with first indices 0, 4, 8 and index 5, the search gives page 2, less one, which is page 1.
    // Newest first, with first indices 8, 4, 0, it gives page 1 directly.
    const auto it =
        newestFirst ? std::partition_point(pages.begin(), pages.end(), [index](const Page& page) { return page.first > index; })
                    : std::partition_point(pages.begin(), pages.end(), [index](const Page& page) { return page.first <= index; }) - 1;
    return static_cast<int>(it - pages.begin());
}
