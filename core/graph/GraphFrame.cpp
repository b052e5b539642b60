/*
 * Paints a plot area's back and its frame line with two rectangle drawers, one holding only back
 * values and one only frame values, both observed by this frame so that their changes become
 * invalidations. SetDrawer splits one combined drawer's values between the two, and GetDrawer
 * merges them back, which is how mementos store and restore the look. Draw picks what to paint by
 * the paint pass, so the graph can paint the back under its data and the frame over it.
 */
#include "core/graph/GraphFrame.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/edit/GraphFrameMemento.h"

#include <algorithm>

namespace vngGraph {

namespace {

// The back drawer paints the back alone: the frame line, whatever its look, is the frame drawer's.
// Its frame is set before the owner is attached, so that making it notifies nobody.
std::shared_ptr<GdiDrawRect> MakeBackDrawer(Observer* owner)
{
    auto back = std::make_shared<GdiDrawRect>(nullptr);
    back->SetFrameColor(CLR_NONE);
    back->Attach(owner);
    return back;
}

} // namespace

// Members initialise in declaration order (m_pass, m_back, m_frame), and both drawers end up with
// this frame as their observer, the back drawer only after its own setup.
GraphFrame::GraphFrame(Observer* parent)
    : GlyphInt(parent)
    , m_back(MakeBackDrawer(this))
    , m_frame(std::make_shared<GdiDrawRect>(this))
{
}

GraphFrame::~GraphFrame()
{
    // Each drawer drops its link to this frame so that neither reports to it after it is gone.
    m_back->Detach(this);
    m_frame->Detach(this);
}

void GraphFrame::Update(Sender* sender, std::uint32_t flags)
{
    // The back is painted in the plot layer, so a change there also marks the plot for redraw;
    // reports from the frame drawer pass on unchanged.
    if (sender == m_back.get())
        flags |= FlagRedrawPlot;
    Invalidate(flags);
}

void GraphFrame::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphFrameMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    if (m->drawer) {
        // This scratch drawer has no observer, so restoring into it notifies nobody; SetDrawer
        // then copies each value into the live drawers, whose setters report to this frame.
        GdiDrawRect drawer(nullptr);
        drawer.RestoreMemento(*m->drawer);
        SetDrawer(drawer);
    }
}

std::shared_ptr<Memento> GraphFrame::CreateMemento() const
{
    auto m = std::make_shared<GraphFrameMemento>();
    m->glyph = GlyphInt::CreateMemento();
    m->drawer = GetDrawer()->CreateMemento();
    return m;
}

void GraphFrame::SetDrawer(const GdiDrawRect& source)
{
    m_back->SetBackColor1(source.GetBackColor1());
    m_back->SetBackColor2(source.GetBackColor2());
    m_back->SetBackGradation(source.GetBackGradation());
    m_back->SetBackAngle(source.GetBackAngle());
    // A negative shadow depth is stored as 0, e.g. -3 becomes 0.
    m_back->SetShadowDepth(std::max(source.GetShadowDepth(), 0));
    m_frame->SetFrameColor(source.GetFrameColor());
    // A width below 1 is stored as 0, e.g. -2 or 0 both give 0.
    m_frame->SetFrameWidth(source.GetFrameWidth() < 1 ? 0 : source.GetFrameWidth());
    m_frame->SetFrameRound(source.GetRoundWidth(), source.GetRoundHeight());
}

std::unique_ptr<GdiDrawRect> GraphFrame::GetDrawer() const
{
    // The result has no observer, so callers may change it freely; it only reaches this frame
    // again through SetDrawer.
    auto drawer = std::make_unique<GdiDrawRect>(nullptr);
    drawer->SetBackColor1(m_back->GetBackColor1());
    drawer->SetBackColor2(m_back->GetBackColor2());
    drawer->SetBackGradation(m_back->GetBackGradation());
    drawer->SetBackAngle(m_back->GetBackAngle());
    drawer->SetShadowDepth(std::max(m_back->GetShadowDepth(), 0));
    drawer->SetFrameColor(m_frame->GetFrameColor());
    drawer->SetFrameWidth(std::max(m_frame->GetFrameWidth(), 0));
    drawer->SetFrameRound(m_frame->GetRoundWidth(), m_frame->GetRoundHeight());
    return drawer;
}

const std::shared_ptr<GdiDrawRect>& GraphFrame::ApplyDrawer()
{
    for (GdiDrawRect* drawer : {m_back.get(), m_frame.get()}) {
        drawer->UpdatePen();
        drawer->UpdateBrush();
    }
    return m_frame;
}

void GraphFrame::Layout(int) {}

void GraphFrame::Draw(CDC* dc)
{
    const RECT area = GetArea();
    // PassBack paints the back and then the frame line over it; PassBoth runs that and then the
    // PassFrame step, so the frame drawer paints twice; any other value paints nothing.
    if (m_pass == PassBoth || m_pass == PassBack) {
        m_back->Draw(dc, area);
        m_frame->Draw(dc, area);
    }
    if (m_pass == PassBoth || m_pass == PassFrame)
        m_frame->Draw(dc, area);
}

} // namespace vngGraph
