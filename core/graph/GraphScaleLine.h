#pragma once

#include "core/graph/Axis.h"
#include "core/graph/GlyphInt.h"

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class GdiDrawLine;

// The grid lines of the plot: one line across the glyph at every tick label that remains after
// the label thinning of one X axis and of one Y axis. The glyph's origin is the plot's
// bottom-left corner; lines run up across its height and right across its width.
//
// The glyph observes the two axes it follows, so their layout changes reach it; a change of its
// line drawer (0x2) marks the plot layer stale too.
class GraphScaleLine : public GlyphInt {
public:
    // Light grey (0xC0C0C0) one-pixel solid line, no axes. parent: the first observer (the graph;
    // may be null).
    explicit GraphScaleLine(Observer* parent);
    // Stops observing its drawer and its axes.
    ~GraphScaleLine() override;

    // FlagRedrawPlot is added when the sender is the line drawer and flags hold FlagRedraw; then
    // Invalidate (flags).
    void Update(Sender* sender, std::uint32_t flags) override;

    // From a GraphScaleLineMemento while the parent is a graph (else nothing): the glyph part,
    // the line drawer, then AxisX and AxisY when present: a nonzero id that names an axis of the
    // graph goes to SetAxes; 0, or an id that names none, clears that side (ClearAxis).
    void RestoreMemento(const Memento& memento) override;
    // While the parent is a graph: a GraphScaleLineMemento with the glyph part, the line drawer
    // and the ids of both axes (0 for none). Else an empty GraphScaleLineMemento.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Nothing: the graph sets origin and area.
    void Layout(int mode) override;
    // Vertical lines from (x, 0) to (x, -height) at the X axis' labels, then horizontal lines
    // from (0, -y) to (width, -y) at the Y axis' labels.
    void Draw(CDC* dc) override;

    // Nothing for an empty axis. An axis of an X type (a bit of 0x1C) takes the X side, any other
    // the Y side; nothing when that side already holds it; else the glyph stops observing the old
    // axis, keeps and observes the new one and Invalidate (FlagRedrawPlot).
    void SetAxes(const std::shared_ptr<Axis>& axis);
    // The X side for a type with a bit of 0x1C, else the Y side: nothing when it is empty; else
    // the glyph stops observing that axis, empties the side and Invalidate (FlagRedrawPlot).
    void ClearAxis(AxisType type);

    const std::shared_ptr<Axis>& GetAxisX() const { return m_axisX; }
    const std::shared_ptr<Axis>& GetAxisY() const { return m_axisY; }
    const std::shared_ptr<GdiDrawLine>& GetDrawer() const { return m_drawer; }

private:
    std::shared_ptr<Axis> m_axisX;
    std::shared_ptr<Axis> m_axisY;
    std::shared_ptr<GdiDrawLine> m_drawer;
};

} // namespace vngGraph
