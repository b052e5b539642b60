#pragma once

#include <climits>
#include <memory>
#include <vector>

namespace vngGraph {

class Axis;
class Graph;

// One axis as the scroll helper captured it.
struct AxisScrollRecord {
    std::shared_ptr<Axis> axis;
    double unitsPerPixel = 0.0;
    double displayMin = 0.0;
    double displayMax = 0.0;
};

// Pans and zooms all axes of a graph together, from their ranges at the last Capture, for the
// second mouse operation scheme: a pan moves every axis of a direction by the same number of
// pixels and stops for all of them at the first that reaches an end of its whole range.
class ScrollGraphHelperImpl {
public:
    // Zoom direction 2, no records, bounds 0.
    ScrollGraphHelperImpl();

    // Records every axis (time X, then value X; left Y, then right Y) with its scale and display
    // range, and the pan bounds in pixels per direction: the largest step toward larger values and
    // the most negative step toward smaller values that every axis of the direction allows
    // (INT_MAX and INT_MIN while a direction has no axis). direction: 0 X, 1 Y, 2 both (for ZoomAt).
    void Capture(Graph* graph, int direction);
    // Every recorded axis shows its recorded range moved by dx (X axes) or dy (Y axes) pixels,
    // each clamped into the bounds; always from the recorded ranges, so that the steps of one drag
    // do not add up rounding.
    void ScrollSteps(int dx, int dy);
    // Zooms the X records (direction 0 or 2, p = px) and the Y records (1 or 2, p = py) about
    // pixel p from the axis origin (upward on Y): the recorded span times factor keeps the value
    // under p at p. An axis whose new span would be 1e-9 or less, or whose low end would not lie
    // below its high end, keeps its range.
    void ZoomAt(int px, int py, double factor);

    Graph* GetGraph() const { return m_graph; }
    int GetDirection() const { return m_direction; }
    const std::vector<AxisScrollRecord>& GetXRecords() const { return m_xRecords; }
    const std::vector<AxisScrollRecord>& GetYRecords() const { return m_yRecords; }
    int GetXUpperBound() const { return m_xUpper; }
    int GetXLowerBound() const { return m_xLower; }
    int GetYUpperBound() const { return m_yUpper; }
    int GetYLowerBound() const { return m_yLower; }

private:
    Graph* m_graph = nullptr;
    int m_xUpper = 0;
    int m_yUpper = 0;
    int m_xLower = 0;
    int m_yLower = 0;
    std::vector<AxisScrollRecord> m_xRecords;
    std::vector<AxisScrollRecord> m_yRecords;
    int m_direction = 2;
};

std::shared_ptr<ScrollGraphHelperImpl> CreateScrollGraphHelper();

} // namespace vngGraph
