/*
 * Pans and zooms all X and Y axes of a graph together. Capture records each axis with its scale
 * and display range. It also works out, per direction, how many pixels the display may move before
 * any axis leaves its whole range. ScrollSteps then moves every axis by the clamped pixel count
 * from the recorded ranges, and ZoomAt rescales the ranges around a pixel. Capture must run before
 * either.
 */
#include "core/graph/edit/ScrollGraphHelperImpl.h"

#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace vngGraph {

namespace {

// Records the axes and narrows the bounds (upper, lower) to what each allows.
void Record(const GraphAxes::AxisList& axes, std::vector<AxisScrollRecord>& records, int& upper,
            int& lower)
{
    records.clear();
    upper = INT_MAX;
    lower = INT_MIN;
    for (const std::shared_ptr<Axis>& axis : axes) {
        const ScrollBar& bar = *axis->GetScrollBar();
        // The scale is used as units per pixel, since Pan multiplies it by a pixel count.
        const double u = axis->GetScale();
        records.push_back({axis, u, bar.GetDisplayMin(), bar.GetDisplayMax()});
        // Saturated: a zero, infinite or NaN scale must not overflow the bounds.
        upper = std::min(upper, PixelMath::SaturatingTrunc(
                                    std::ceil((bar.GetRangeMax() - bar.GetDisplayMax()) / u)));
        // With range min 0, display min 30 and scale 2, the lower bound is -15 pixels; the upper
        // bound rounds (range max - display max) / scale up.
        lower = std::max(lower, PixelMath::SaturatingFloor(
                                    (bar.GetRangeMin() - bar.GetDisplayMin()) / u));
    }
}

// d clamped into [lower, upper]; a lower bound above the upper one gives the upper.
int Clamp(int d, int lower, int upper)
{
    // clamp(-20, -15, 40) gives -15 and clamp(50, -15, 40) gives 40.
    return std::min(std::max(d, lower), upper);
}

void Pan(const std::vector<AxisScrollRecord>& records, int d)
{
    // Offsets are applied to the recorded ranges, not the current ones, so successive calls with a
    // growing total do not accumulate.
    for (const AxisScrollRecord& r : records)
        r.axis->SetDisplayRange(r.displayMin + d * r.unitsPerPixel,
                                r.displayMax + d * r.unitsPerPixel);
}

void Zoom(const std::vector<AxisScrollRecord>& records, int p, double factor)
{
    for (const AxisScrollRecord& r : records) {
        Axis& axis = *r.axis;
        // v is the axis value at pixel p of the current display; with scale 0.5, display min 10
        // and p 40, v is 30.
        const double v = p * axis.GetScale() + axis.GetScrollBar()->GetDisplayMin();
        const double span = (r.displayMax - r.displayMin) * factor;
        const double u = span / axis.GetLength();
        const double low = v - p * u;
        // The new range keeps v at pixel p: p pixels' worth below it at the new units per pixel,
        // and the rest of the axis length above.
        const double high = v + (axis.GetLength() - p) * u;
        // A reversed or near-zero span is skipped, leaving that axis as it was.
        if (low < high && span > 1e-9)
            axis.SetDisplayRange(low, high);
    }
}

} // namespace

ScrollGraphHelperImpl::ScrollGraphHelperImpl() = default;

void ScrollGraphHelperImpl::Capture(Graph* graph, int direction)
{
    m_graph = graph;
    m_direction = direction;
    Record(GraphStuff::GetXAxes(*graph), m_xRecords, m_xUpper, m_xLower);
    Record(GraphStuff::GetYAxes(*graph), m_yRecords, m_yUpper, m_yLower);
}

void ScrollGraphHelperImpl::ScrollSteps(int dx, int dy)
{
    Pan(m_xRecords, Clamp(dx, m_xLower, m_xUpper));
    Pan(m_yRecords, Clamp(dy, m_yLower, m_yUpper));
}

void ScrollGraphHelperImpl::ZoomAt(int px, int py, double factor)
{
    // Direction 0 zooms X only, 1 Y only and 2 both; any other value zooms neither.
    if (m_direction == 0 || m_direction == 2)
        Zoom(m_xRecords, px, factor);
    if (m_direction == 1 || m_direction == 2)
        Zoom(m_yRecords, py, factor);
}

std::shared_ptr<ScrollGraphHelperImpl> CreateScrollGraphHelper()
{
    return std::make_shared<ScrollGraphHelperImpl>();
}

} // namespace vngGraph
