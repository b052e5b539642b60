#pragma once

#include "core/graph/edit/StateOperationDrag.h"

#include <functional>
#include <memory>

namespace vngGraph {

class Axis;
class ZoomEffect;

// The frame of the states a graph rests in (the idle types and the channel state): rubber-band
// zooming of the display ranges with the left button, zooming out with Shift held, the Shift
// cursor on the keys and the graph's context menu on the right button. Every change of display
// ranges becomes one GraphAxesCmdChangeDisplayRange, applied by the state and posted already
// applied.
//
// The rubber band: a drag of more than 1 pixel in x or y zooms; up to 3 pixels in both it counts
// as a click and zooms in by two about the start; with Shift held it zooms out by two about the
// start whatever the direction.
class IdleState : public StateOperationDrag {
public:
    ~IdleState() override;

    // Not dragging: the window's graph menu. Dragging: the drag ends without acting (as Esc).
    void OnRButtonUp(const CPoint& point) override;
    // Any key reads Shift and shows the zoom-in (105) or zoom-out (106) cursor; Esc (27) down
    // ends a drag without acting.
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeatCount, UINT flags) override;
    // Ends a drag as Esc does.
    void OnCancelMode() override;

    // The rubber band: the zoom rectangle over the plot from the start, installed as the graph's
    // effect, cursor 105 (zoom in) or 106 (Shift: zoom out).
    void OnDragBegin() override;
    void OnDrag(const CPoint& point) override;
    // Removes the rectangle; zooms when the drag went more than 1 pixel in x or y.
    void OnDrop() override;

    const std::shared_ptr<ZoomEffect>& GetZoomEffect() const { return m_zoom; }
    // 1 while Shift is not held (as last seen by a key or on entering), 0 while it is.
    int GetShiftFlag() const { return m_shift; }

    // The zoom arithmetic shared with the zoom state. Applies the rectangle (corner1 the start,
    // corner2 the end) of zoom to the graph's axes: with shift 1 a click (up to 3 pixels in both)
    // shows half the plot's width (height) about the start, a longer drag the rectangle, each on
    // the X axes (direction 0), the Y axes (1) or both (2), where a direction the rectangle does
    // not span keeps its range; with shift 0 the plot's doubled width and height about dragStart
    // on every axis.
    static void ApplyZoom(Graph& graph, const ZoomEffect& zoom, int shift, const CPoint& dragStart);
    // Every value X axis, then every time X axis, shows the values at the two window columns.
    static void ZoomXAxes(Graph& graph, int x1, int x2);
    // Every left, then every right Y axis shows the values at the two window rows; then the window
    // is repainted.
    static void ZoomYAxes(Graph& graph, int y1, int y2);
    // The plot rectangle in window coordinates: the plot-area frame's area at its origin, less a
    // pixel on every side.
    static RECT GetPlotRect(const Graph& graph);
    // Runs change between capturing the display ranges before and after it, and posts the
    // GraphAxesCmdChangeDisplayRange already applied (execute 0) from state.
    static void ChangeDisplayRange(StateBase& state, const std::function<void()>& change);

protected:
    // Cursor kind 1, not dragging, Shift flag 1, a new zoom rectangle with direction 0.
    IdleState();

    // Reads Shift from the window (1 when it is not held).
    void ReadShiftFlag();
    // Cursor 105 while the Shift flag is 1, else 106.
    int ZoomCursorKind() const { return m_shift != 0 ? 105 : 106; }
    // Esc, the right button during a drag, a cancelled press, a double click: releases the
    // capture, removes the middle effect, cursor kind 1; a drag in progress then ends after
    // OnDragAbort.
    void AbortDrag();
    // What an aborted drag leaves behind: here nothing (the rubber band does not zoom).
    virtual void OnDragAbort();

private:
    std::shared_ptr<ZoomEffect> m_zoom;
    int m_shift = 1;
};

// Sets the axis' display range to the values at the two axis pixels (from the axis origin along
// the axis; upward on Y axes). A range with low not below high (a drag with no width or no height)
// leaves the axis' range as it is.
void ZoomToPixelRange(Axis& axis, int low, int high);

} // namespace vngGraph
