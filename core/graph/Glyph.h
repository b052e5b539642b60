#pragma once

#include "core/graph/Subject.h"
#include "platform/draw/GdiTypes.h"

#include <cstdint>
#include <memory>

class CDC;
class Memento;

namespace vngGraph {

// Base of every drawable object of the graph engine. A glyph reports each change to its observers
// (its parent first) as flag bits, so that what is stale travels up to the graph root, which lays
// out and repaints what the bits ask for.
//
// The geometry (origin and area) is supplied by GlyphInt. The area is kept in the glyph's own
// coordinates; the origin is where the glyph's coordinate origin lies in its parent's coordinates.
class Glyph : public Observer, public Subject {
public:
    // Bits of the flag word. The other bits belong to subclasses (0x8 a shape's lock, 0x10 a
    // scroll bar's automatic view mode).
    static constexpr std::uint32_t FlagVisible = 0x1;    // the glyph is painted
    static constexpr std::uint32_t FlagRedraw = 0x2;     // the main layer is stale
    static constexpr std::uint32_t FlagLayout = 0x4;     // the geometry is stale
    static constexpr std::uint32_t FlagRedrawPlot = 0x40; // the plot and effect layers are stale

    // parent: the glyph's first observer (not owned; null for the graph root and for glyphs that
    // are adopted later). A glyph never attaches itself. The flag word starts as FlagVisible.
    explicit Glyph(Observer* parent);
    // Detaches nothing: observers are parents that outlive the glyph, or containers that detach
    // before they drop it.
    ~Glyph() override;

    Glyph(const Glyph&) = delete;
    Glyph& operator=(const Glyph&) = delete;

    // Invalidate (flags); the sender is ignored.
    void Update(Sender* sender, std::uint32_t flags) override;

    // Replaces the flag word when the memento is a GlyphMemento holding one; anything else changes
    // nothing. Notifies nobody.
    virtual void RestoreMemento(const Memento& memento);
    // A new GlyphMemento holding the flag word.
    virtual std::shared_ptr<Memento> CreateMemento() const;

    // Geometry, supplied by GlyphInt. Setters store only a changed value and then Invalidate
    // (FlagLayout).
    virtual void SetOrigin(const POINT& origin) = 0;
    virtual void SetOrigin(int x, int y) = 0;
    virtual void SetOriginX(int x) = 0;
    virtual void SetOriginY(int y) = 0;
    virtual POINT GetOrigin() const = 0;
    virtual int GetOriginX() const = 0;
    virtual int GetOriginY() const = 0;
    virtual void SetArea(int left, int top, int right, int bottom) = 0;
    virtual void SetArea(const RECT& area) = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetRight(int right) = 0;
    virtual void SetTop(int top) = 0;
    virtual void SetBottom(int bottom) = 0;
    virtual RECT GetArea() const = 0;
    virtual int GetLeft() const = 0;
    virtual int GetRight() const = 0;
    virtual int GetTop() const = 0;
    virtual int GetBottom() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // point: in the area's coordinates (callers of glyphs with a local area subtract the origin).
    virtual bool HitTest(const POINT& point) const = 0;

    // Computes the geometry. mode: nonzero forces a full layout (the graph's restore passes 1).
    // Empty here.
    virtual void Layout(int mode);
    // Draws the glyph in its own coordinates. Empty here. Parents draw children through Paint;
    // only the graph root is drawn through Draw directly.
    virtual void Draw(CDC* dc);
    // ORs the flags into the flag word, then calls Update (this, flags) on every observer in
    // attachment order, so that the same bits reach the root.
    virtual void Invalidate(std::uint32_t flags);

    // Paints a visible glyph: moves the DC's window origin by the glyph's origin, Draw, restores
    // the window origin and clears FlagRedraw and FlagRedrawPlot. A hidden glyph paints nothing
    // and keeps its flags.
    void Paint(CDC* dc);

    // The stale-layout step: when mode is nonzero or the word has FlagLayout or FlagRedrawPlot,
    // Layout (mode), then clears FlagLayout and sets FlagRedraw; otherwise nothing.
    void LayoutIfStale(int mode);

    // The parent given at construction (may be null). Code that needs the owning graph casts it
    // and treats a failed cast as a glyph without a graph.
    Observer* GetParent() const { return m_parent; }
    // Replaces the parent pointer only; a container that adopts the glyph detaches the old parent
    // and attaches the new one itself.
    void SetParent(Observer* parent) { m_parent = parent; }

    // point: in the coordinates of the topmost glyph ancestor (for a graph's glyphs the window's
    // client area) on entry, in this glyph's own coordinates on return: the origin of this glyph
    // and of each glyph up the parent chain is subtracted, until a parent that is no glyph.
    void ToLocal(POINT& point) const;

    std::uint32_t GetFlags() const { return m_flags; }
    // Replaces the whole flag word without notifying anybody.
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    bool IsVisible() const { return (m_flags & FlagVisible) != 0; }

private:
    Observer* m_parent = nullptr;
    std::uint32_t m_flags = FlagVisible;
};

} // namespace vngGraph
