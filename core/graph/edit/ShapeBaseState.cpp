/*
 * Routes pointer handling on shapes to a state for each shape kind. The constructor builds one
 * state per kind, each pointing back here. SelectSubState binds the hit shape to the chosen state
 * before returning it, so the caller always gets a state already holding its shape. FindShapeState
 * joins the graph's hit test with that choice.
 */
#include "core/graph/edit/ShapeBaseState.h"

#include "core/base/SeriousError.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/ShapeBallonState.h"
#include "core/graph/edit/ShapeLineState.h"
#include "core/graph/edit/ShapeTextBoxState.h"

namespace vngGraph {

ShapeBaseState::ShapeBaseState()
    : m_line(std::make_shared<ShapeLineState>(this))
    , m_textBox(std::make_shared<ShapeTextBoxState>(this))
    , m_ballon(std::make_shared<ShapeBallonState>(this))
{
}

ShapeBaseState::~ShapeBaseState() = default;

StateBase* ShapeBaseState::SelectSubState(const std::shared_ptr<ShapeBase>& shape)
{
    if (auto ballon = std::dynamic_pointer_cast<ShapeBallon>(shape)) {
        m_ballon->SetShape(ballon);
        // Every balloon shares this one state object; SetShape replaces the shape it held before.
        return m_ballon.get();
    }
    if (auto box = std::dynamic_pointer_cast<ShapeTextBox>(shape)) {
        m_textBox->SetShape(box);
        return m_textBox.get();
    }
    if (auto line = std::dynamic_pointer_cast<ShapeLine>(shape)) {
        m_line->SetShape(line);
        return m_line.get();
    }
    throw SeriousError("ShapeBaseState", 67);
}

StateBase* ShapeBaseState::FindShapeState(const StateBase& state, const CPoint& point,
                                          const std::shared_ptr<ShapeBase>& stop)
{
    const Graph* graph = state.GetGraph();
    // A state not yet attached to a graph finds no shape.
    if (graph == nullptr)
        return nullptr;
    // The stop shape is passed through unchanged, so an empty stop searches every shape.
    const std::shared_ptr<ShapeBase> shape = graph->GetShapes()->HitTest(point, stop);
    return shape ? SelectSubState(shape) : nullptr;
}

} // namespace vngGraph
