/*
 * Arranges the legend's entries in a grid and sizes a framed box around them. CalcGrid turns the
 * entry count and the MaxCh, Row and Column settings into the number of entries shown and the rows
 * and columns. Layout sizes each cell to the largest entry, places the entries by their origins,
 * hides the rest and sets the area. The legend observes its font drawer, its frame drawer and its
 * entries, and it hands its one font drawer to every entry. The count setters invalidate the
 * layout, while the position setter only invalidates the plot.
 */
#include "core/graph/GraphLegend.h"

#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/PixelMath.h"
#include "core/graph/edit/GraphLegendMemento.h"

#include <algorithm>
#include <cstdint>

namespace vngGraph {

namespace {

constexpr BYTE FontAlignment = 0x12; // left, middle
constexpr COLORREF FrameColor = 0xDBDBDB;
constexpr COLORREF BackColorTop = 0xFFFFFF;
constexpr COLORREF BackColorBottom = 0xDBDBDB;
constexpr int BackAngle = 270;
constexpr int ShadowDepth = 5;

// A grid extent of `cells` cells of `cell` pixels plus `extra`, kept within the pixel limit so
// that rows and columns asked for by a document cannot overflow the area.
int Extent(std::int64_t cells, int cell, std::int64_t extra)
{
    // Computed in 64 bits; e.g. 3 columns of 60 pixels, left 0, padding 4 on each side and a frame
    // of 1 give 180 + 0 + 8 + 2 = 190, the right edge handed to SetArea.
    const std::int64_t extent = cells * cell + extra;
    return int(std::clamp<std::int64_t>(extent, -PixelMath::kPixelLimit, PixelMath::kPixelLimit));
}

} // namespace

GraphLegend::GraphLegend(Observer* parent)
    : GlyphInt(parent)
    , Padding(this)
    , AutoSizing(this)
    , m_font(std::make_shared<GdiDrawStr>(nullptr))
    , m_frame(std::make_shared<GdiDrawRect>(nullptr))
{
    // Set up before the legend observes them: a new legend reports nothing.
    m_font->SetAlignment(FontAlignment);
    m_frame->SetFrameWidth(1);
    m_frame->SetFrameColor(FrameColor);
    m_frame->SetBackColors(BackColorTop, BackColorBottom);
    m_frame->SetBackAngle(BackAngle);
    m_frame->SetShadowDepth(ShadowDepth);
    m_font->Attach(this);
    m_frame->Attach(this);
}

GraphLegend::~GraphLegend()
{
    // Each entry, then the font and frame drawers, stops reporting to this legend before it is
    // destroyed.
    for (const auto& item : m_items)
        item->Detach(this);
    m_font->Detach(this);
    m_frame->Detach(this);
}

GraphLegend::Grid GraphLegend::CalcGrid(int count, int maxCh, int row, int column)
{
    // Negative settings count as 0; maxCh also caps the number shown, so a maxCh of 0 shows
    // nothing.
    const int r = std::max(row, 0);
    const int c = std::max(column, 0);
    Grid grid;
    grid.shown = std::clamp(count, 0, std::max(maxCh, 0));
    const int n = grid.shown;
    // Neither rows nor columns set: one column holds every shown entry, e.g. 7 entries give 7
    // rows.
    if (r == 0 && c == 0) {
        grid.columns = 1;
        grid.rows = n;
    } else if (r > 0 && c > 0) {
        grid.columns = c;
        grid.rows = r;
        grid.shown = int(std::min<std::int64_t>(n, std::int64_t(r) * c));
    } else if (r == 0) {
        grid.columns = std::min(n, c);
        grid.rows = int((std::int64_t(n) + c - 1) / c);
    } else if (n <= r) {
        grid.columns = 1;
        grid.rows = n;
    } else {
        // Otherwise use enough columns to hold all entries in r rows, then recompute the rows for
        // those columns; e.g. 7 entries with row 2 give 4 columns and 2 rows.
        const int k = int((std::int64_t(n) + r - 1) / r);
        grid.columns = k;
        grid.rows = int((std::int64_t(n) + k - 1) / k);
    }
    return grid;
}

void GraphLegend::SetItems(const std::vector<std::shared_ptr<GraphLegendItemLineGraph>>& items)
{
    // Vector equality compares the shared pointers in order, so the same entries in a new order
    // still count as a change.
    if (items == m_items)
        return;
    for (const auto& old : m_items) {
        // Entries kept in the new list stay observed; only the dropped ones are detached.
        if (std::find(items.begin(), items.end(), old) == items.end())
            old->Detach(this);
    }
    m_items = items;
    for (const auto& item : m_items) {
        // Every entry in the new list, whether old or new, is attached and given the legend's
        // shared font drawer.
        item->Attach(this);
        item->SetFont(m_font);
    }
    Invalidate(FlagLayout);
}

void GraphLegend::SetPosition(int position)
{
    if (position == m_position)
        return;
    m_position = position;
    Invalidate(FlagRedrawPlot);
}

void GraphLegend::SetCount(int& field, int value)
{
    // Shared by the four count setters: an equal value changes nothing and sends no invalidation.
    if (value == field)
        return;
    field = value;
    Invalidate(FlagLayout);
}

void GraphLegend::SetMaxCh(int maxCh)
{
    SetCount(m_maxCh, maxCh);
}

void GraphLegend::SetRow(int row)
{
    SetCount(m_row, row);
}

void GraphLegend::SetColumn(int column)
{
    SetCount(m_column, column);
}

void GraphLegend::SetLabelType(int labelType)
{
    SetCount(m_labelType, labelType);
}

void GraphLegend::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphLegendMemento*>(&memento);
    if (m == nullptr)
        return;
    if (m->glyph)
        GlyphInt::RestoreMemento(*m->glyph);
    if (m->padding)
        Padding::RestoreMemento(*m->padding);
    if (m->autoSizing)
        AutoSizing::RestoreMemento(*m->autoSizing);
    // A position outside 0 to 4 is ignored and the present one kept.
    if (m->position && *m->position >= PositionLeft && *m->position <= PositionFree)
        m_position = *m->position;
    if (m->drawRect)
        m_frame->RestoreMemento(*m->drawRect);
    if (m->drawStr)
        m_font->RestoreFromMemento(*m->drawStr);
    // The counts go through their setters, so each differing one invalidates the layout; the
    // closing Invalidate also covers the parts restored directly.
    if (m->maxCh)
        SetMaxCh(*m->maxCh);
    if (m->row)
        SetRow(*m->row);
    if (m->column)
        SetColumn(*m->column);
    if (m->labelType)
        SetLabelType(*m->labelType);
    Invalidate(FlagLayout);
}

std::shared_ptr<Memento> GraphLegend::CreateMemento() const
{
    auto m = std::make_shared<GraphLegendMemento>();
    m->glyph = GlyphInt::CreateMemento();
    m->padding = Padding::CreateMemento();
    m->autoSizing = AutoSizing::CreateMemento();
    m->position = m_position;
    m->drawRect = m_frame->CreateMemento();
    m->drawStr = m_font->CreateMemento();
    m->maxCh = m_maxCh;
    m->row = m_row;
    m->column = m_column;
    m->labelType = m_labelType;
    return m;
}

void GraphLegend::Layout(int mode)
{
    int cellWidth = 0;
    int cellHeight = 0;
    for (const auto& item : m_items) {
        // Every entry is laid out first because the cell size is the largest width and the largest
        // height over all entries, not only the shown ones.
        item->LayoutIfStale(mode);
        cellWidth = std::max(cellWidth, item->GetWidth());
        cellHeight = std::max(cellHeight, item->GetHeight());
    }

    const Grid grid = CalcGrid(int(m_items.size()), m_maxCh, m_row, m_column);
    // f is the frame width in device pixels; entries start inside both the padding and the frame.
    const int f = DeviceExtent(m_frame->GetFrameWidth());
    const RECT padding = DeviceSides(GetPadding());

    int x = padding.left;
    int y = padding.top;
    int column = 1;
    // Entries fill a row left to right and wrap after grid.columns; e.g. with 2 columns, 60 × 20
    // cells, no padding and f of 1, they land at (1, 1), (61, 1) and (1, 21).
    for (int i = 0; i < grid.shown; ++i) {
        GraphLegendItemLineGraph& item = *m_items[std::size_t(i)];
        item.SetOrigin(x + f, y + f);
        item.SetFlags(item.GetFlags() | FlagVisible);
        if (column < grid.columns) {
            x += cellWidth;
            ++column;
        } else {
            x = padding.left;
            y += cellHeight;
            column = 1;
        }
    }
    // Entries past the shown count keep their old origins but lose FlagVisible.
    for (std::size_t i = std::size_t(grid.shown); i < m_items.size(); ++i)
        m_items[i]->SetFlags(m_items[i]->GetFlags() & ~FlagVisible);

    const int left = GetLeft();
    const int top = GetTop();
    SetArea(left, top,
            Extent(grid.columns, cellWidth,
                   std::int64_t(left) + padding.left + padding.right + 2 * std::int64_t(f)),
            Extent(grid.rows, cellHeight,
                   std::int64_t(top) + padding.top + padding.bottom + 2 * std::int64_t(f)));
}

void GraphLegend::Draw(CDC* dc)
{
    // An empty legend paints neither its frame nor its back.
    if (m_items.empty())
        return;
    m_frame->Draw(dc, GetArea());
    for (const auto& item : m_items)
        item->Paint(dc);
}

} // namespace vngGraph
