#include "core/graph/WndGraph.h"

#include "core/graph/edit/Cmd.h"

namespace vngGraph {

WndGraph::WndGraph(QWidget* parent)
    : QWidget(parent)
{
}

WndGraph::~WndGraph() = default;

void WndGraph::ExecuteCommand(std::shared_ptr<Cmd>, bool)
{
}

void WndGraph::SetCursorKind(int kind)
{
    // The obsolete icon cursor has no counterpart here and shows the arrow.
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::ArrowCursor,     Qt::WaitCursor,      Qt::CrossCursor,     Qt::UpArrowCursor,
        Qt::SizeAllCursor,   Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeAllCursor,
    };
    const bool known = kind >= 1 && kind <= int(std::size(kShapes));
    setCursor(QCursor(known ? kShapes[kind - 1] : Qt::ArrowCursor));
}

} // namespace vngGraph
