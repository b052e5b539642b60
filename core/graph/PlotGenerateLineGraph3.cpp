#include "core/graph/PlotGenerateLineGraph3.h"

#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"

#include <algorithm>

namespace vngGraph {

namespace {

// Room reserved in every run that starts after a gap.
constexpr std::size_t RunAfterGapReserve = 1000;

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
    // Heights 0 .. length of the Y axis (the plot's height) get a mark each; a huge axis length
    // from a document is not worth a table.
    constexpr int MaxMarkedHeights = 1 << 16;
    m_heightMarks.assign(std::size_t(std::clamp(m_axisY->GetLength() + 1, 0, MaxMarkedHeights)), 0);
    m_columnStamp = 1;
    m_columnCount = 0;
    m_outsideHeights.clear();

    const ChSampleRange range = channel.GetDataRange(m_rangeStart, m_rangeEnd, -1, 1);
    runs.emplace_back();
    runs.back().reserve(range.size());
    range.ForEach([&](const ChSample& sample) { Step(sample, runs); });

    PlotRun& last = runs.back();
    if (m_columnCount >= 2 && last.back().y != m_pending.y)
        last.push_back(m_pending);
    m_columnCount = 0;

    if (last.empty())
        runs.pop_back();
    else
        last.shrink_to_fit();
}

void PlotGenerateLineGraph3::Step(const ChSample& sample, PlotRuns& runs)
{
    if (!IsDataValue(sample.value)) {
        if (m_columnCount != 0)
            FlushColumn(runs.back());
        if (!runs.back().empty()) {
            runs.emplace_back();
            runs.back().reserve(RunAfterGapReserve);
        }
        return;
    }

    PlotPoint point;
    point.x = PixelMath::ValueToPixel(sample.time, m_xMin, m_xScale);
    point.y = -PixelMath::ValueToPixel(sample.value, m_yMin, m_yScale);
    point.time = sample.time;
    point.value = sample.value;

    if (m_columnCount != 0 && point.x != m_pending.x)
        FlushColumn(runs.back());
    m_pending = point;

    if (m_thinning != 0 && !AddColumnHeight(point.y))
        return;
    runs.back().push_back(point);
}

bool PlotGenerateLineGraph3::AddColumnHeight(int y)
{
    const std::size_t height = std::size_t(-std::int64_t(y));
    if (height < m_heightMarks.size()) {
        if (m_heightMarks[height] == m_columnStamp)
            return false;
        m_heightMarks[height] = m_columnStamp;
    } else {
        const auto at = std::lower_bound(m_outsideHeights.begin(), m_outsideHeights.end(), y);
        if (at != m_outsideHeights.end() && *at == y)
            return false;
        m_outsideHeights.insert(at, y);
    }
    ++m_columnCount;
    return true;
}

void PlotGenerateLineGraph3::FlushColumn(PlotRun& run)
{
    if (m_columnCount >= 2 && run.back().y != m_pending.y)
        run.push_back(m_pending);
    m_columnCount = 0;
    m_outsideHeights.clear();
    // A new stamp forgets the column's marks; after 2^32 - 1 columns the marks start afresh.
    if (++m_columnStamp == 0) {
        std::fill(m_heightMarks.begin(), m_heightMarks.end(), 0);
        m_columnStamp = 1;
    }
}

} // namespace vngGraph
