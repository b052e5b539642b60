/*
 * Keeps the graph's shapes in paint order: the first is painted first and hit-tested last. Each
 * shape that is added or restored is bound to the graph's default X axis and to a Y axis found for
 * an empty unit, and it is moved under the graph as parent and observer. List changes notify
 * observers with Glyph::FlagLayout. Mementos store each shape's memento in order and rebuild the
 * shapes through the ICreateShape interface of those child mementos.
 */
#include "core/graph/GraphShapes.h"

#include "core/base/SeriousError.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/edit/GraphShapesMemento.h"
#include "core/graph/edit/ICreateShape.h"

#include <algorithm>

namespace vngGraph {

GraphShapes::GraphShapes(Graph* graph)
    : Subject(graph)
    , m_graph(graph)
{
}

GraphShapes::~GraphShapes() = default;

int GraphShapes::IndexOf(const std::shared_ptr<ShapeBase>& shape) const
{
    const auto at = std::find(m_shapes.begin(), m_shapes.end(), shape);
    // Answers -1 when the shape is not held; shared pointers are compared, not shape contents.
    return at == m_shapes.end() ? -1 : int(at - m_shapes.begin());
}

void GraphShapes::Adopt(const std::shared_ptr<ShapeBase>& shape) const
{
    // Without a graph, the shape keeps its axes and its parent.
    if (m_graph == nullptr)
        return;
    shape->BindAxes(GraphStuff::GetDefaultXAxis(*m_graph),
                    GraphStuff::FindYAxisForUnit(*m_graph, QString(), {}));
    // The old parent stops observing the shape and the graph starts; a shape already under the
    // graph is left as it is.
    if (shape->GetParent() != m_graph) {
        shape->Detach(shape->GetParent());
        shape->Attach(m_graph);
        shape->SetParent(m_graph);
    }
}

void GraphShapes::Insert(int index, const std::shared_ptr<ShapeBase>& shape)
{
    // A null shape, or one already held, is refused with a SeriousError.
    if (!shape)
        throw SeriousError("GraphShapes", 84);
    if (IndexOf(shape) >= 0)
        throw SeriousError("GraphShapes", 91);

    // An index outside 0 to size appends; e.g. with 3 shapes, -1 or 5 gives position 3.
    const std::size_t position =
        index >= 0 && std::size_t(index) <= m_shapes.size() ? std::size_t(index) : m_shapes.size();
    // Adopted before insertion, so the shape joins the list already bound and parented.
    Adopt(shape);
    m_shapes.insert(m_shapes.begin() + std::ptrdiff_t(position), shape);
    Notify(Glyph::FlagLayout);
}

void GraphShapes::Remove(const std::shared_ptr<ShapeBase>& shape)
{
    const int index = IndexOf(shape);
    if (index < 0)
        return;
    // The shape keeps its parent and axis binding after removal.
    m_shapes.erase(m_shapes.begin() + index);
    Notify(Glyph::FlagLayout);
}

void GraphShapes::Move(std::size_t from, std::size_t to)
{
    if (from >= m_shapes.size() || to >= m_shapes.size())
        throw SeriousError("GraphShapes", 140);
    // to is an index in the list after the removal: A, B, C with Move(0, 2) gives B, C, A.
    std::shared_ptr<ShapeBase> shape = m_shapes[from];
    m_shapes.erase(m_shapes.begin() + std::ptrdiff_t(from));
    m_shapes.insert(m_shapes.begin() + std::ptrdiff_t(to), std::move(shape));
    Notify(Glyph::FlagLayout);
}

std::shared_ptr<ShapeBase> GraphShapes::HitTest(const POINT& point,
                                                const std::shared_ptr<ShapeBase>& stop) const
{
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        const std::shared_ptr<ShapeBase>& shape = *it;
        // Shapes below stop are never tested; reaching stop answers no shape.
        if (stop && shape == stop)
            return {};
        const POINT origin = shape->GetOrigin();
        // The point is shifted into the shape's own coordinates by its origin.
        if (shape->HitTest(POINT{point.x - origin.x, point.y - origin.y}))
            return shape;
    }
    return {};
}

void GraphShapes::Paint(CDC* dc)
{
    for (const std::shared_ptr<ShapeBase>& shape : m_shapes)
        shape->Paint(dc);
}

void GraphShapes::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphShapesMemento*>(&memento);
    if (m == nullptr)
        return;

    // The new list is built separately and swapped in only at the end, so a SeriousError midway
    // leaves the present shapes in place.
    ShapeList shapes;
    shapes.reserve(m->list.size());
    for (const std::shared_ptr<Memento>& child : m->list) {
        const auto* creator = dynamic_cast<const ICreateShape*>(child.get());
        if (creator == nullptr)
            throw SeriousError("GraphShapes", 44);
        std::shared_ptr<ShapeBase> shape = creator->CreateShape();
        if (!shape)
            throw SeriousError("GraphShapes", 50);
        // Adopted before its memento is applied, so the restore runs with the shape already under
        // the graph.
        Adopt(shape);
        shape->RestoreMemento(*child);
        shapes.push_back(std::move(shape));
    }

    m_shapes = std::move(shapes);
    // Sends one notification per restored shape; an empty memento clears the list without
    // notifying.
    for (std::size_t i = 0; i < m_shapes.size(); ++i)
        Notify(Glyph::FlagLayout);
}

std::shared_ptr<Memento> GraphShapes::CreateMemento() const
{
    auto m = std::make_shared<GraphShapesMemento>();
    m->list.reserve(m_shapes.size());
    for (const std::shared_ptr<ShapeBase>& shape : m_shapes)
        m->list.push_back(shape->CreateMemento());
    return m;
}

} // namespace vngGraph
