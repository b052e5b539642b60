#pragma once

#include <memory>

class PlainTextField;

namespace vngGraph {

class Axis;
class Graph;
class ShapeBallon;
class ShapeLine;
class ShapeTextBox;

// What a graph asks for new axes and shapes. The application derives its own factory, calls these
// base operations first and then adjusts the new object. New axes and shapes have no parent yet:
// the axis and shape collections adopt them.
class GraphFactory {
public:
    GraphFactory();
    virtual ~GraphFactory();

    GraphFactory(const GraphFactory&) = delete;
    GraphFactory& operator=(const GraphFactory&) = delete;

    // A new multi-line edit field, without parent, for the in-place text editor; the caller owns
    // it. Empty when none can be made.
    virtual std::unique_ptr<PlainTextField> CreateEdit();

    // A new Y axis left of the plot (type 1).
    virtual std::shared_ptr<Axis> CreateAxisY1();
    // A new Y axis right of the plot (type 2).
    virtual std::shared_ptr<Axis> CreateAxisY2();
    // A new time X axis (type 8) with a time label generator and a date-time label format in place
    // of the value generator and number format.
    virtual std::shared_ptr<Axis> CreateAxisTime();

    // A new line shape.
    virtual std::shared_ptr<ShapeLine> CreateShapeLine();
    // A new arrow shape: here the same plain line shape as CreateShapeLine.
    virtual std::shared_ptr<ShapeLine> CreateShapeArrow();
    // A new rectangle: a text box with enable_text 0 and enable_back 1.
    virtual std::shared_ptr<ShapeTextBox> CreateShapeRect();
    // A new text box with enable_text 1 and enable_back 1.
    virtual std::shared_ptr<ShapeTextBox> CreateShapeTextBox();
    // A new balloon.
    virtual std::shared_ptr<ShapeBallon> CreateShapeBallon();

    // The graph that holds the factory (not owned; null until Graph::SetFactory).
    Graph* GetGraph() const { return m_graph; }
    void SetGraph(Graph* graph) { m_graph = graph; }

private:
    Graph* m_graph = nullptr;
};

} // namespace vngGraph
