/*
 * Implements the insert modes that drag out a line, arrow, text box, rectangle or balloon on the
 * graph. The shared base starts a rubber band at the press point, tests the drag distance on drop,
 * binds the new shape to the default axes and posts its insertion command. Each subclass keeps its
 * own effect, moves the band's second point on every drag and builds its shape through a virtual
 * CreateShape backed by the graph's factory. Every drop ends with EndMode, which clears the effect
 * and sets mode 0.
 */
#include "core/graph/edit/GraphShapesStateInsert.h"

#include "core/graph/Graph.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/EventEditText.h"
#include "core/graph/edit/GraphShapesCmds.h"
#include "core/graph/edit/GraphShapesEffectInsert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vngGraph {

namespace {

constexpr int kMinimumDrag = 10;

// The graph's factory; the library's own for a graph that was never given one.
template <class Make>
auto FromFactory(const Graph& graph, Make make)
{
    // When the graph has no factory, a temporary one is built for each call. The return type
    // follows the lambda, so each caller gets its own shape type.
    if (graph.GetFactory())
        return make(*graph.GetFactory());
    GraphFactory fallback;
    return make(fallback);
}

} // namespace

GraphShapesStateInsert::~GraphShapesStateInsert() = default;

bool GraphShapesStateInsert::FarEnough(const POINT& s, const POINT& e)
{
    // One axis is enough, and the test is strict: a drag of (11,0) inserts a shape, while (10,10)
    // does not.
    return std::abs(s.x - e.x) > kMinimumDrag || std::abs(s.y - e.y) > kMinimumDrag;
}

void GraphShapesStateInsert::Insert(const std::shared_ptr<ShapeBase>& shape)
{
    Graph& graph = *GetGraph();
    std::shared_ptr<Axis> axisX;
    std::shared_ptr<Axis> axisY;
    // The axes are bound before the command is posted, so the shape already has them when the
    // insert runs.
    GraphStuff::GetDefaultShapeAxes(graph, axisX, axisY);
    shape->BindAxes(axisX, axisY);
    // Position -1 places the new shape on top of the drawing order.
    PostCommand(1, std::make_shared<GraphShapesCmdInsert>(graph.GetShapes(), -1, shape));
}

void GraphShapesStateInsert::EndMode()
{
    GetGraph()->ClearEffect();
    GetGraph()->SetMode(0);
}

void GraphShapesStateInsert::BeginBand(const std::shared_ptr<Effect>& band, POINT& first,
                                       POINT& second)
{
    // Both points start at the press point, so the band has zero length until the first drag
    // event.
    first = GetPressPoint();
    second = GetPressPoint();
    GetGraph()->SetEffect(band);
}

void GraphShapesStateInsert::OnRButtonUp(const CPoint&)
{
    OnCancelMode();
}

void GraphShapesStateInsert::OnCancelMode()
{
    ReleaseCapture();
    EndMode();
}

GraphShapesStateInsertLine::GraphShapesStateInsertLine()
    : GraphShapesStateInsertLine(110)
{
}

GraphShapesStateInsertLine::GraphShapesStateInsertLine(int cursorKind)
    : GraphShapesStateInsert(cursorKind)
    , m_effect(std::make_shared<GraphShapesEffectInsertLine>())
{
}

GraphShapesStateInsertLine::~GraphShapesStateInsertLine() = default;

void GraphShapesStateInsertLine::OnDragBegin()
{
    SetCapture();
    BeginBand(m_effect, m_effect->start, m_effect->end);
}

void GraphShapesStateInsertLine::OnDrag(const CPoint& point)
{
    // Only the end moves; the start stays at the press point.
    m_effect->end = point;
}

void GraphShapesStateInsertLine::OnDrop()
{
    const POINT s = m_effect->start;
    const POINT e = m_effect->end;
    if (FarEnough(s, e)) {
        const std::shared_ptr<ShapeLine> line = CreateShape();
        // The end point is stored relative to the origin: a drag from (100,50) to (160,20) gives
        // origin (100,50) and end (60,-30).
        line->SetOrigin(s);
        line->SetEndPoint(e.x - s.x, e.y - s.y);
        Insert(line);
    }
    // Unlike the text-box and balloon drops, this drop also releases capture and repaints the
    // window.
    EndMode();
    ReleaseCapture();
    InvalidateWindow();
}

std::shared_ptr<ShapeLine> GraphShapesStateInsertLine::CreateShape()
{
    return FromFactory(*GetGraph(), [](GraphFactory& f) { return f.CreateShapeLine(); });
}

GraphShapesStateInsertArrow::GraphShapesStateInsertArrow()
    : GraphShapesStateInsertLine(111)
{
}

GraphShapesStateInsertArrow::~GraphShapesStateInsertArrow() = default;

std::shared_ptr<ShapeLine> GraphShapesStateInsertArrow::CreateShape()
{
    return FromFactory(*GetGraph(), [](GraphFactory& f) { return f.CreateShapeArrow(); });
}

GraphShapesStateInsertTextBox::GraphShapesStateInsertTextBox()
    : GraphShapesStateInsertTextBox(113)
{
}

GraphShapesStateInsertTextBox::GraphShapesStateInsertTextBox(int cursorKind)
    : GraphShapesStateInsert(cursorKind)
    , m_effect(std::make_shared<GraphShapesEffectInsertTextBox>())
{
}

GraphShapesStateInsertTextBox::~GraphShapesStateInsertTextBox() = default;

void GraphShapesStateInsertTextBox::OnDragBegin()
{
    BeginBand(m_effect, m_effect->corner1, m_effect->corner2);
}

void GraphShapesStateInsertTextBox::OnDrag(const CPoint& point)
{
    m_effect->corner2 = point;
}

void GraphShapesStateInsertTextBox::OnDrop()
{
    const POINT s = m_effect->corner1;
    const POINT e = m_effect->corner2;
    if (FarEnough(s, e)) {
        const std::shared_ptr<ShapeTextBox> box = CreateShape();
        // The origin is the top-left corner and the area is the absolute size: corners (80,60) and
        // (20,10) give origin (20,10) and area 0,0,60,50.
        box->SetOrigin(std::min(s.x, e.x), std::min(s.y, e.y));
        box->SetArea(0, 0, std::abs(e.x - s.x), std::abs(e.y - s.y));
        Insert(box);
        // The in-place editor opens only for a box whose text is enabled, and only when a window
        // is present.
        if (box->GetEnableText() == 1)
            if (IWndGraph* window = GetWindow())
                window->SetEvent(CreateEventEditTextTextBox(window, box), true);
    }
    EndMode();
}

std::shared_ptr<ShapeTextBox> GraphShapesStateInsertTextBox::CreateShape()
{
    return FromFactory(*GetGraph(), [](GraphFactory& f) { return f.CreateShapeTextBox(); });
}

GraphShapesStateInsertRect::GraphShapesStateInsertRect()
    : GraphShapesStateInsertTextBox(112)
{
}

GraphShapesStateInsertRect::~GraphShapesStateInsertRect() = default;

std::shared_ptr<ShapeTextBox> GraphShapesStateInsertRect::CreateShape()
{
    return FromFactory(*GetGraph(), [](GraphFactory& f) { return f.CreateShapeRect(); });
}

GraphShapesStateInsertBallon::GraphShapesStateInsertBallon()
    : GraphShapesStateInsert(114)
    , m_effect(std::make_shared<GraphShapesEffectInsertLine>())
{
}

GraphShapesStateInsertBallon::~GraphShapesStateInsertBallon() = default;

BYTE GraphShapesStateInsertBallon::TailDirection(const POINT& from, const POINT& to)
{
    // Screen y grows downward, so from.y - to.y turns it upward, and the angle runs from -180 to
    // 180 degrees. A drag from (0,0) to (10,-10), up and right on screen, gives 45 degrees and
    // 0x14.
    const double a =
        std::atan2(double(from.y) - to.y, double(to.x) - from.x) * 180.0 / std::numbers::pi;
    // The sector around 180 degrees wraps, so both ends of the range map to the same left side.
    if (a < -157.5)
        return 0x42;
    if (a < -112.5)
        return 0x41;
    if (a < -67.5)
        return 0x21;
    if (a < -22.5)
        return 0x11;
    if (a < 22.5)
        return 0x12;
    if (a < 67.5)
        return 0x14;
    if (a < 112.5)
        return 0x24;
    if (a < 157.5)
        return 0x44;
    return 0x42;
}

void GraphShapesStateInsertBallon::OnDragBegin()
{
    BeginBand(m_effect, m_effect->start, m_effect->end);
}

void GraphShapesStateInsertBallon::OnDrag(const CPoint& point)
{
    m_effect->end = point;
}

void GraphShapesStateInsertBallon::OnDrop()
{
    const POINT s = m_effect->start;
    const POINT e = m_effect->end;
    if (FarEnough(s, e)) {
        const std::shared_ptr<ShapeBallon> ballon = CreateShape();
        ballon->SetOrigin(s);
        // The leader line's end is relative to the origin at the press point, and the tail side is
        // taken from the same drag.
        ballon->GetLine()->SetEndPoint(e.x - s.x, e.y - s.y);
        ballon->SetLinePosition(TailDirection(s, e));
        // Layout runs only when the balloon reports a pending layout or plot redraw, so it has its
        // size before it is inserted.
        if ((ballon->GetFlags() & (Glyph::FlagLayout | Glyph::FlagRedrawPlot)) != 0)
            ballon->Layout(0);
        Insert(ballon);
        // The balloon's editor opens whenever a window is present, without the text-enabled check
        // that the text box makes.
        if (IWndGraph* window = GetWindow())
            window->SetEvent(CreateEventEditTextBallon(window, ballon), true);
    }
    EndMode();
}

std::shared_ptr<ShapeBallon> GraphShapesStateInsertBallon::CreateShape()
{
    return FromFactory(*GetGraph(), [](GraphFactory& f) { return f.CreateShapeBallon(); });
}

} // namespace vngGraph
