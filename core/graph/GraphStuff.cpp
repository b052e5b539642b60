/*
 * Implements the graph's geometry and text helpers and the GraphStuff queries, which read a
 * Graph's axis lists, channel list, shapes, legend and title without storing anything between
 * calls. Range helpers fold the extents each channel reports into one (minimum, maximum) pair and
 * fall back to fixed ranges when no channel has data. Hit tests take a point in graph coordinates
 * and subtract each glyph's own origin before asking the glyph. The command creators only build
 * command objects; where a creator fills in old values, it reads them from the current state when
 * the command is created, not when the command runs.
 */
#include "core/graph/GraphStuff.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/GCh.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlyphText.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/LabelGenerate.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/UtcClock.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/edit/AxisCursorCmdSetValueBoth.h"
#include "core/graph/edit/GlyphCmdSetVisible.h"
#include "core/graph/edit/GraphAxesCmds.h"
#include "core/graph/edit/GraphCmdAddCh.h"
#include "core/graph/edit/GraphCmdAutoAxisRange.h"
#include "core/graph/edit/GraphCmdDeleteCh.h"
#include "core/graph/edit/GraphCmdFitGraph.h"
#include "core/graph/edit/GraphCmdKeepDisplayRange.h"
#include "core/graph/edit/GraphCmdSetVisibleCh.h"
#include "core/graph/edit/GraphMoveCmds.h"
#include "core/graph/edit/GraphShapesCmds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numbers>
#include <utility>

namespace vngGraph {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Tolerance of IsPointNearSegment in pixels.
constexpr int kNearSegment = 5;

// The offsets that make a time search step off a sample it stands on.
constexpr double kAfterOffset = 0.001;
constexpr double kBeforeOffset = 0.000001;

// point - origin, saturated so that far-off origins read from documents cannot overflow.
POINT Offset(const POINT& point, const POINT& origin)
{
    // The difference is formed in double, where subtracting two ints cannot overflow, and only
    // then brought back to int by SaturatingTrunc.
    return POINT{PixelMath::SaturatingTrunc(double(point.x) - double(origin.x)),
                 PixelMath::SaturatingTrunc(double(point.y) - double(origin.y))};
}

// The glyph's hit test of the point less the glyph's origin.
bool HitsAtOrigin(const Glyph& glyph, const POINT& point)
{
    return glyph.HitTest(Offset(point, glyph.GetOrigin()));
}

// The present UTC day: midnight before now to the next midnight.
GraphStuff::AxisRange CurrentUtcDay()
{
    const std::int64_t now = UtcClock::NowSeconds();
    std::int64_t day = now / kSecondsPerDay;
    // Integer division truncates toward zero, so a negative time needs one day less to reach the
    // midnight before it. For example, now = -1 gives day 0, corrected to -1, so the range is
    // (-86400, 0). For now = 90000 the result is day 1, so the range is (86400, 172800).
    if (now % kSecondsPerDay < 0)
        --day;
    const double start = double(day * kSecondsPerDay);
    return {start, start + double(kSecondsPerDay)};
}

// The smallest minimum and largest maximum that the channels report, the "no value" answers left
// out: (DBL_MAX, -DBL_MAX) when no channel gives a value.
template <class Min, class Max>
GraphStuff::AxisRange Extent(const std::vector<std::shared_ptr<GCh>>& channels, Min minOf,
                             Max maxOf)
{
    double minimum = DBL_MAX;
    double maximum = -DBL_MAX;
    for (const std::shared_ptr<GCh>& ch : channels) {
        const double lo = minOf(*ch);
        // The minimum and maximum are filtered on their own, so a channel that reports only a
        // minimum still widens the minimum side. If nothing passes, the sentinels come back
        // unchanged for the callers to detect.
        if (IsDataValue(lo) && lo < minimum)
            minimum = lo;
        const double hi = maxOf(*ch);
        if (IsDataValue(hi) && hi > maximum)
            maximum = hi;
    }
    return {minimum, maximum};
}

// -1, 0 or +1: |(y2 - y1)(x - x1)| against |(y - y1)(x2 - x1)|, in 128 bits so that no int
// input overflows.
int Side(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t x,
         std::int64_t y)
{
    // The inputs are ints widened by at most 5, so each difference reaches about 2^32 and each
    // product about 2^64, which is past int64 but well inside 128 bits.
    const __int128 a = static_cast<__int128>(y2 - y1) * (x - x1);
    const __int128 b = static_cast<__int128>(y - y1) * (x2 - x1);
    const __int128 absA = a < 0 ? -a : a;
    const __int128 absB = b < 0 ? -b : b;
    return absA > absB ? 1 : (absA < absB ? -1 : 0);
}

// dx or dy of the perpendicular stroke: rounded away from zero.
int AwayFromZero(double v)
{
    // A zero or negative value goes through floor, so 0 stays 0. For example, 3.54 becomes 4 and
    // -3.54 becomes -4, so the stroke is never shorter than kNearSegment along either axis.
    return v > 0.0 ? PixelMath::SaturatingTrunc(std::ceil(v)) : PixelMath::SaturatingFloor(v);
}

// GetDefaultXAxis uses this to prefer the time X list over the value X list; it gives nullptr only
// when both lists are empty.
const GraphAxes::AxisList* FirstNonEmpty(const GraphAxes::AxisList& a,
                                         const GraphAxes::AxisList& b)
{
    if (!a.empty())
        return &a;
    if (!b.empty())
        return &b;
    return nullptr;
}

std::shared_ptr<Axis> FrontOrEmpty(const GraphAxes::AxisList& list)
{
    return list.empty() ? std::shared_ptr<Axis>() : list.front();
}

bool IsLastOf(const GraphAxes::AxisList& list, const std::shared_ptr<Axis>& axis)
{
    return !list.empty() && list.back() == axis;
}

} // namespace

bool IsPointNearSegment(int x1, int y1, int x2, int y2, int px, int py)
{
    const std::int64_t x = px;
    const std::int64_t y = py;
    // Working in int64 keeps px ± 5 from overflowing when the point lies at the edge of the int
    // range. Any point outside the segment's box grown by 5 pixels is rejected at once.
    if (x + kNearSegment < std::min(x1, x2) || x - kNearSegment > std::max(x1, x2) ||
        y + kNearSegment < std::min(y1, y2) || y - kNearSegment > std::max(y1, y2))
        return false;

    // This is the segment's direction turned back by 90 degrees. For the segment (0,0)-(10,10),
    // atan2 gives pi/4, so a = -pi/4, and 5·cos a ≈ 3.54 and 5·sin a ≈ -3.54, which give dx = 4
    // and dy = -4.
    const double a = std::atan2(double(y2) - double(y1), double(x2) - double(x1)) -
                     std::numbers::pi / 2.0;
    const std::int64_t dx = AwayFromZero(kNearSegment * std::cos(a));
    const std::int64_t dy = AwayFromZero(kNearSegment * std::sin(a));

    // This test comes after the box test, so any point in the grown box counts as near for
    // segments under 5 pixels wide or high. For example, with (0,0)-(100,2), the point (50,6) is
    // accepted.
    if (std::llabs(std::int64_t(x2) - x1) < kNearSegment ||
        std::llabs(std::int64_t(y2) - y1) < kNearSegment)
        return true;

    // For the example segment (0,0)-(10,10) with the point (5,5), the stroke ends are (9,1) and
    // (1,9). At (9,1), |10·9| = 90 against |1·10| = 10, giving 1; at (1,9), 10 against 90 gives
    // -1. The product is -1, so the point is near.
    const int p = Side(x1, y1, x2, y2, x + dx, y + dy);
    const int q = Side(x1, y1, x2, y2, x - dx, y - dy);
    return p * q <= 0;
}

QString RemoveCarriageReturns(const QString& s)
{
    QString result;
    result.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Only a CR directly followed by LF is dropped. For example, "a\r\r\nb" becomes "a\r\nb",
        // because the first CR sees another CR after it and is kept.
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
            continue;
        result.append(s[i]);
    }
    return result;
}

namespace GraphStuff {

std::shared_ptr<Axis> GetDefaultXAxis(const Graph& graph)
{
    const GraphAxes& axes = *graph.GetAxes();
    // The time X list is tried first, so a graph that has both kinds of X axis always answers with
    // its first time X axis.
    const GraphAxes::AxisList* list = FirstNonEmpty(axes.GetTimeXAxes(), axes.GetValueXAxes());
    return list != nullptr ? list->front() : std::shared_ptr<Axis>();
}

std::shared_ptr<Axis> GetDefaultXAxisOfDoc(const Graph& graph)
{
    return GetDefaultXAxis(graph);
}

std::shared_ptr<Axis> FindYAxisForUnit(const Graph& graph, const QString& unit,
                                       std::vector<std::shared_ptr<Axis>> exclude)
{
    // Channels per Y axis less one: an axis with at most one channel reads 0 (free).
    std::map<const Axis*, int> extraChannels;
    for (const std::shared_ptr<GCh>& ch : graph.GetChannels()->GetList()) {
        const std::shared_ptr<Axis> y = ch->GetAxisY();
        // try_emplace starts an axis at 0 on its first channel and each further channel adds 1.
        // For example, an axis with three channels reads 2 and is not free. A channel with an
        // empty Y axis is counted under the null pointer, which no listed axis matches.
        const auto [at, inserted] = extraChannels.try_emplace(y.get(), 0);
        if (!inserted)
            ++at->second;
    }
    const auto isFree = [&extraChannels](const Axis* axis) {
        const auto at = extraChannels.find(axis);
        return at == extraChannels.end() || at->second == 0;
    };

    const GraphAxes& axes = *graph.GetAxes();
    for (const GraphAxes::AxisList* list : {&axes.GetLeftYAxes(), &axes.GetRightYAxes()}) {
        for (const std::shared_ptr<Axis>& axis : *list) {
            // The exclusions are matched by shared_ptr identity, not by unit or content.
            if (std::find(exclude.begin(), exclude.end(), axis) != exclude.end())
                continue;
            const QString text = AxisStuff::GetUnitText(axis);
            if (text.isEmpty() && isFree(axis.get()))
                return axis;
            // Both tests run on each axis before moving to the next, so an earlier axis wins over
            // a later one. For example, with unit "V" and left axes [A with unit "V", B with no
            // unit], A is returned even when B is free. With an empty unit, the first axis not
            // excluded is returned.
            if (unit.isEmpty() || text == unit)
                return axis;
        }
    }
    return {};
}

int CountYAxes(const Graph& graph)
{
    return int(graph.GetAxes()->CountYAxes());
}

GraphAxes::AxisList GetXAxes(const Graph& graph)
{
    const GraphAxes& axes = *graph.GetAxes();
    GraphAxes::AxisList result = axes.GetTimeXAxes();
    result.insert(result.end(), axes.GetValueXAxes().begin(), axes.GetValueXAxes().end());
    return result;
}

GraphAxes::AxisList GetYAxes(const Graph& graph)
{
    const GraphAxes& axes = *graph.GetAxes();
    GraphAxes::AxisList result = axes.GetLeftYAxes();
    result.insert(result.end(), axes.GetRightYAxes().begin(), axes.GetRightYAxes().end());
    return result;
}

bool IsNotLastY1(const Graph& graph, const std::shared_ptr<Axis>& axis)
{
    // An empty left Y list never matches, so any axis reads true there; the same holds for the
    // right list in IsNotLastY2.
    return !IsLastOf(graph.GetAxes()->GetLeftYAxes(), axis);
}

bool IsNotLastY2(const Graph& graph, const std::shared_ptr<Axis>& axis)
{
    return !IsLastOf(graph.GetAxes()->GetRightYAxes(), axis);
}

std::vector<std::shared_ptr<ShapeBase>> GetShapeList(const Graph& graph)
{
    return graph.GetShapes()->GetShapes();
}

void UpdateLegend(const Graph& graph)
{
    const std::shared_ptr<GraphLegend>& legend = graph.GetLegend();
    if (!legend)
        return;

    // The list is held by value for the loop, so the legend's updates cannot change what is being
    // walked.
    const std::vector<std::shared_ptr<GCh>> channels = graph.GetChannels()->GetList();
    std::vector<std::shared_ptr<GraphLegendItemLineGraph>> items;
    for (const std::shared_ptr<GCh>& ch : channels) {
        if (!ch->IsVisible())
            continue;
        // The count is taken before an item is added, so a MaxCh of 0 leaves the legend with no
        // entries. std::cmp_greater_equal compares the unsigned size with MaxCh without sign
        // conversion.
        if (std::cmp_greater_equal(items.size(), legend->GetMaxCh()))
            break;

        auto item = std::make_shared<GraphLegendItemLineGraph>();

        const QString label = legend->GetLabelType() == 0 ? ch->GetNumberText() : ch->GetNameText();
        item->GetLabel()->SetText(label); // invalidates the label only when the text differs

        const std::shared_ptr<GdiDrawLineGraphGDIP> line = ch->GetLineGraph();
        GdiDrawSymbol& symbol = *item->GetSymbol();
        const COLORREF color = line->GetColor();
        // The symbol's colour and the item's pen colour are set only when the symbol's colour
        // differs from the channel's.
        if (symbol.GetColor() != color) {
            symbol.SetColor(color);
            item->SetPenColor(color);
        }
        const int kind = line->GetSymbol();
        if (symbol.GetSymbol() != kind) {
            symbol.SetSymbolKind(kind);
            // Changing the symbol kind is followed by an explicit redraw notification.
            symbol.Notify(Glyph::FlagRedraw);
        }
        item->SetDashStyle(line->GetStyle());

        items.push_back(std::move(item));
    }
    // The new items replace the legend's entries as a whole; items from earlier calls are not
    // reused.
    legend->SetItems(items);
}

AxisRange GetTimeRange(const std::vector<std::shared_ptr<GCh>>& channels)
{
    const AxisRange extent = Extent(
        channels, [](const GCh& ch) { return ch.GetTimeMin(); },
        [](const GCh& ch) { return ch.GetTimeMax(); });
    // A missing minimum or a missing maximum alone is enough to fall back to the current day, even
    // when the other end was found.
    if (channels.empty() || extent.first == DBL_MAX || extent.second == -DBL_MAX)
        return CurrentUtcDay();
    return extent;
}

AxisRange GetValueRange(const std::vector<std::shared_ptr<GCh>>& channels)
{
    const auto [minimum, maximum] = Extent(
        channels, [](const GCh& ch) { return ch.GetValueMin(); },
        [](const GCh& ch) { return ch.GetValueMax(); });
    // For example, a flat value of 5 gives (4.5, 5.5) and a flat value of -5 gives (-5.5, -4.5).
    // With no values at all, the span DBL_MAX - (-DBL_MAX) overflows to infinity, so that case
    // skips this test and reaches the next one.
    if (std::fabs(maximum - minimum) < 1e-9)
        return {minimum - std::fabs(minimum * 0.1), maximum + std::fabs(0.1 * maximum)};
    if (minimum == DBL_MAX || maximum == -DBL_MAX)
        return {0.0, 100.0};
    return {minimum, maximum};
}

AxisRange CalcAutoRange(const std::shared_ptr<Axis>& axis)
{
    if (!axis)
        throw SeriousError("GraphStuff", 389);
    const auto* graph = dynamic_cast<const Graph*>(axis->GetParent());
    if (graph == nullptr)
        throw SeriousError("GraphStuff", 396);

    const bool isX = Axis::IsXType(axis->GetType());
    std::vector<std::shared_ptr<GCh>> bound;
    for (const std::shared_ptr<GCh>& ch : graph->GetChannels()->GetList()) {
        // A channel is left out when it is hidden or when GetSamples over 0 .. DBL_MAX returns no
        // samples, so such channels cannot stretch the range.
        if (!ch->IsVisible() || ch->GetSamples(0.0, DBL_MAX, 0, 0).empty())
            continue;
        // The axis is compared by pointer, so only channels tied to this very axis object count,
        // not channels on another axis with the same unit.
        if ((isX ? ch->GetAxisX() : ch->GetAxisY()) == axis)
            bound.push_back(ch);
    }
    const AxisRange range = isX ? GetTimeRange(bound) : GetValueRange(bound);
    // The raw data range is passed through the label generator, which may widen it to label steps;
    // that adjusted range is what the function returns.
    return axis->GetLabelGenerate()->AdjustRange(range.first, range.second);
}

bool IsWholeRange(const Axis& axis, const AxisRange& range)
{
    const ScrollBar& bar = *axis.GetScrollBar();
    // The comparison is exact in double, so a range computed again only has to reproduce the same
    // values to count as unchanged.
    return bar.GetRangeMin() == range.first && bar.GetRangeMax() == range.second;
}

std::shared_ptr<GraphTitle> HitTestTitle(const Graph& graph, const POINT& point)
{
    const std::shared_ptr<GraphTitle>& title = graph.GetTitle();
    if (title && title->IsVisible() && HitsAtOrigin(*title, point))
        return title;
    return {};
}

std::shared_ptr<GraphLegend> HitTestLegend(const Graph& graph, const POINT& point)
{
    const std::shared_ptr<GraphLegend>& legend = graph.GetLegend();
    if (legend && legend->IsVisible() && HitsAtOrigin(*legend, point))
        return legend;
    return {};
}

std::shared_ptr<Axis> HitTestAxis(const Graph& graph, const POINT& point)
{
    const GraphAxes& axes = *graph.GetAxes();
    // The first match wins, so where axes overlap, a left Y axis takes precedence over a time X
    // axis, and so on down this list.
    for (const GraphAxes::AxisList* list : {&axes.GetLeftYAxes(), &axes.GetTimeXAxes(),
                                            &axes.GetRightYAxes(), &axes.GetValueXAxes()}) {
        for (const std::shared_ptr<Axis>& axis : *list) {
            if (HitsAtOrigin(*axis, point))
                return axis;
        }
    }
    return {};
}

std::shared_ptr<ShapeBase> HitTestShape(const Graph& graph, const POINT& point)
{
    return graph.GetShapes()->HitTest(point);
}

std::shared_ptr<GCh> HitTestChannel(const Graph& graph, const POINT& point)
{
    const auto& channels = graph.GetChannels()->GetList();
    // The walk goes from the back of the list, which makes the channel drawn last the one picked.
    for (auto at = channels.rbegin(); at != channels.rend(); ++at) {
        if (HitsAtOrigin(**at, point))
            return *at;
    }
    return {};
}

std::shared_ptr<GCh> FindChannelGlyph(const Graph& graph, int position)
{
    const auto& channels = graph.GetChannels()->GetList();
    // std::cmp_greater_equal compares the int position with the unsigned size safely; negative
    // positions are rejected before it.
    if (position < 0 || std::cmp_greater_equal(position, channels.size()))
        return {};
    return channels[std::size_t(position)];
}

AxisPair GetChannelAxes(const Graph& graph, int position)
{
    const std::shared_ptr<GCh> ch = FindChannelGlyph(graph, position);
    if (!ch)
        return {};
    return {ch->GetAxisX(), ch->GetAxisY()};
}

std::shared_ptr<Axis> FindAxisById(const Graph* graph, int id)
{
    if (graph == nullptr || id < 10 || id >= 50)
        return {};
    const GraphAxes& axes = *graph->GetAxes();
    const GraphAxes::AxisList* lists[] = {&axes.GetTimeXAxes(), &axes.GetLeftYAxes(),
                                          &axes.GetRightYAxes(), &axes.GetValueXAxes()};
    // The tens digit picks the list and the units digit the index. For example, id 23 gives
    // lists[1], the left Y axes, at index 3. The 10 .. 49 check keeps the list index within 0 ..
    // 3.
    const GraphAxes::AxisList& list = *lists[id / 10 - 1];
    const std::size_t index = std::size_t(id % 10);
    return index < list.size() ? list[index] : std::shared_ptr<Axis>();
}

double FindNearestTimeAfter(const Graph& graph, double t)
{
    const GraphAxes::AxisList& timeAxes = graph.GetAxes()->GetTimeXAxes();
    if (timeAxes.empty())
        return -1.0;

    double best = DBL_MAX;
    // For example, with t = 100.0 and samples at 100.0 and 100.5, the search starts at 100.001, so
    // the sample at 100.0 that the caller stands on is not returned again.
    const double from = t + kAfterOffset;
    for (const std::shared_ptr<GCh>& ch : graph.GetChannels()->GetList()) {
        if (!ch->IsVisible())
            continue;
        const ChSampleRange samples = ch->GetDataRange(from, from, 0, 1);
        // Each visible channel offers at most one candidate, and the earliest candidate over all
        // channels is kept.
        if (!samples.empty() && samples.At(0).time < best)
            best = samples.At(0).time;
    }
    // Only the first time X axis' whole range bounds the answer, even when other time axes exist.
    if (best == DBL_MAX || best > timeAxes.front()->GetScrollBar()->GetRangeMax())
        return -1.0;
    return best;
}

double FindNearestTimeBefore(const Graph& graph, double t)
{
    const GraphAxes::AxisList& timeAxes = graph.GetAxes()->GetTimeXAxes();
    if (timeAxes.empty())
        return -1.0;

    double best = -DBL_MAX;
    const double to = t - kBeforeOffset;
    for (const std::shared_ptr<GCh>& ch : graph.GetChannels()->GetList()) {
        if (!ch->IsVisible())
            continue;
        const ChSampleRange samples = ch->GetDataRange(to, to, -1, 0);
        if (!samples.empty() && samples.At(0).time > best)
            best = samples.At(0).time;
    }
    // This mirrors FindNearestTimeAfter: the latest candidate over the visible channels is kept
    // and checked against the lower end of the first time X axis' whole range.
    if (best == -DBL_MAX || best < timeAxes.front()->GetScrollBar()->GetRangeMin())
        return -1.0;
    return best;
}

void ShowWholeRange(GraphAxes::AxisList::const_iterator begin,
                    GraphAxes::AxisList::const_iterator end)
{
    for (auto at = begin; at != end; ++at) {
        const ScrollBar& bar = *(*at)->GetScrollBar();
        (*at)->SetDisplayRange(bar.GetRangeMin(), bar.GetRangeMax());
    }
}

void ShowWholeRangeOfAllAxes(const Graph& graph)
{
    const GraphAxes& axes = *graph.GetAxes();
    // Time X axes are set last; ShowWholeRange is called once per list, in this order.
    for (const GraphAxes::AxisList* list : {&axes.GetLeftYAxes(), &axes.GetRightYAxes(),
                                            &axes.GetValueXAxes(), &axes.GetTimeXAxes()})
        ShowWholeRange(list->begin(), list->end());
}

POINT GetGraphOrigin(const Graph& graph)
{
    const std::shared_ptr<GraphFrame>& frame = graph.GetFrame();
    // The frame's own origin is returned, with no offset added.
    return frame ? frame->GetOrigin() : POINT{0, 0};
}

void GetDefaultShapeAxes(const Graph& graph, std::shared_ptr<Axis>& axisX,
                         std::shared_ptr<Axis>& axisY)
{
    const GraphAxes& axes = *graph.GetAxes();
    axisX = FrontOrEmpty(axes.GetTimeXAxes());
    // Unlike GetDefaultXAxis, the X side has no fallback to a value X axis, so a graph without
    // time X axes gives an empty axisX.
    axisY = axes.GetLeftYAxes().empty() ? FrontOrEmpty(axes.GetRightYAxes())
                                        : axes.GetLeftYAxes().front();
}

std::shared_ptr<GraphLegend> GetLegendAt(const Graph& graph, const POINT& point)
{
    return HitTestLegend(graph, point);
}

std::shared_ptr<Cmd> CreateCmdAddCh(const std::shared_ptr<Graph>& graph,
                                    const std::vector<std::shared_ptr<GCh>>& channels)
{
    return std::make_shared<GraphCmdAddCh>(channels, graph);
}

std::shared_ptr<Cmd> CreateCmdDeleteCh(const std::shared_ptr<Graph>& graph,
                                       const std::vector<int>& positions, bool refit)
{
    return std::make_shared<GraphCmdDeleteCh>(positions, refit, graph);
}

std::shared_ptr<Cmd> CreateCmdSetVisibleCh(const std::shared_ptr<Graph>& graph,
                                           const std::vector<int>& positions, int visible)
{
    auto inner = std::make_shared<GraphCmdSetVisibleCh>(positions, visible, graph);
    // The visibility command goes inside the display-range keeper, so undoing or redoing the outer
    // command carries the inner one with it.
    return std::make_shared<GraphCmdKeepDisplayRange>(graph, std::move(inner));
}

std::shared_ptr<Cmd> CreateCmdFitGraph(const std::shared_ptr<Graph>& graph)
{
    return std::make_shared<GraphCmdFitGraph>(graph);
}

std::shared_ptr<Cmd> CreateCmdAddAxis(const std::shared_ptr<Graph>& graph,
                                      const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<GraphAxesCmdAdd>(graph->GetAxes(), axis);
}

std::shared_ptr<Cmd> CreateCmdDeleteAxis(const std::shared_ptr<Graph>& graph,
                                         const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<GraphAxesCmdDelete>(graph->GetAxes(), axis);
}

std::shared_ptr<Cmd> CreateCmdMoveAxisLeft(const std::shared_ptr<Graph>& graph,
                                           const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<GraphAxesCmdMoveLeft>(graph->GetAxes(), axis);
}

std::shared_ptr<Cmd> CreateCmdMoveAxisRight(const std::shared_ptr<Graph>& graph,
                                            const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<GraphAxesCmdMoveRight>(graph->GetAxes(), axis);
}

std::shared_ptr<Cmd> CreateCmdAutoAxisRange(const std::shared_ptr<Graph>& graph,
                                            const std::shared_ptr<Axis>& axis)
{
    return std::make_shared<GraphCmdAutoAxisRange>(graph, axis);
}

std::shared_ptr<Cmd> CreateCmdShapeTop(const std::shared_ptr<Graph>& graph,
                                       const std::shared_ptr<ShapeBase>& shape)
{
    return std::make_shared<GraphShapesCmdTop>(graph->GetShapes(), shape);
}

std::shared_ptr<Cmd> CreateCmdShapeBottom(const std::shared_ptr<Graph>& graph,
                                          const std::shared_ptr<ShapeBase>& shape)
{
    return std::make_shared<GraphShapesCmdBottom>(graph->GetShapes(), shape);
}

std::shared_ptr<Cmd> CreateCmdShapeForward(const std::shared_ptr<Graph>& graph,
                                           const std::shared_ptr<ShapeBase>& shape)
{
    return std::make_shared<GraphShapesCmdForward>(graph->GetShapes(), shape);
}

std::shared_ptr<Cmd> CreateCmdShapeBack(const std::shared_ptr<Graph>& graph,
                                        const std::shared_ptr<ShapeBase>& shape)
{
    return std::make_shared<GraphShapesCmdBack>(graph->GetShapes(), shape);
}

std::shared_ptr<Cmd> CreateCmdShapeDelete(const std::shared_ptr<Graph>& graph,
                                          const std::shared_ptr<ShapeBase>& shape)
{
    return std::make_shared<GraphShapesCmdDelete>(graph->GetShapes(), shape);
}

std::shared_ptr<Cmd> CreateCmdMoveTitle(int position, const std::shared_ptr<GraphTitle>& title)
{
    auto command = std::make_shared<GraphTitleCmdMove>(title);
    // The before value is read from the title at creation; the after value is a copy of it with
    // only the position changed.
    command->before = GraphTitleCmdMove::Read(*title);
    command->after = command->before;
    command->after.position = position;
    return command;
}

std::shared_ptr<Cmd> CreateCmdSetTitleVisible(int visible,
                                              const std::shared_ptr<GraphTitle>& title)
{
    return std::make_shared<GlyphCmdSetVisible>(visible, Glyph::FlagRedrawPlot, title);
}

std::shared_ptr<Cmd> CreateCmdSetChannelVisible(int visible, const std::shared_ptr<GCh>& channel)
{
    auto command = std::make_shared<GlyphCmdSetVisible>(channel);
    // The old value is the channel's visibility when the command is created, not when it is done.
    command->SetOldVisible(channel->IsVisible() ? 1 : 0);
    command->SetNewVisible(visible);
    return command;
}

std::shared_ptr<Cmd> CreateCmdMoveLegend(int position, const std::shared_ptr<GraphLegend>& legend)
{
    auto command = std::make_shared<GraphLegendCmdMove>(legend);
    command->before = GraphLegendCmdMove::Read(*legend);
    command->after = command->before;
    command->after.position = position;
    return command;
}

std::shared_ptr<Cmd> CreateCmdSetAxisCursorValues(const std::shared_ptr<AxisCursor>& cursor,
                                                  double first, double second)
{
    auto command = std::make_shared<AxisCursorCmdSetValueBoth>(cursor);
    // The old values are read from the cursor here, when the command is created; if the cursors
    // move before the command runs, undo restores these earlier values.
    command->oldA = cursor->GetCursor1();
    command->oldB = cursor->GetCursor2();
    command->newA = first;
    command->newB = second;
    return command;
}

} // namespace GraphStuff
} // namespace vngGraph
