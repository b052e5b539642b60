#pragma once

#include "core/graph/GlyphInt.h"

#include <memory>

namespace vngGraph {

class GdiDrawRect;

// The back and the frame of the plot area, painted in two passes so that the back lies under the
// channels and shapes and the frame line over them. The back drawer holds the back colours,
// gradation, angle and shadow (it has no frame line); the frame drawer the frame colour, width and
// rounding (it has no back). Its area is in the graph's coordinates.
//
// Margin's memento operations share their signatures with Glyph's, so the overrides here answer
// for both bases.
class GraphFrame : public GlyphInt {
public:
    // Paint passes: both (a frame never told otherwise), under the data, over the data.
    static constexpr int PassBoth = 0;
    static constexpr int PassBack = 1;
    static constexpr int PassFrame = 2;

    // parent: the first observer (the graph; may be null). Both drawers keep the drawer defaults,
    // but for the back drawer's frame colour, which is none; both report to the frame.
    explicit GraphFrame(Observer* parent);
    // Detaches the frame from its drawers.
    ~GraphFrame() override;

    // Invalidate (flags), with FlagRedrawPlot added when the back drawer reports: the back lies in
    // the plot layer.
    void Update(Sender* sender, std::uint32_t flags) override;

    // From a GraphFrameMemento: the glyph part when present; the drawer, when present, restored
    // into a fresh rectangle drawer and handed to SetDrawer. Any other memento is ignored. The
    // drawers' notifications do the invalidating.
    void RestoreMemento(const Memento& memento) override;
    // A GraphFrameMemento with the glyph part and the memento of GetDrawer.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Copies the back values of `source` (back colours, gradation, angle, shadow depth of at least
    // 0) into the back drawer and its frame values (colour, width, a width below 1 as 0, rounding)
    // into the frame drawer, each through the drawer's setter.
    void SetDrawer(const GdiDrawRect& source);
    // One new rectangle drawer without observer holding the back drawer's back values (a negative
    // shadow as 0) and the frame drawer's frame values (a width of 0 or less as 0).
    std::unique_ptr<GdiDrawRect> GetDrawer() const;

    // Rebuilds the pens and brushes of both drawers from their values and answers the frame
    // drawer.
    const std::shared_ptr<GdiDrawRect>& ApplyDrawer();

    // Nothing: the graph sets the area.
    void Layout(int mode) override;
    // By the paint pass over the area: PassBack the back drawer then the frame drawer, PassFrame
    // the frame drawer, PassBoth both passes in turn, any other value nothing.
    void Draw(CDC* dc) override;

    int GetPaintPass() const { return m_pass; }
    void SetPaintPass(int pass) { m_pass = pass; }

    const std::shared_ptr<GdiDrawRect>& GetBackDrawer() const { return m_back; }
    const std::shared_ptr<GdiDrawRect>& GetFrameDrawer() const { return m_frame; }

private:
    int m_pass = PassBoth;
    std::shared_ptr<GdiDrawRect> m_back;
    std::shared_ptr<GdiDrawRect> m_frame;
};

} // namespace vngGraph
