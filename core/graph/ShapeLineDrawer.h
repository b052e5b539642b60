#pragma once

#include "core/graph/GdiDrawObject.h"

#include <memory>

class CDC;
class Memento;

namespace vngGraph {

class GdiDrawLine;
class ShapeLine;

// The drawer of a line or arrow shape: one line drawer (pen and end decorations) that reports its
// changes to the shape.
class ShapeLineDrawer : public GdiDrawObject {
public:
    // first: the shape (not owned, may be null); the line drawer gets the same first observer.
    explicit ShapeLineDrawer(Observer* first);
    ~ShapeLineDrawer() override;

    // From a ShapeLineDrawerMemento: its line child goes to GdiDrawLine::RestoreMemento. Any other
    // memento is ignored.
    virtual void RestoreMemento(const Memento& memento);
    // A ShapeLineDrawerMemento holding the line drawer's memento.
    virtual std::shared_ptr<Memento> CreateMemento() const;
    // The line with its decorations from (0, 0) to the shape's end point (ShapeLine::GetEndPoint,
    // the pixel offset of its stored second point), in the shape's own coordinates.
    virtual void Draw(CDC* dc, const ShapeLine& shape);

    const std::shared_ptr<GdiDrawLine>& GetLine() const { return m_line; }

private:
    std::shared_ptr<GdiDrawLine> m_line;
};

} // namespace vngGraph
