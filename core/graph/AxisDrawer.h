#pragma once

#include "core/graph/GdiDrawObject.h"
#include "platform/draw/GdiPlus.h"
#include "platform/draw/GdiTypes.h"

#include <memory>
#include <vector>

class CDC;
class Memento;

namespace vngGraph {

class Axis;

// Draws the line of an axis and its main and sub tick marks with one GDI+ pen, at the tick
// positions of the axis' labels (AxisLabels). Coordinates are the axis' own: the line starts at
// the origin and runs up (Y axes) or to the right (X axes) for the axis length.
//
// A tick draw type is 0 none, 1 inside (towards the plot), 2 outside (towards the labels) or 3
// cross; a tick length is in multiples of the pen width. On Y and time X axes the inside part of
// a tick also crosses the visible scroll-bar and cursor strips; on value X axes it does not.
class AxisDrawer : public GdiDrawObject {
public:
    static constexpr int DrawNone = 0;
    static constexpr int DrawInside = 1;
    static constexpr int DrawOutside = 2;
    static constexpr int DrawCross = 3;

    // One straight line of the drawing, both ends drawn.
    struct Segment {
        POINT from;
        POINT to;
        bool operator==(const Segment&) const = default;
    };

    // first: the axis that draws with this drawer (may be null). Main ticks outside, 5 long; sub
    // ticks none, 3 long; opaque black pen of width 1 with bevel joins.
    explicit AxisDrawer(Observer* first);
    ~AxisDrawer() override;

    // The segments of Segments (axis) with the pen, without smoothing. Draws nothing for an axis
    // type other than 1, 2, 4 or 8.
    virtual void Draw(CDC* dc, const Axis& axis);
    // What Draw draws, in drawing order: the axis line, then one segment per sub tick position,
    // then one per main tick position (a pass with draw type 0 gives none). Empty for an axis type
    // other than 1, 2, 4 or 8.
    std::vector<Segment> Segments(const Axis& axis) const;

    // The tick settings are stored as they come; the callers (memento restore, setter commands)
    // notify the observers.
    int GetScaleDrawType() const { return m_scaleDrawType; }
    void SetScaleDrawType(int type) { m_scaleDrawType = type; }
    int GetScaleLength() const { return m_scaleLength; }
    void SetScaleLength(int length) { m_scaleLength = length; }
    int GetSubscaleDrawType() const { return m_subscaleDrawType; }
    void SetSubscaleDrawType(int type) { m_subscaleDrawType = type; }
    int GetSubscaleLength() const { return m_subscaleLength; }
    void SetSubscaleLength(int length) { m_subscaleLength = length; }

    // The pen colour without its alpha.
    COLORREF GetColor() const;
    // When the colour differs from the pen's: the pen becomes opaque in that colour and every
    // observer is notified with 0x2.
    void SetColor(COLORREF color);
    // The width the pen was given, kept as an int, so that a width beyond what a float holds
    // exactly is saved again as it was.
    int GetWidth() const { return m_width; }
    // When the width differs from the pen's: the pen width becomes the width, but at least 1, and
    // every observer is notified with 0x2.
    void SetWidth(int width);
    const GdiPlus::Pen& GetPen() const { return m_pen; }
    // The last nonzero status a pen call answered; 0 while none failed.
    int GetLastStatus() const { return m_lastStatus; }

    // An AxisDrawerMemento holding the two draw types, the two lengths, the colour and the width.
    std::shared_ptr<Memento> CreateMemento() const;
    // From an AxisDrawerMemento, each value present: a draw type other than 1, 2 or 3 becomes 0,
    // lengths are stored as they are, colour and width go through their setters; then every
    // observer is notified with 0x4. Any other memento is ignored.
    void RestoreMemento(const Memento& memento);

private:
    // Keeps a failed status as the last status.
    void Keep(GdiPlus::Status status);

    int m_scaleLength = 5;
    int m_scaleDrawType = DrawOutside;
    int m_subscaleLength = 3;
    int m_subscaleDrawType = DrawNone;
    GdiPlus::Pen m_pen;
    int m_width = 1;
    int m_lastStatus = 0;
};

} // namespace vngGraph
