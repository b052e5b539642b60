#pragma once

#include "core/graph/GlyphInt.h"

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class GdiDrawRect;

// The background of the plot, painted first into the plot layer over the glyph's area with a
// rectangle drawer of default values.
//
// Margin's memento operations share their signatures with Glyph's, so the overrides here answer
// for both bases.
class GraphBack : public GlyphInt {
public:
    // parent: the first observer (the graph; may be null).
    explicit GraphBack(Observer* parent);
    // Detaches the glyph from its drawer.
    ~GraphBack() override;

    // From a GraphBackMemento: the glyph part and the drawer, each when present; any other
    // memento changes nothing.
    void RestoreMemento(const Memento& memento) override;
    // A GraphBackMemento with the glyph part and the drawer's memento.
    std::shared_ptr<Memento> CreateMemento() const override;

    // Nothing: the graph sets the area.
    void Layout(int mode) override;
    // The drawer over the area.
    void Draw(CDC* dc) override;

    const std::shared_ptr<GdiDrawRect>& GetDrawer() const { return m_drawer; }

private:
    std::shared_ptr<GdiDrawRect> m_drawer;
};

} // namespace vngGraph
