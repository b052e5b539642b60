#include "core/graph/PlotGenerateLineGraph3.h"

#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/ScrollBar.h"

#include <algorithm>
#include <limits>

namespace vngGraph {

namespace {

// Room reserved in every run that starts after a gap.
constexpr std::size_t RunAfterGapReserve = 1000;

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

PlotGenerate::~PlotGenerate() = default;

PlotGenerateLineGraph3::PlotGenerateLineGraph3(Observer* first) : PlotGenerate(first) {}

PlotGenerateLineGraph3::~PlotGenerateLineGraph3() = default;

std::shared_ptr<PlotGenerate> PlotGenerateLineGraph3::Clone() const
{
    return std::make_shared<PlotGenerateLineGraph3>();
}

inline int PlotGenerateLineGraph3::MapHeight(double value) const
{
    // Heights 0 .. size - 2 have both bounds in the table. The estimate is off by rounding only;
    // NaN fails the first test.
    const double estimate = (value - m_yMin) * m_heightEstimate;
    if (estimate >= 0.0 && estimate < double(m_heightFrom.size()) - 1.0) {
        std::size_t h = std::size_t(estimate);
        if (h > 0 && value < m_heightFrom[h])
            --h;
        else if (h + 2 < m_heightFrom.size() && value >= m_heightFrom[h + 1])
            ++h;
        if (m_heightFrom[h] <= value && value < m_heightFrom[h + 1])
            return int(h);
    }
    return PixelMath::ValueToPixel(value, m_yMin, m_yScale);
}

inline bool PlotGenerateLineGraph3::AddColumnHeight(int height)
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

void PlotGenerateLineGraph3::Generate(const GCh& channel, PlotRuns& runs)
{
    runs.clear();
    std::shared_ptr<Axis> axisX = channel.GetAxisX();
    std::shared_ptr<Axis> axisY = channel.GetAxisY();
    if (!axisX || !axisY || !channel.IsVisible())
        return;

    m_axisX = std::move(axisX);
    m_axisY = std::move(axisY);
    const ScrollBar& barX = *m_axisX->GetScrollBar();
    const ScrollBar& barY = *m_axisY->GetScrollBar();
    m_rangeStart = barX.GetDisplayMin();
    m_rangeEnd = barX.GetDisplayMax();
    const auto* graph = dynamic_cast<const Graph*>(m_axisX->GetParent());
    m_thinning = graph != nullptr ? graph->GetPopupValueSetting() : 1;
    m_xMin = m_rangeStart;
    m_xScale = m_axisX->GetScale();
    m_yMin = barY.GetDisplayMin();
    m_yScale = m_axisY->GetScale();
    m_xRising = PixelMath::IsRisingMapping(m_xMin, m_xScale);
    m_yRising = PixelMath::IsRisingMapping(m_yMin, m_yScale);
    // Heights 0 .. length of the Y axis (the plot's height) get a mark each; a huge axis length
    // from a document is not worth a table.
    constexpr int MaxMarkedHeights = 1 << 16;
    const int heights = std::clamp(m_axisY->GetLength() + 1, 0, MaxMarkedHeights);
    m_heightMarks.assign(std::size_t(heights), 0);
    m_heightFrom.clear();
    if (m_yRising) {
        for (int h = 0; h <= heights; ++h)
            m_heightFrom.push_back(PixelMath::FirstValueAbove(h - 1, m_yMin, m_yScale));
        m_heightEstimate = 1.0 / m_yScale;
    }
    m_columnStamp = 1;
    m_outsideHeights.clear();
    CloseColumn();

    const ChSampleRange range = channel.GetDataRange(m_rangeStart, m_rangeEnd, -1, 1);
    runs.emplace_back();
    runs.back().reserve(range.size());
    if (m_thinning != 0)
        PlotThinned(range, runs);
    else
        PlotEverySample(range, runs);
    if (m_columnOpen)
        FlushColumn(runs.back());

    PlotRun& last = runs.back();
    if (last.empty())
        runs.pop_back();
    else
        last.shrink_to_fit();
}

void PlotGenerateLineGraph3::PlotThinned(const ChSampleRange& range, PlotRuns& runs)
{
    range.ForEachBatch([&](std::span<const ChSample> batch) {
        for (const ChSample& sample : batch) {
            const double value = sample.value;
            if (!IsDataValue(value)) {
                BreakRun(runs);
                continue;
            }
            const double time = sample.time;
            PlotRun& run = runs.back();
            if (!(time >= m_timeFrom && time < m_timeBelow))
                EnterColumn(time, run);
            m_lastTime = time;
            m_lastValue = value;
            if (!(value >= m_valueFrom && value < m_valueBelow))
                AddHeight(time, value, run);
        }
    });
}

void PlotGenerateLineGraph3::PlotEverySample(const ChSampleRange& range, PlotRuns& runs)
{
    range.ForEachBatch([&](std::span<const ChSample> batch) {
        for (const ChSample& sample : batch) {
            if (!IsDataValue(sample.value)) {
                BreakRun(runs);
                continue;
            }
            if (!(sample.time >= m_timeFrom && sample.time < m_timeBelow))
                MapColumn(sample.time);
            runs.back().push_back(
                PlotPoint{m_columnX, -MapHeight(sample.value), sample.time, sample.value});
        }
    });
}

void PlotGenerateLineGraph3::BreakRun(PlotRuns& runs)
{
    if (m_columnOpen)
        FlushColumn(runs.back());
    if (!runs.back().empty()) {
        runs.emplace_back();
        runs.back().reserve(RunAfterGapReserve);
    }
}

void PlotGenerateLineGraph3::MapColumn(double time)
{
    m_columnX = PixelMath::ValueToPixel(time, m_xMin, m_xScale);
    if (m_xRising) {
        m_timeFrom = time;
        m_timeBelow = PixelMath::FirstValueAbove(m_columnX, m_xMin, m_xScale);
    }
}

void PlotGenerateLineGraph3::EnterColumn(double time, PlotRun& run)
{
    if (m_columnOpen) {
        if (PixelMath::ValueToPixel(time, m_xMin, m_xScale) == m_columnX)
            return;
        FlushColumn(run);
    }
    MapColumn(time);
    m_columnOpen = true;
}

void PlotGenerateLineGraph3::AddHeight(double time, double value, PlotRun& run)
{
    const int height = MapHeight(value);
    if (!AddColumnHeight(height))
        return;
    run.push_back(PlotPoint{m_columnX, -height, time, value});
    ++m_columnCount;
    if (m_yRising)
        Cover(height);
}

void PlotGenerateLineGraph3::Cover(int height)
{
    if (m_coveredHigh < m_coveredLow) {
        m_coveredLow = m_coveredHigh = height;
        m_valueFrom = LowestValueOf(height);
        m_valueBelow = LowestValueOf(height + 1);
    } else if (height == m_coveredHigh + 1) {
        m_coveredHigh = height;
        while (HasColumnHeight(m_coveredHigh + 1))
            ++m_coveredHigh;
        m_valueBelow = LowestValueOf(m_coveredHigh + 1);
    } else if (height == m_coveredLow - 1) {
        m_coveredLow = height;
        while (HasColumnHeight(m_coveredLow - 1))
            --m_coveredLow;
        m_valueFrom = LowestValueOf(m_coveredLow);
    }
}

void PlotGenerateLineGraph3::FlushColumn(PlotRun& run)
{
    if (m_columnCount >= 2) {
        const int y = -MapHeight(m_lastValue);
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

void PlotGenerateLineGraph3::CloseColumn()
{
    m_columnOpen = false;
    m_columnCount = 0;
    m_timeFrom = m_valueFrom = Infinity;
    m_timeBelow = m_valueBelow = -Infinity;
    m_coveredLow = 0;
    m_coveredHigh = -1;
}

double PlotGenerateLineGraph3::LowestValueOf(int height) const
{
    if (height >= 0 && std::size_t(height) < m_heightFrom.size())
        return m_heightFrom[std::size_t(height)];
    return PixelMath::FirstValueAbove(height - 1, m_yMin, m_yScale);
}

bool PlotGenerateLineGraph3::HasColumnHeight(int height) const
{
    if (std::size_t(std::int64_t(height)) < m_heightMarks.size())
        return m_heightMarks[std::size_t(height)] == m_columnStamp;
    return std::binary_search(m_outsideHeights.begin(), m_outsideHeights.end(), height);
}

} // namespace vngGraph
