/*
 * Draws a channel's plot as anti-aliased GDI+ polylines with optional symbols, and keeps colour,
 * width and dash style in a GDI+ pen. Each setter updates the pen, then reports through Changed so
 * that observers rebuild the plot. Mementos capture these values and replay them through the same
 * setters. Draw strokes every run with the pen first. Then, unless the symbol kind is none, it
 * picks points spaced by the symbol distance across all runs and hands them to the symbol drawer,
 * reusing m_vertices as scratch for both phases.
 */
#include "core/graph/GdiDrawLineGraphGDIP.h"

#include "core/graph/Glyph.h"
#include "core/graph/PolylineColumnReducer.h"
#include "core/graph/edit/GdiDrawLineGraphGDIPMemento.h"
#include "platform/draw/CDC.h"

namespace vngGraph {

namespace {

// No symbol was drawn yet: far enough left that the first point always gets one.
constexpr int NoSymbolYet = -10000;

} // namespace

GdiDrawLineGraphGDIP::GdiDrawLineGraphGDIP(Observer* first)
    : GdiDrawLineGraph(first)
    , m_gdipPen(0xFF0000FFu, 1.0f)
{
    // GetLastStatus reports the join result until the next GDI+ call replaces it.
    m_lastStatus = m_gdipPen.SetLineJoin(GdiPlus::LineJoinBevel);
}

GdiDrawLineGraphGDIP::~GdiDrawLineGraphGDIP() = default;

void GdiDrawLineGraphGDIP::Changed()
{
    Notify(Glyph::FlagRedraw | Glyph::FlagRedrawPlot);
}

void GdiDrawLineGraphGDIP::SetColor(COLORREF color)
{
    const ARGB argb = ArgbFromColorRef(color);
    // An unchanged colour skips the pen call, which leaves the previous status in place.
    if (argb != m_gdipPen.GetColor())
        m_lastStatus = m_gdipPen.SetColor(argb);
    m_symbol.SetColor(color);
    // The symbol is recoloured and observers are notified even when the colour was already the
    // same.
    Changed();
}

COLORREF GdiDrawLineGraphGDIP::GetColor() const
{
    return ColorRefFromArgb(m_gdipPen.GetColor());
}

void GdiDrawLineGraphGDIP::SetWidth(int width)
{
    if (width != m_width) {
        m_width = width;
        // The pen takes a float, while GetWidth answers the int kept here.
        m_lastStatus = m_gdipPen.SetWidth(float(width));
    }
    Changed();
}

int GdiDrawLineGraphGDIP::GetWidth() const
{
    return m_width;
}

void GdiDrawLineGraphGDIP::SetStyle(int style)
{
    if (int(m_gdipPen.GetDashStyle()) != style) {
        // Values 1 to 5 pass through; for example, 0, 7 or -2 become solid. GetStyle reads the
        // pen, so a style of 9 comes back as 0.
        const int dash = (style >= GdiPlus::DashStyleDash && style <= GdiPlus::DashStyleCustom)
                             ? style
                             : GdiPlus::DashStyleSolid;
        m_lastStatus = m_gdipPen.SetDashStyle(dash);
    }
    Changed();
}

int GdiDrawLineGraphGDIP::GetStyle() const
{
    return int(m_gdipPen.GetDashStyle());
}

void GdiDrawLineGraphGDIP::SetSymbol(int symbol)
{
    // Observers are notified only when ChangeSymbolKind reports a change.
    if (ChangeSymbolKind(symbol))
        Changed();
}

void GdiDrawLineGraphGDIP::SetSymbolDist(int distance)
{
    if (distance == m_symbolDist)
        return;
    m_symbolDist = distance;
    Changed();
}

int GdiDrawLineGraphGDIP::GetSymbolDist() const
{
    return m_symbolDist;
}

void GdiDrawLineGraphGDIP::SetLogPen(const LOGPEN&)
{
}

LOGPEN GdiDrawLineGraphGDIP::GetLogPen() const
{
    return LOGPEN{0, POINT{0, 0}, 0};
}

void GdiDrawLineGraphGDIP::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GdiDrawLineGraphGDIPMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->color)
        SetColor(*m->color);
    if (m->width)
        SetWidth(*m->width);
    if (m->style)
        SetStyle(*m->style);
    // The symbol is restored after SetColor has recoloured it, so the symbol memento's own colour
    // takes precedence.
    RestoreSymbol(m->symbol.get());
    if (m->symbolDist)
        SetSymbolDist(*m->symbolDist);
}

std::shared_ptr<Memento> GdiDrawLineGraphGDIP::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawLineGraphGDIPMemento>();
    m->color = GetColor();
    m->width = GetWidth();
    m->style = GetStyle();
    m->symbol = m_symbol.CreateMemento();
    m->symbolDist = GetSymbolDist();
    return m;
}

void GdiDrawLineGraphGDIP::Draw(CDC* dc, const PlotRuns& runs)
{
    {
        // The inner block ends the Graphics object's life before the symbols are drawn on the same
        // DC.
        GdiPlus::Graphics graphics(*dc);
        m_lastStatus = graphics.SetSmoothingMode(GdiPlus::SmoothingModeAntiAlias);
        for (const PlotRun& run : runs) {
            if (run.empty())
                continue;
            const PlotPoint& first = run.front();
            if (run.size() == 1) {
                // A single point is drawn as a one-pixel vertical line, so it stays visible.
                m_lastStatus = graphics.DrawLine(m_gdipPen, first.x, first.y, first.x, first.y + 1);
            } else if (run.size() == 2) {
                m_lastStatus = graphics.DrawLine(m_gdipPen, first.x, first.y, run.back().x,
                                                 run.back().y);
            } else {
                // Reduce writes the run's polyline into m_vertices, and the whole vector is drawn.
                PolylineColumnReducer::Reduce(run, m_vertices);
                m_lastStatus =
                    graphics.DrawLines(m_gdipPen, m_vertices.data(), int(m_vertices.size()));
            }
        }
    }

    if (m_symbol.GetSymbol() == GdiDrawSymbol::SymbolNone)
        return;
    m_vertices.clear();
    // With distance 10 and x values 0, 4, 12, 20 and 23, symbols go at 0, 12 and 23. Because last
    // carries across runs, spacing holds between runs too. A distance of 0 or less marks every
    // point.
    int last = NoSymbolYet;
    for (const PlotRun& run : runs) {
        for (const PlotPoint& p : run) {
            if (p.x - last >= m_symbolDist) {
                m_vertices.push_back({p.x, p.y});
                last = p.x;
            }
        }
    }
    m_symbol.DrawEach(dc, m_vertices);
}

} // namespace vngGraph
