#pragma once

#include "core/graph/Glyph.h"
#include "core/graph/Margin.h"

namespace vngGraph {

// The common geometry of glyphs: an origin (where the glyph's own coordinates start in its
// parent), an area rectangle (half-open: right and bottom outside) and a margin. For most glyphs
// the area is in the parent's coordinates; text glyphs and the glyphs they place keep it around
// their own origin. Every setter compares first and, only on a change, stores the value and
// Invalidate (FlagLayout); the margin reports its changes to this glyph the same way.
//
// Margin's memento operations have the same signatures as Glyph's, so the overrides here serve
// both: one GlyphIntMemento covers the glyph part, the margin, the origin and the area.
class GlyphInt : public Glyph, public Margin {
public:
    // Origin (0, 0), area (0, 0, 0, 0), margin 0 owned by this glyph.
    explicit GlyphInt(Observer* parent);
    ~GlyphInt() override;

    // When the memento is a GlyphIntMemento: each present part (flag word from its GlyphMemento
    // child, margin from its MarginMemento child, origin, area) is copied; absent parts keep the
    // glyph's own. Nothing is invalidated: the caller of a restore invalidates.
    void RestoreMemento(const Memento& memento) override;
    // A new GlyphIntMemento with the glyph part, the margin, the origin and the area.
    std::shared_ptr<Memento> CreateMemento() const override;

    void SetOrigin(const POINT& origin) override;
    void SetOrigin(int x, int y) override;
    void SetOriginX(int x) override;
    void SetOriginY(int y) override;
    POINT GetOrigin() const override;
    int GetOriginX() const override;
    int GetOriginY() const override;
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
    // PtInRect (area, point): left and top edges inside, right and bottom edges outside.
    bool HitTest(const POINT& point) const override;

private:
    POINT m_origin{};
    RECT m_area{};
};

} // namespace vngGraph
