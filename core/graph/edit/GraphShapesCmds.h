#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>

class Memento;

namespace vngGraph {

class Axis;
class GraphShapes;
class ShapeBase;

// The commands that change the graph's shape collection, whose order is the drawing order (the
// last shape on top). Each keeps its shape alive while it is in the history. A shape is found by
// identity. The collection tells its observers of every change (Update (collection, FlagLayout)).
// A broken precondition raises SeriousError with the class name as source, in Prepare, before
// anything changes; the collection's own errors pass through.

// Brings the shape to the top (the end of the order); Undo puts it back at the index it had. Not
// effective when it is on top already; then Execute and Undo do nothing either. Error: the shape
// is not in the collection (36).
class GraphShapesCmdTop final : public Cmd {
public:
    GraphShapesCmdTop(std::shared_ptr<GraphShapes> shapes, std::shared_ptr<ShapeBase> shape);
    ~GraphShapesCmdTop() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphShapes> m_shapes;
    std::shared_ptr<ShapeBase> m_shape;
    int m_position = -1;
};

// Sends the shape to the bottom (the front of the order); Undo puts it back at the index it had.
// Not effective when it is at the bottom already. Error: not in the collection (36).
class GraphShapesCmdBottom final : public Cmd {
public:
    GraphShapesCmdBottom(std::shared_ptr<GraphShapes> shapes, std::shared_ptr<ShapeBase> shape);
    ~GraphShapesCmdBottom() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphShapes> m_shapes;
    std::shared_ptr<ShapeBase> m_shape;
    int m_position = -1;
};

// One step towards the top (a swap with the next shape); Undo one step back. Not effective when on
// top already. Error: not in the collection (35).
class GraphShapesCmdForward final : public Cmd {
public:
    GraphShapesCmdForward(std::shared_ptr<GraphShapes> shapes, std::shared_ptr<ShapeBase> shape);
    ~GraphShapesCmdForward() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphShapes> m_shapes;
    std::shared_ptr<ShapeBase> m_shape;
};

// One step towards the bottom; Undo one step up. Not effective when at the bottom already. Error:
// not in the collection (35).
class GraphShapesCmdBack final : public Cmd {
public:
    GraphShapesCmdBack(std::shared_ptr<GraphShapes> shapes, std::shared_ptr<ShapeBase> shape);
    ~GraphShapesCmdBack() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphShapes> m_shapes;
    std::shared_ptr<ShapeBase> m_shape;
};

// Inserts a new shape at the position (-1 or past the end: on top) through GraphShapes::Insert,
// which ties it to the graph's default axes; Undo removes it. Error: the shape is in the
// collection already (36).
class GraphShapesCmdInsert final : public Cmd {
public:
    GraphShapesCmdInsert(std::shared_ptr<GraphShapes> shapes, int position,
                         std::shared_ptr<ShapeBase> shape);
    ~GraphShapesCmdInsert() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphShapes> m_shapes;
    int m_position;
    std::shared_ptr<ShapeBase> m_shape;
};

// Removes the shape; Undo inserts it again at the index it had and ties it back to the axes it
// had, with the position it had (the memento Prepare took). Error: not in the collection (36).
class GraphShapesCmdDelete final : public Cmd {
public:
    GraphShapesCmdDelete(std::shared_ptr<GraphShapes> shapes, std::shared_ptr<ShapeBase> shape);
    ~GraphShapesCmdDelete() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::shared_ptr<GraphShapes> m_shapes;
    int m_position = -1;
    std::shared_ptr<ShapeBase> m_shape;
    std::shared_ptr<Axis> m_axisX;
    std::shared_ptr<Axis> m_axisY;
    std::shared_ptr<Memento> m_before;
};

} // namespace vngGraph
