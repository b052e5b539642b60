/*
 * Draws the rubber-band feedback of the insert states: a line between two points, or a
 * highlighted, framed rectangle between two corners. Each uses a GDI drawer built once in its
 * constructor, with the shared rubber colour.
 */
#include "core/graph/edit/GraphShapesEffectInsert.h"

#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/StripStyle.h"

#include <algorithm>

namespace vngGraph {

namespace {

// One colour for both effects, so the line band and the rectangle band look alike.
constexpr COLORREF kRubberColor = 0xF0E0D0;

} // namespace

GraphShapesEffectInsertLine::GraphShapesEffectInsertLine()
    : m_drawer(std::make_shared<GdiDrawLine>(nullptr))
{
    m_drawer->SetColor(kRubberColor);
    m_drawer->SetWidth(2);
}

GraphShapesEffectInsertLine::~GraphShapesEffectInsertLine() = default;

void GraphShapesEffectInsertLine::Draw(CDC* dc)
{
    m_drawer->Draw(dc, start.x, start.y, end.x, end.y);
}

GraphShapesEffectInsertTextBox::GraphShapesEffectInsertTextBox()
    : m_drawer(std::make_shared<GdiDrawRect>(nullptr))
{
    m_drawer->SetFrameColor(kRubberColor);
}

GraphShapesEffectInsertTextBox::~GraphShapesEffectInsertTextBox() = default;

void GraphShapesEffectInsertTextBox::Draw(CDC* dc)
{
    // The corners are sorted so that a drag up or left still gives left <= right and top <=
    // bottom: corners (50,80) and (20,10) give (20,10,50,80).
    const RECT r{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y),
                 std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
    // The highlight is drawn first, so the frame drawn after it stays visible on top.
    StripStyle::Highlight(*dc, r);
    m_drawer->Draw(dc, r);
}

} // namespace vngGraph
