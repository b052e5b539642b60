/*
 * Implements the graph title, a text box that also carries its own margin and auto-sizing parts.
 * The position code chooses the margin, and a memento gathers all three parts plus the code.
 * SetPosition keeps margin and code in step, while restoring a memento sets each from its own
 * part.
 */
#include "core/graph/GraphTitle.h"

#include "core/graph/edit/GraphTitleMemento.h"

namespace vngGraph {

GraphTitle::GraphTitle(Observer* parent)
    : ShapeTextBox(parent)
    , Margin(nullptr)
    , AutoSizing(this)
{
    SetEnableText(1);
    SetEnableBack(1);
    SetAutoFitSize(1);
}

GraphTitle::~GraphTitle() = default;

RECT GraphTitle::MarginForPosition(int position)
{
    // Example: PositionTopRight gives right 8 and bottom 16, so the title sits 8 pixels in from
    // the right edge and 16 above the plot.
    switch (position) {
    case PositionTopLeft:
        return RECT{8, 0, 0, 16};
    case PositionTopCenter:
        return RECT{0, 0, 0, 16};
    case PositionTopRight:
        return RECT{0, 0, 8, 16};
    case PositionBottomLeft:
        return RECT{8, 16, 0, 0};
    case PositionBottomCenter:
        return RECT{0, 16, 0, 0};
    case PositionBottomRight:
        return RECT{0, 16, 8, 0};
    default:
        return RECT{0, 0, 0, 0};
    }
}

void GraphTitle::SetPosition(int position)
{
    if (position == m_position)
        return;
    m_position = position;
    const RECT margin = MarginForPosition(position);
    Margin::Set(margin.left, margin.top, margin.right, margin.bottom);
    Invalidate(FlagRedrawPlot);
}

void GraphTitle::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphTitleMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->textBox)
        ShapeTextBox::RestoreMemento(*m->textBox);
    if (m->margin)
        Margin::RestoreMemento(*m->margin);
    if (m->autoSizing)
        AutoSizing::RestoreMemento(*m->autoSizing);
    // A code outside 0 to 6 leaves the current position. The margin is not recomputed from the
    // code here; it comes from the memento's own margin part instead.
    if (m->position && *m->position >= PositionFree && *m->position <= PositionBottomRight)
        m_position = *m->position;
    Invalidate(FlagLayout);
}

std::shared_ptr<Memento> GraphTitle::CreateMemento() const
{
    auto m = std::make_shared<GraphTitleMemento>();
    m->textBox = ShapeTextBox::CreateMemento();
    m->margin = Margin::CreateMemento();
    m->autoSizing = AutoSizing::CreateMemento();
    m->position = m_position;
    return m;
}

} // namespace vngGraph
