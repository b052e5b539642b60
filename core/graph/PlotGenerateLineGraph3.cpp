#include "core/graph/PlotGenerateLineGraph3.h"

#include "core/graph/Axis.h"
#include "core/graph/ChSampleRange.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

namespace vngGraph {

namespace {

// Room reserved in every run that starts after a gap.
constexpr std::size_t RunAfterGapReserve = 1000;

// Parts of one range at the most.
constexpr std::size_t MaxParts = 64;

// Heights 0 .. length of the Y axis (the plot's height) get a mark each; a huge axis length from
// a document is not worth a table.
constexpr int MaxMarkedHeights = 1 << 16;

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The mapping of one Generate, read by all its passes. "Rising" when comparisons against pixel
// bounds (PixelMath::FirstValueAbove) may stand in for the mapping.
class PlotMapping {
public:
    PlotMapping(const Axis& axisX, const Axis& axisY, bool thinning)
        : thinning(thinning),
          xMin(axisX.GetScrollBar()->GetDisplayMin()),
          xScale(axisX.GetScale()),
          yMin(axisY.GetScrollBar()->GetDisplayMin()),
          yScale(axisY.GetScale()),
          xRising(PixelMath::IsRisingMapping(xMin, xScale)),
          yRising(PixelMath::IsRisingMapping(yMin, yScale)),
          markedHeights(std::clamp(axisY.GetLength() + 1, 0, MaxMarkedHeights))
    {
        if (yRising) {
            for (int h = 0; h <= markedHeights; ++h)
                m_heightFrom.push_back(PixelMath::FirstValueAbove(h - 1, yMin, yScale));
            m_heightEstimate = 1.0 / yScale;
        }
    }

    int Column(double time) const { return PixelMath::ValueToPixel(time, xMin, xScale); }

    // The height of value (PixelMath::ValueToPixel on the Y axis): heights inside the plot by a
    // look-up in the table, the others by the division.
    int Height(double value) const
    {
        // Heights 0 .. size - 2 have both bounds in the table. The estimate is off by rounding
        // only; NaN fails the first test.
        const double estimate = (value - yMin) * m_heightEstimate;
        if (estimate >= 0.0 && estimate < double(m_heightFrom.size()) - 1.0) {
            std::size_t h = std::size_t(estimate);
            if (h > 0 && value < m_heightFrom[h])
                --h;
            else if (h + 2 < m_heightFrom.size() && value >= m_heightFrom[h + 1])
                ++h;
            if (m_heightFrom[h] <= value && value < m_heightFrom[h + 1])
                return int(h);
        }
        return PixelMath::ValueToPixel(value, yMin, yScale);
    }

    // The smallest value of the given height or above.
    double LowestValueOf(int height) const
    {
        if (height >= 0 && std::size_t(height) < m_heightFrom.size())
            return m_heightFrom[std::size_t(height)];
        return PixelMath::FirstValueAbove(height - 1, yMin, yScale);
    }

    const bool thinning;
    const double xMin;
    const double xScale;
    const double yMin;
    const double yScale;
    const bool xRising;
    const bool yRising;
    const int markedHeights;

private:
    // While the Y mapping rises: m_heightFrom[h] is the smallest value of height h, for the
    // heights h inside the plot and one beyond; m_heightEstimate turns a value into an estimate
    // of its height that the table corrects.
    std::vector<double> m_heightFrom;
    double m_heightEstimate = 0.0;
};

// One walk over consecutive samples, appending to its own runs.
class PlotPass {
public:
    PlotPass(const PlotMapping& mapping, PlotRuns& runs)
        : m_map(mapping), m_runs(runs), m_heightMarks(std::size_t(mapping.markedHeights), 0)
    {
        CloseColumn();
    }

    // The runs of the samples, appended to runs that hold one empty run.
    void Plot(const ChSampleRange& range)
    {
        if (m_map.thinning)
            PlotThinned(range);
        else
            PlotEverySample(range);
        if (m_columnOpen)
            FlushColumn(m_runs.back());
    }

private:
    // While thinning: a sample inside the time bounds of the open column and the value bounds of
    // its covered heights adds nothing but its place as the column's last sample.
    void PlotThinned(const ChSampleRange& range);
    // Without thinning: every data sample becomes a point.
    void PlotEverySample(const ChSampleRange& range);
    // A NoValue or GapMark sample: closes the open column and starts a new run unless the last
    // one is still empty.
    void BreakRun();
    // The time of a data sample outside the open column's time bounds: flushes the open column
    // and opens the sample's, unless the sample maps to the open column after all.
    void EnterColumn(double time, PlotRun& run);
    // A data sample outside the value bounds of the column's covered heights: a point unless the
    // column already emitted its height.
    void AddHeight(double time, double value, PlotRun& run);
    // Extends the covered heights by a height the column just emitted.
    void Cover(int height);
    // Appends the column's last sample when the column emitted two or more heights and the run
    // does not end at its height; closes the column.
    void FlushColumn(PlotRun& run);
    void CloseColumn();
    // Sets x to the column of time, and the time bounds to the times that surely map there.
    void MapColumn(double time);
    // Records that the open column emitted height; false when it had already.
    bool AddColumnHeight(int height);
    bool HasColumnHeight(int height) const;

    const PlotMapping& m_map;
    PlotRuns& m_runs;

    // The open column (heights are pixel offsets above the plot's bottom, -y). Samples whose
    // time lies in [m_timeFrom, m_timeBelow) belong to it, those whose value lies in
    // [m_valueFrom, m_valueBelow) to its covered heights m_coveredLow .. m_coveredHigh, each
    // already emitted. Empty bounds (+infinity, -infinity) hold nothing.
    bool m_columnOpen = false;
    int m_columnX = 0;
    int m_columnCount = 0; // heights emitted
    double m_timeFrom = 0.0;
    double m_timeBelow = 0.0;
    double m_lastTime = 0.0; // the column's last sample: where the data leave it
    double m_lastValue = 0.0;
    int m_coveredLow = 0;
    int m_coveredHigh = -1;
    double m_valueFrom = 0.0;
    double m_valueBelow = 0.0;
    // Every height the open column emitted: the heights inside the plot are marked in
    // m_heightMarks with the column's stamp; the others (beyond the plot's edges) are kept
    // sorted in m_outsideHeights.
    std::uint32_t m_columnStamp = 1;
    std::vector<std::uint32_t> m_heightMarks;
    std::vector<int> m_outsideHeights;
};

inline bool PlotPass::AddColumnHeight(int height)
{
    if (std::size_t(std::int64_t(height)) < m_heightMarks.size()) {
        if (m_heightMarks[std::size_t(height)] == m_columnStamp)
            return false;
        m_heightMarks[std::size_t(height)] = m_columnStamp;
        return true;
    }
    const auto at = std::lower_bound(m_outsideHeights.begin(), m_outsideHeights.end(), height);
    if (at != m_outsideHeights.end() && *at == height)
        return false;
    m_outsideHeights.insert(at, height);
    return true;
}

void PlotPass::PlotThinned(const ChSampleRange& range)
{
    range.ForEachBatch([&](std::span<const ChSample> batch) {
        for (const ChSample& sample : batch) {
            const double value = sample.value;
            if (!IsDataValue(value)) {
                BreakRun();
                continue;
            }
            const double time = sample.time;
            PlotRun& run = m_runs.back();
            if (!(time >= m_timeFrom && time < m_timeBelow))
                EnterColumn(time, run);
            m_lastTime = time;
            m_lastValue = value;
            if (!(value >= m_valueFrom && value < m_valueBelow))
                AddHeight(time, value, run);
        }
    });
}

void PlotPass::PlotEverySample(const ChSampleRange& range)
{
    range.ForEachBatch([&](std::span<const ChSample> batch) {
        for (const ChSample& sample : batch) {
            if (!IsDataValue(sample.value)) {
                BreakRun();
                continue;
            }
            if (!(sample.time >= m_timeFrom && sample.time < m_timeBelow))
                MapColumn(sample.time);
            m_runs.back().push_back(
                PlotPoint{m_columnX, -m_map.Height(sample.value), sample.time, sample.value});
        }
    });
}

void PlotPass::BreakRun()
{
    if (m_columnOpen)
        FlushColumn(m_runs.back());
    if (!m_runs.back().empty()) {
        m_runs.emplace_back();
        m_runs.back().reserve(RunAfterGapReserve);
    }
}

void PlotPass::MapColumn(double time)
{
    m_columnX = m_map.Column(time);
    if (m_map.xRising) {
        m_timeFrom = time;
        m_timeBelow = PixelMath::FirstValueAbove(m_columnX, m_map.xMin, m_map.xScale);
    }
}

void PlotPass::EnterColumn(double time, PlotRun& run)
{
    if (m_columnOpen) {
        if (m_map.Column(time) == m_columnX)
            return;
        FlushColumn(run);
    }
    MapColumn(time);
    m_columnOpen = true;
}

void PlotPass::AddHeight(double time, double value, PlotRun& run)
{
    const int height = m_map.Height(value);
    if (!AddColumnHeight(height))
        return;
    run.push_back(PlotPoint{m_columnX, -height, time, value});
    ++m_columnCount;
    if (m_map.yRising)
        Cover(height);
}

void PlotPass::Cover(int height)
{
    if (m_coveredHigh < m_coveredLow) {
        m_coveredLow = m_coveredHigh = height;
        m_valueFrom = m_map.LowestValueOf(height);
        m_valueBelow = m_map.LowestValueOf(height + 1);
    } else if (height == m_coveredHigh + 1) {
        m_coveredHigh = height;
        while (HasColumnHeight(m_coveredHigh + 1))
            ++m_coveredHigh;
        m_valueBelow = m_map.LowestValueOf(m_coveredHigh + 1);
    } else if (height == m_coveredLow - 1) {
        m_coveredLow = height;
        while (HasColumnHeight(m_coveredLow - 1))
            --m_coveredLow;
        m_valueFrom = m_map.LowestValueOf(m_coveredLow);
    }
}

void PlotPass::FlushColumn(PlotRun& run)
{
    if (m_columnCount >= 2) {
        const int y = -m_map.Height(m_lastValue);
        if (run.back().y != y)
            run.push_back(PlotPoint{m_columnX, y, m_lastTime, m_lastValue});
    }
    CloseColumn();
    m_outsideHeights.clear();
    // A new stamp forgets the column's marks; after 2^32 - 1 columns the marks start afresh.
    if (++m_columnStamp == 0) {
        std::fill(m_heightMarks.begin(), m_heightMarks.end(), 0);
        m_columnStamp = 1;
    }
}

void PlotPass::CloseColumn()
{
    m_columnOpen = false;
    m_columnCount = 0;
    m_timeFrom = m_valueFrom = Infinity;
    m_timeBelow = m_valueBelow = -Infinity;
    m_coveredLow = 0;
    m_coveredHigh = -1;
}

bool PlotPass::HasColumnHeight(int height) const
{
    if (std::size_t(std::int64_t(height)) < m_heightMarks.size())
        return m_heightMarks[std::size_t(height)] == m_columnStamp;
    return std::binary_search(m_outsideHeights.begin(), m_outsideHeights.end(), height);
}

// Where the parts of the range begin, after the first: about every PartSamples samples, the
// first position at or after that whose sample and the one before it are data in different
// columns. A pass that starts there gives the runs a single pass gives from there on, its first
// run carrying on the last run before it. A stretch without such a border stays in one part.
std::vector<std::size_t> PartBorders(const ChSampleRange& range, const PlotMapping& mapping)
{
    std::vector<std::size_t> borders;
    const std::size_t parts =
        std::min(MaxParts, range.size() / PlotGenerateLineGraph3::PartSamples);
    if (parts < 2)
        return borders;
    const std::size_t step = range.size() / parts;
    ChSample batch[ChSampleRange::BatchSize];
    for (std::size_t k = 1; k < parts; ++k) {
        // Each border is looked for before the next one's place, so no part is left empty.
        std::size_t at = std::max(k * step, borders.empty() ? 1 : borders.back() + 1);
        const std::size_t end = (k + 1) * step;
        while (at < end) {
            const std::size_t n = std::min(ChSampleRange::BatchSize, end - at + 1);
            range.GetSource()->ReadSamples(range.GetBegin() + at - 1, std::span(batch, n));
            std::size_t i = 1;
            while (i < n && !(IsDataValue(batch[i - 1].value) && IsDataValue(batch[i].value)
                              && mapping.Column(batch[i - 1].time)
                                     != mapping.Column(batch[i].time)))
                ++i;
            if (i < n) {
                borders.push_back(at + i - 1);
                break;
            }
            at += n - 1;
        }
    }
    return borders;
}

// Empties runs down to one empty run, which keeps its storage for the next plot: the plot then
// writes into memory the process already has, not into fresh pages.
void ClearRuns(PlotRuns& runs)
{
    runs.resize(1);
    runs.front().clear();
}

// The runs of the parts appended to runs, as one pass would have made them: every part after the
// first starts at a column border inside a run, so its first run goes on with the last one.
void JoinParts(std::span<PlotRuns> parts, PlotRuns& runs)
{
    for (PlotRuns& part : parts) {
        PlotRun& tail = runs.back();
        tail.insert(tail.end(), part.front().begin(), part.front().end());
        std::move(part.begin() + 1, part.end(), std::back_inserter(runs));
    }
}

} // namespace

PlotGenerate::~PlotGenerate() = default;

PlotGenerateLineGraph3::PlotGenerateLineGraph3(Observer* first) : PlotGenerate(first) {}

PlotGenerateLineGraph3::~PlotGenerateLineGraph3() = default;

std::shared_ptr<PlotGenerate> PlotGenerateLineGraph3::Clone() const
{
    return std::make_shared<PlotGenerateLineGraph3>();
}

void PlotGenerateLineGraph3::Generate(const GCh& channel, PlotRuns& runs)
{
    std::shared_ptr<Axis> axisX = channel.GetAxisX();
    std::shared_ptr<Axis> axisY = channel.GetAxisY();
    if (!axisX || !axisY || !channel.IsVisible()) {
        runs.clear();
        return;
    }

    m_axisX = std::move(axisX);
    m_axisY = std::move(axisY);
    m_rangeStart = m_axisX->GetScrollBar()->GetDisplayMin();
    m_rangeEnd = m_axisX->GetScrollBar()->GetDisplayMax();
    const auto* graph = dynamic_cast<const Graph*>(m_axisX->GetParent());
    m_thinning = graph != nullptr ? graph->GetPopupValueSetting() : 1;
    const PlotMapping mapping(*m_axisX, *m_axisY, m_thinning != 0);

    const ChSampleRange range = channel.GetDataRange(m_rangeStart, m_rangeEnd, -1, 1);
    const std::vector<std::size_t> borders = PartBorders(range, mapping);
    ClearRuns(runs);
    if (borders.empty()) {
        PlotPass(mapping, runs).Plot(range);
    } else {
        // Parts beyond this plot's count keep their storage for a later, longer plot.
        if (m_parts.size() < borders.size() + 1)
            m_parts.resize(borders.size() + 1);
        const std::span<PlotRuns> parts(m_parts.data(), borders.size() + 1);
        for (PlotRuns& part : parts)
            ClearRuns(part);
        tbb::parallel_for(std::size_t(0), parts.size(), [&](std::size_t i) {
            const std::size_t from = range.GetBegin() + (i == 0 ? 0 : borders[i - 1]);
            const std::size_t to =
                range.GetBegin() + (i < borders.size() ? borders[i] : range.size());
            PlotPass(mapping, parts[i]).Plot(ChSampleRange(range.GetSource(), from, to));
        });
        JoinParts(parts, runs);
    }
    if (runs.back().empty())
        runs.pop_back();
}

} // namespace vngGraph
