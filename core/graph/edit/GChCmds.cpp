/*
 * Undoable commands on one channel glyph. The fit command records the display range of the
 * channel's X and Y axes in Prepare, widens both to their scroll-bar range in Execute and writes
 * the recorded values back in Undo. The other commands are SetterCmd instances whose static Read
 * and Write reach the channel's Y axis or its line-graph drawer; SetterCmd is given them through
 * its first template argument. Each constructor passes the channel through RequireTarget with the
 * class name and a line number, which refuses an empty channel.
 */
#include "core/graph/edit/GChCmds.h"

#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/GChStuff.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"

namespace vngGraph {
namespace {

// The whole range of the axis is shown.
bool ShowsWholeRange(const Axis& axis)
{
    // An axis counts as whole only when the scroll bar's display limits equal its range limits
    // exactly; a range of 0..10 shown as 2..8 is not whole.
    const ScrollBar& bar = *axis.GetScrollBar();
    return bar.GetDisplayMin() == bar.GetRangeMin() && bar.GetDisplayMax() == bar.GetRangeMax();
}

} // namespace

GChCmdFit::GChCmdFit(const std::shared_ptr<GCh>& channel)
    : Cmd(QStringLiteral("GChCmdFit")), m_channel(RequireTarget(channel, "GChCmdFit", 24))
{
}

GChCmdFit::~GChCmdFit() = default;

void GChCmdFit::Prepare()
{
    const std::shared_ptr<Axis> x = m_channel->GetAxisX();
    const std::shared_ptr<Axis> y = m_channel->GetAxisY();
    // The display limits before the fit are kept for Undo; for example, X shown as 2..8 of 0..10
    // is stored as 2 and 8 and comes back on Undo.
    m_oldXMin = x->GetScrollBar()->GetDisplayMin();
    m_oldXMax = x->GetScrollBar()->GetDisplayMax();
    m_oldYMin = y->GetScrollBar()->GetDisplayMin();
    m_oldYMax = y->GetScrollBar()->GetDisplayMax();
    // With both axes already whole the fit would change nothing, so the command marks itself not
    // effective.
    if (ShowsWholeRange(*x) && ShowsWholeRange(*y))
        SetEffective(false);
}

void GChCmdFit::Execute()
{
    // The list holds X then Y, so GraphStuff::ShowWholeRange gets the two axes in that order.
    const GraphAxes::AxisList axes{m_channel->GetAxisX(), m_channel->GetAxisY()};
    GraphStuff::ShowWholeRange(axes.begin(), axes.end());
}

void GChCmdFit::Undo()
{
    m_channel->GetAxisX()->SetDisplayRange(m_oldXMin, m_oldXMax);
    m_channel->GetAxisY()->SetDisplayRange(m_oldYMin, m_oldYMax);
}

GChCmdSetAxisY::GChCmdSetAxisY(const std::shared_ptr<GCh>& channel,
                               const std::shared_ptr<Axis>& axis)
    : SetterCmd(QStringLiteral("GChCmdSetAxisY"), RequireTarget(channel, "GChCmdSetAxisY", 19),
                axis)
{
}
std::shared_ptr<Axis> GChCmdSetAxisY::Read(const GCh& channel)
{
    return channel.GetAxisY();
}
// An empty axis pointer is written as it is; GCh::SetAxisY then unties the channel from any Y
// axis.
void GChCmdSetAxisY::Write(GCh& channel, const std::shared_ptr<Axis>& axis)
{
    channel.SetAxisY(axis);
}

GChCmdSetColor::GChCmdSetColor(const std::shared_ptr<GCh>& channel, COLORREF color)
    : SetterCmd(QStringLiteral("GChCmdSetColor"), RequireTarget(channel, "GChCmdSetColor", 21),
                color)
{
}
COLORREF GChCmdSetColor::Read(const GCh& channel)
{
    return GChStuff::GetLineColor(&channel);
}
void GChCmdSetColor::Write(GCh& channel, const COLORREF& color)
{
    channel.GetLineGraph()->SetColor(color);
}

GChCmdSetWidth::GChCmdSetWidth(const std::shared_ptr<GCh>& channel, int width)
    : SetterCmd(QStringLiteral("GChCmdSetWidth"), RequireTarget(channel, "GChCmdSetWidth", 21),
                width)
{
}
int GChCmdSetWidth::Read(const GCh& channel)
{
    return GChStuff::GetLineWidth(&channel);
}
void GChCmdSetWidth::Write(GCh& channel, const int& width)
{
    channel.GetLineGraph()->SetWidth(width);
}

GChCmdSetStyle::GChCmdSetStyle(const std::shared_ptr<GCh>& channel, int style)
    : SetterCmd(QStringLiteral("GChCmdSetStyle"), RequireTarget(channel, "GChCmdSetStyle", 21),
                style)
{
}
int GChCmdSetStyle::Read(const GCh& channel)
{
    return GChStuff::GetLineStyle(&channel);
}
void GChCmdSetStyle::Write(GCh& channel, const int& style)
{
    channel.GetLineGraph()->SetStyle(style);
}

GChCmdSetSymbol::GChCmdSetSymbol(const std::shared_ptr<GCh>& channel, int symbol)
    : SetterCmd(QStringLiteral("GChCmdSetSymbol"), RequireTarget(channel, "GChCmdSetSymbol", 21),
                symbol)
{
}
int GChCmdSetSymbol::Read(const GCh& channel)
{
    return GChStuff::GetSymbol(&channel);
}
void GChCmdSetSymbol::Write(GCh& channel, const int& symbol)
{
    channel.GetLineGraph()->SetSymbol(symbol);
}

GChCmdSetSymbolDist::GChCmdSetSymbolDist(const std::shared_ptr<GCh>& channel, int distance)
    : SetterCmd(QStringLiteral("GChCmdSetSymbolDist"),
                RequireTarget(channel, "GChCmdSetSymbolDist", 21), distance)
{
}
int GChCmdSetSymbolDist::Read(const GCh& channel)
{
    return GChStuff::GetSymbolDist(&channel);
}
void GChCmdSetSymbolDist::Write(GCh& channel, const int& distance)
{
    channel.GetLineGraph()->SetSymbolDist(distance);
}

} // namespace vngGraph
