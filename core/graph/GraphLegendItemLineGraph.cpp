/*
 * Draws one legend entry as a short line sample in the entry's pen, with the symbol on it and a
 * text label to its right. The entry observes its label and its symbol, and SetFont replaces the
 * label's text drawer with the legend's shared one. Failed GDI+ calls are recorded in a kept
 * status rather than stopping the work, except a refused dash style, which also throws.
 */
#include "core/graph/GraphLegendItemLineGraph.h"

#include "core/graph/GdiDrawStr.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlyphText.h"
#include "platform/draw/CDC.h"

#include <stdexcept>

namespace vngGraph {

namespace {

constexpr ARGB InitialPenColor = 0xFF0000FF; // opaque blue
constexpr float InitialPenWidth = 2.0f;
constexpr int LabelPadding = 4;
constexpr BYTE LabelAlignment = 0x12; // left, middle

// The line sample runs from x 10 to 40 with the symbol on its middle; the label starts at 50.
constexpr int SampleLeft = 10;
constexpr int SampleRight = 40;
constexpr int SymbolX = 25;
constexpr int LabelX = 50;

} // namespace

GraphLegendItemLineGraph::GraphLegendItemLineGraph()
    : GlyphInt(nullptr)
    , m_pen(InitialPenColor, InitialPenWidth)
    , m_label(std::make_shared<GlyphText>(nullptr))
    , m_symbol(std::make_shared<GdiDrawSymbol>())
{
    // The symbol takes its colour from the pen's ARGB and the label text takes its colour from the
    // symbol, so all three start alike.
    m_symbol->SetColor(ColorRefFromArgb(m_pen.GetColor()));
    m_symbol->SetSymbolKind(GdiDrawSymbol::SymbolCircle);
    m_label->SetPadding(LabelPadding, LabelPadding, LabelPadding, LabelPadding);
    m_label->GetDrawer()->SetAlignment(LabelAlignment);
    m_label->GetDrawer()->SetTextColor(m_symbol->GetColor());
    // Attached after the setup above, so those initial values notify nobody.
    m_label->Attach(this);
    m_symbol->Attach(this);
}

GraphLegendItemLineGraph::~GraphLegendItemLineGraph()
{
    m_label->Detach(this);
    m_symbol->Detach(this);
}

void GraphLegendItemLineGraph::Keep(GdiPlus::Status status)
{
    // Only failures are stored, so an earlier failure stays visible through GetStatus even when
    // later calls succeed.
    if (status != GdiPlus::Ok)
        m_status = status;
}

void GraphLegendItemLineGraph::SetFont(const std::shared_ptr<GdiDrawStr>& font)
{
    m_label->SetDrawer(font);
}

void GraphLegendItemLineGraph::SetDashStyle(int style)
{
    // Values outside dash to custom fall back to solid before the comparison, so e.g. 9 on a solid
    // pen changes nothing.
    if (style < GdiPlus::DashStyleDash || style > GdiPlus::DashStyleCustom)
        style = GdiPlus::DashStyleSolid;
    if (style == m_pen.GetDashStyle())
        return;
    const GdiPlus::Status status = m_pen.SetDashStyle(style);
    Keep(status);
    // The failure is recorded before the throw, and no redraw is requested.
    if (status != GdiPlus::Ok)
        throw std::runtime_error("Gdiplusを使った処理が失敗しました。");
    Invalidate(FlagRedraw);
}

void GraphLegendItemLineGraph::SetPenColor(COLORREF color)
{
    // Only the status is kept; the colour change itself sends no invalidation.
    Keep(m_pen.SetColor(ArgbFromColorRef(color)));
}

void GraphLegendItemLineGraph::Layout(int mode)
{
    // The label is laid out first because the entry's width and height come from its size.
    m_label->LayoutIfStale(mode);
    SetArea(0, 0, LabelX + m_label->GetWidth(), m_label->GetHeight());
    // An origin at half the height puts the label on the entry's middle line.
    m_label->SetOrigin(LabelX, GetHeight() / 2);
}

void GraphLegendItemLineGraph::Draw(CDC* dc)
{
    const int y = GetTop() + GetHeight() / 2;
    {
        // The block destroys the Graphics object before the symbol and the label draw on the same
        // device context.
        GdiPlus::Graphics graphics(*dc);
        Keep(graphics.DrawLine(m_pen, SampleLeft, y, SampleRight, y));
    }
    m_symbol->Draw(dc, SymbolX, y);
    m_label->Paint(dc);
}

} // namespace vngGraph
