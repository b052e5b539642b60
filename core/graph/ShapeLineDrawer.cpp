/*
 * Keeps one GdiDrawLine for a line shape. Its memento travels wrapped in a ShapeLineDrawerMemento,
 * and it is drawn from the shape's origin to the end point in the shape's own coordinates.
 */
#include "core/graph/ShapeLineDrawer.h"

#include "core/graph/GdiDrawLine.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/edit/ShapeLineDrawerMemento.h"

namespace vngGraph {

ShapeLineDrawer::ShapeLineDrawer(Observer* first)
    : GdiDrawObject(first)
    , m_line(std::make_shared<GdiDrawLine>(first))
{
}

ShapeLineDrawer::~ShapeLineDrawer() = default;

void ShapeLineDrawer::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const ShapeLineDrawerMemento*>(&memento);
    // A wrapper without a line child changes nothing.
    if (m != nullptr && m->line)
        m_line->RestoreMemento(*m->line);
}

std::shared_ptr<Memento> ShapeLineDrawer::CreateMemento() const
{
    auto m = std::make_shared<ShapeLineDrawerMemento>();
    m->line = m_line->CreateMemento();
    return m;
}

void ShapeLineDrawer::Draw(CDC* dc, const ShapeLine& shape)
{
    // GetEndPoint answers pixels, so an axis-mode shape is drawn at the current zoom.
    const POINT end = shape.GetEndPoint();
    m_line->Draw(dc, 0, 0, end.x, end.y);
}

} // namespace vngGraph
