#pragma once

#include "core/graph/Subject.h"
#include "platform/draw/GdiTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDC;
class Memento;

namespace vngGraph {

class Graph;
class ShapeBase;

// The user shapes of one graph in drawing order: the first is drawn first (bottom), the last on
// top; hit tests walk from the top. Every shape in it has the graph as parent and observer. The
// observers (the graph first) hear of every insert, removal and move with Update (this,
// Glyph::FlagLayout).
//
// Broken preconditions raise SeriousError with source "GraphShapes".
class GraphShapes : public Subject {
public:
    using ShapeList = std::vector<std::shared_ptr<ShapeBase>>;

    // graph: the owning graph, its first observer and the parent of the shapes (not owned; may be
    // null, then shapes are inserted as they are).
    explicit GraphShapes(Graph* graph);
    ~GraphShapes() override;

    Graph* GetGraph() const { return m_graph; }
    const ShapeList& GetShapes() const { return m_shapes; }
    // The index of the shape (same object), -1 when it is not in the collection.
    int IndexOf(const std::shared_ptr<ShapeBase>& shape) const;

    // Inserts the shape at index (an index outside 0 .. size appends). With a graph the shape is
    // first bound to the graph's default X axis and to the Y axis the graph gives an empty unit
    // (ShapeBase::BindAxes), and then becomes the graph's child: the old parent stops observing it,
    // the graph observes it and becomes its parent. Errors: an empty shape (84), a shape already in
    // the collection (91).
    void Insert(int index, const std::shared_ptr<ShapeBase>& shape);
    // Erases the shape when it is in the collection and tells the observers; else nothing. The
    // shape keeps its parent and its observers, so inserting it again finds it linked.
    void Remove(const std::shared_ptr<ShapeBase>& shape);
    // Moves the shape at index from to index to (both below size; SeriousError 140 otherwise),
    // keeping the order of the others, and tells the observers. Moving to the last index brings it
    // to the top, to index 0 sends it to the bottom, to a neighbour's index swaps the two.
    void Move(std::size_t from, std::size_t to);

    // point: in graph coordinates. The topmost shape whose HitTest accepts the point less the
    // shape's origin, walking down from the top and ending empty on reaching stop (empty: all).
    std::shared_ptr<ShapeBase> HitTest(const POINT& point,
                                       const std::shared_ptr<ShapeBase>& stop = {}) const;

    // Paints every shape in drawing order (Glyph::Paint).
    void Paint(CDC* dc);

    // From a GraphShapesMemento (anything else changes nothing): builds one new shape per child
    // memento, in order, each made by the child (ICreateShape; SeriousError 44 for a child that
    // cannot make one, 50 for a child that makes none), tied to the graph as Insert does and
    // restored from the child. Only when every shape is built does the new list replace the old
    // one (the observers are told once per new shape); a throwing restore leaves the collection
    // as it was.
    void RestoreMemento(const Memento& memento);
    // A GraphShapesMemento with each shape's memento in drawing order.
    std::shared_ptr<Memento> CreateMemento() const;

private:
    // Binds the shape to the graph's default axes and makes it the graph's child (Insert's steps
    // 3 and 5); nothing without a graph.
    void Adopt(const std::shared_ptr<ShapeBase>& shape) const;

    Graph* m_graph = nullptr;
    ShapeList m_shapes;
};

} // namespace vngGraph
