/*
 * Implements a balloon from a leader line and a text box that it creates with itself as parent and
 * detaches from when it is destroyed. Mementos nest the base's, the line's and the box's mementos.
 * Layout refreshes both children, then places the box so that the point chosen by the line
 * position lies on the line's end. Hit tests check the box before the line.
 */
#include "core/graph/ShapeBallon.h"

#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/ShapeBallonMemento.h"

namespace vngGraph {

ShapeBallon::ShapeBallon(Observer* parent)
    : ShapeBase(parent)
    , m_line(std::make_shared<ShapeLine>(this))
    , m_textBox(std::make_shared<ShapeTextBox>(this))
{
    m_textBox->SetEnableText(1);
    m_textBox->SetAutoFitSize(1);
}

ShapeBallon::~ShapeBallon()
{
    m_line->Detach(this);
    m_textBox->Detach(this);
}

void ShapeBallon::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const ShapeBallonMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->shapeBase)
        ShapeBase::RestoreMemento(*m->shapeBase);
    if (m->line)
        m_line->RestoreMemento(*m->line);
    if (m->textBox)
        m_textBox->RestoreMemento(*m->textBox);
    if (m->alignment)
        m_linePosition = *m->alignment;
}

std::shared_ptr<Memento> ShapeBallon::CreateMemento() const
{
    auto m = std::make_shared<ShapeBallonMemento>();
    m->shapeBase = ShapeBase::CreateMemento();
    m->line = m_line->CreateMemento();
    m->textBox = m_textBox->CreateMemento();
    m->alignment = m_linePosition;
    return m;
}

bool ShapeBallon::HitTest(const POINT& point) const
{
    return HitTestCode(point) != HitNone;
}

int ShapeBallon::HitTestCode(const POINT& point) const
{
    const POINT boxOrigin = m_textBox->GetOrigin();
    // The box tests in its own coordinates, so point (50, 30) with box origin (40, 20) is tested
    // as (10, 10).
    const int edge = m_textBox->HitTestEdge(POINT{point.x - boxOrigin.x, point.y - boxOrigin.y});
    switch (edge) {
    case ShapeTextBox::HitInside:
        return HitBoxInside;
    // Edge codes are scaled by HitBoxLeft, so edge 9 gives 0x900; any other code falls through to
    // the line test.
    case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10:
        return edge * HitBoxLeft;
    default:
        break;
    }
    switch (m_line->HitTestCode(point)) {
    case ShapeLine::HitStart:
        return HitPoint;
    case ShapeLine::HitEnd:
        return HitLineEnd;
    case ShapeLine::HitLine:
        return HitLine;
    default:
        return HitNone;
    }
}

void ShapeBallon::Layout(int mode)
{
    m_line->LayoutIfStale(mode);
    m_textBox->LayoutIfStale(mode);

    const POINT end = m_line->GetEndPoint();
    const int width = m_textBox->GetWidth();
    const int height = m_textBox->GetHeight();
    int dx = 0;
    // The horizontal and vertical bits are tested separately. Example: position 0x22, a box 80 by
    // 30 and line end (100, 50) give box origin (60, 35); 0x11 puts the box's top-left corner on
    // the line's end.
    if (m_linePosition & 0x20)
        dx = -(width / 2);
    else if (m_linePosition & 0x40)
        dx = -width;
    int dy = 0;
    if (m_linePosition & 0x02)
        dy = -(height / 2);
    else if (m_linePosition & 0x04)
        dy = -height;
    m_textBox->SetOrigin(end.x + dx, end.y + dy);
}

void ShapeBallon::Draw(CDC* dc)
{
    m_line->Paint(dc);
    m_textBox->Paint(dc);
}

void ShapeBallon::ChangeAssociationAxes(const std::shared_ptr<Axis>& axisX,
                                        const std::shared_ptr<Axis>& axisY)
{
    // The origin is read in pixels before the axes change, so the balloon keeps its place on
    // screen under the new axes.
    const POINT origin = GetOrigin();
    StoreAssociationAxes(axisX, axisY);
    SetOrigin(origin);
}

void ShapeBallon::SetLinePosition(BYTE position)
{
    if (m_linePosition == position)
        return;
    m_linePosition = position;
    Invalidate(FlagLayout);
}

} // namespace vngGraph
