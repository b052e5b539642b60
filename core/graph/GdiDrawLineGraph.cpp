/*
 * Draws a channel's plot runs as polylines with a GDI pen and a symbol at each point, keeping a
 * LOGPEN from which the pen is rebuilt. The pen setters go through ChangedPen, which rebuilds the
 * pen and notifies with Glyph::FlagRedraw; symbol changes go to the embedded symbol drawer first.
 * Mementos carry only the width, colour and symbol.
 */
#include "core/graph/GdiDrawLineGraph.h"

#include "core/graph/Glyph.h"
#include "core/graph/edit/GdiDrawLineGraphMemento.h"
#include "core/graph/edit/GdiDrawSymbolMemento.h"
#include "platform/draw/CDC.h"

#include <stdexcept>

namespace vngGraph {

namespace {

// "Not implemented" in the system's ANSI code page (CP932).
constexpr const char* NotImplemented = "\x96\xa2\x8e\xc0\x91\x95";

} // namespace

GdiDrawLineGraph::GdiDrawLineGraph(Observer* first)
    : GdiDrawObject(first)
    , m_pen(PS_SOLID, 1, 0)
    , m_logPen(m_pen.GetLogPen())
{
}

GdiDrawLineGraph::~GdiDrawLineGraph() = default;

void GdiDrawLineGraph::ChangedPen()
{
    m_pen.CreatePenIndirect(m_logPen);
    Notify(Glyph::FlagRedraw);
}

void GdiDrawLineGraph::SetColor(COLORREF color)
{
    // There is no equality check, so SetColor, SetWidth and SetStyle rebuild and notify even for
    // the present value.
    m_logPen.lopnColor = color;
    ChangedPen();
}

COLORREF GdiDrawLineGraph::GetColor() const
{
    return m_logPen.lopnColor;
}

void GdiDrawLineGraph::SetWidth(int width)
{
    m_logPen.lopnWidth.x = width;
    ChangedPen();
}

int GdiDrawLineGraph::GetWidth() const
{
    return m_logPen.lopnWidth.x;
}

void GdiDrawLineGraph::SetStyle(int style)
{
    m_logPen.lopnStyle = UINT(style);
    ChangedPen();
}

int GdiDrawLineGraph::GetStyle() const
{
    return int(m_logPen.lopnStyle);
}

bool GdiDrawLineGraph::ChangeSymbolKind(int symbol)
{
    if (symbol == m_symbol.GetSymbol())
        return false;
    m_symbol.SetSymbolKind(symbol);
    // The symbol's own observers are told here; SetSymbol then tells this drawer's observers.
    m_symbol.Notify(Glyph::FlagRedraw);
    return true;
}

void GdiDrawLineGraph::SetSymbol(int symbol)
{
    if (ChangeSymbolKind(symbol))
        Notify(Glyph::FlagRedraw);
}

int GdiDrawLineGraph::GetSymbol() const
{
    return m_symbol.GetSymbol();
}

void GdiDrawLineGraph::SetSymbolDist(int)
{
    throw std::runtime_error(NotImplemented);
}

int GdiDrawLineGraph::GetSymbolDist() const
{
    throw std::runtime_error(NotImplemented);
}

void GdiDrawLineGraph::SetLogPen(const LOGPEN& pen)
{
    // Width y is not compared, so a pen that differs only there is ignored.
    if (pen.lopnColor == m_logPen.lopnColor && pen.lopnWidth.x == m_logPen.lopnWidth.x
        && pen.lopnStyle == m_logPen.lopnStyle)
        return;
    m_logPen = pen;
    ChangedPen();
}

LOGPEN GdiDrawLineGraph::GetLogPen() const
{
    return m_logPen;
}

void GdiDrawLineGraph::RestoreSymbol(const Memento* symbol)
{
    const auto* m = dynamic_cast<const GdiDrawSymbolMemento*>(symbol);
    if (m == nullptr)
        return;
    if (m->color)
        m_symbol.SetColor(*m->color);
    if (m->symbol)
        m_symbol.SetSymbolKind(*m->symbol);
}

void GdiDrawLineGraph::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GdiDrawLineGraphMemento*>(&memento);
    if (m == nullptr)
        return;
    RestoreSymbol(m->symbol.get());
    if (m->width)
        m_logPen.lopnWidth.x = *m->width;
    if (m->color)
        m_logPen.lopnColor = *m->color;
    // Style is not part of the memento and stays as it is, and this drawer's observers are not
    // told of the new pen.
    m_pen.CreatePenIndirect(m_logPen);
}

std::shared_ptr<Memento> GdiDrawLineGraph::CreateMemento() const
{
    auto m = std::make_shared<GdiDrawLineGraphMemento>();
    m->symbol = m_symbol.CreateMemento();
    m->width = int(m_logPen.lopnWidth.x);
    m->color = m_logPen.lopnColor;
    return m;
}

void GdiDrawLineGraph::Draw(CDC* dc, const PlotRuns& runs)
{
    ScopedSelectObject<CPen> pen(*dc, m_pen);
    for (const PlotRun& run : runs) {
        // A one-point run has no segment to draw, so it shows as a single pixel in the pen colour;
        // empty runs draw nothing.
        if (run.size() == 1) {
            dc->SetPixel(run.front().x, run.front().y, m_logPen.lopnColor);
        } else if (run.size() >= 2) {
            dc->MoveTo(run.front().x, run.front().y);
            for (std::size_t i = 1; i < run.size(); ++i)
                dc->LineTo(run[i].x, run[i].y);
        }
    }
    if (m_symbol.GetSymbol() == GdiDrawSymbol::SymbolNone)
        return;
    // Symbols are gathered over all runs and drawn in one pass after the lines, so they sit on
    // top.
    std::vector<POINT> symbols;
    for (const PlotRun& run : runs)
        for (const PlotPoint& p : run)
            symbols.push_back({p.x, p.y});
    m_symbol.DrawEach(dc, symbols);
}

} // namespace vngGraph
