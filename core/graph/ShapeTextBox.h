#pragma once

#include "core/graph/ShapeBase.h"

#include <QString>

#include <memory>

namespace vngGraph {

class ShapeTextBoxDrawer;

// A box with an optional text, frame and back: the text box, the rectangle (no text), the body of
// the graph title and the box of a balloon. The four edges are kept as offsets from the origin in
// the box's own coordinates (ShapeBase's GetOriginPoint / StoreOriginPoint): in axis mode the box
// follows the zoom, in pixel mode (no Y axis, or the size lock on) it keeps its size.
//
// The drawer holds the text glyph (the box is its parent and observer) and the frame-and-back
// drawer (the box observes it).
class ShapeTextBox : public ShapeBase {
public:
    // Results of HitTestEdge: edge bits, combined at the corners, or the inside.
    static constexpr int EdgeLeft = 0x1;
    static constexpr int EdgeRight = 0x2;
    static constexpr int EdgeTop = 0x4;
    static constexpr int EdgeBottom = 0x8;
    static constexpr int HitInside = 0x1000;

    // parent: the first observer (not owned, may be null). Edges 0, the four switches 0, a new
    // drawer built for this box.
    explicit ShapeTextBox(Observer* parent);
    // Detaches the shape from its drawers.
    ~ShapeTextBox() override;

    // Invalidate (flags | FlagLayout) when the sender is the frame drawer or the flags are exactly
    // FlagRedraw (a look that may change the text's extent); else Invalidate (flags).
    void Update(Sender* sender, std::uint32_t flags) override;

    // From a ShapeTextBoxMemento (anything else changes nothing), each part when present: the shape
    // base part, the drawer, the four edges, enable_text, enable_back, auto_fit_size, size_lock.
    // Notifies nobody.
    void RestoreMemento(const Memento& memento) override;
    // A ShapeTextBoxMemento with the shape base part, the drawer's memento, the four stored edges
    // and the four switches.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Pixel edges in the box's own coordinates. The setters store only a change and then
    // Update (this, FlagLayout).
    void SetArea(int left, int top, int right, int bottom) override;
    void SetArea(const RECT& area) override;
    void SetLeft(int left) override;
    void SetRight(int right) override;
    void SetTop(int top) override;
    void SetBottom(int bottom) override;
    RECT GetArea() const override;
    int GetLeft() const override;
    int GetRight() const override;
    int GetTop() const override;
    int GetBottom() const override;
    int GetWidth() const override;
    int GetHeight() const override;

    // HitTestEdge (point) > 0.
    bool HitTest(const POINT& point) const override;
    // point: in the box's coordinates. HitInside on the shown text; 0 for a box without back, or
    // without fill and without a visible frame; 0 outside the area (widened to at least 3 x 3),
    // and for a box without fill also deep inside it (more than frame width + 6 from its edges);
    // else the edge bits of the edges within the band (3 pixels, or the frame width when the frame
    // is coloured and wider than 3), or HitInside.
    int HitTestEdge(const POINT& point) const;

    // With auto_fit_size the area becomes the text's extent grown by frame width + 3 on every
    // side; the text glyph's origin goes to that inset, moved within the box by the text
    // alignment (right and bottom: the far edge of the inner box, centre and middle: its half).
    // Then the text glyph's stale-layout step (forced when mode is nonzero).
    void Layout(int mode) override;
    // Back and frame over the area (enable_back), then the text clipped to the area (enable_text).
    void Draw(CDC* dc) override;

    // Reads the origin and the area in pixels, stores the new axes and sets both again.
    void ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                               const std::shared_ptr<Axis>& axisY) override;

    // The text glyph's text.
    QString GetText() const;
    // Replaces the text glyph's text when it differs (the glyph invalidates itself with
    // FlagLayout). While enable_text is 0 the box does not hear of it.
    void SetText(const QString& text);

    // The switches; each setter stores a change and Invalidate (FlagLayout).
    int GetEnableText() const { return m_enableText; }
    void SetEnableText(int enable);
    int GetEnableBack() const { return m_enableBack; }
    void SetEnableBack(int enable);
    int GetAutoFitSize() const { return m_autoFitSize; }
    void SetAutoFitSize(int enable);
    // Nonzero: the edges are kept in pixels even while the box is tied to a Y axis. Stores the
    // switch only; the size-lock command sets the area again afterwards so that the lock takes
    // effect.
    int GetSizeLock() const { return m_sizeLock; }
    void SetSizeLock(int lock);

    // The stored edges (axis values or pixels).
    double GetLeftValue() const { return m_left; }
    double GetTopValue() const { return m_top; }
    double GetRightValue() const { return m_right; }
    double GetBottomValue() const { return m_bottom; }

    const std::shared_ptr<ShapeTextBoxDrawer>& GetDrawer() const { return m_drawer; }

protected:
    // Tied to a Y axis and not size-locked.
    bool IsAxisMode() const override;

private:
    // Replaces one switch; Invalidate (FlagLayout) on a change.
    void SetSwitch(int& field, int value);

    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    int m_enableText = 0;
    int m_enableBack = 0;
    int m_autoFitSize = 0;
    int m_sizeLock = 0;
    std::shared_ptr<ShapeTextBoxDrawer> m_drawer;
};

} // namespace vngGraph
