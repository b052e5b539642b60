/*
 * Implements the graph root. It owns the axes, channels, shapes, back, frame, legend, title, scale
 * line and three effects, observes them, and turns their stale flags into layout and painting.
 * Draw lays out when FlagLayout or FlagRedrawPlot is set. It repaints the plot layer on
 * FlagRedrawPlot and the main layer, a copy of the plot layer with shapes, axes and labels over
 * it, on FlagRedraw. Compose then adds cursor lines and effects on a third layer and copies that
 * layer to the target DC. Create must run before the optional parts exist, so every use of them
 * checks for null.
 */
#include "core/graph/Graph.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/GCh.h"
#include "core/graph/GlyphList.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/PixelMath.h"
#include "core/graph/ScrollBar.h"
#include "core/graph/ShapeBase.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/Effect.h"
#include "core/graph/edit/GraphMemento.h"
#include "core/graph/edit/GraphShapesStateInsert.h"
#include "core/graph/edit/StateBase.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/ZoomEffect.h"
#include "core/graph/edit/ZoomState.h"
#include "platform/draw/CDC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <vector>

namespace vngGraph {

namespace {

// Plot-box room on the side without a Y axis, and above the plot when no legend sits there.
constexpr int kEmptySideRoom = 40;
constexpr int kTopGap = 8;
// The plot box's least width and height: with the scroll bars' pixels taken off, the plot area
// still gives every axis a length of at least one pixel.
constexpr int kLeastPlotSide = 1;
// The colour of the axis-cursor lines: red.
constexpr COLORREF kCursorLineColor = 0xFF;
// What the plot layer shows where nothing is painted: the window's white.
constexpr COLORREF kWindowColor = 0xFFFFFF;

// The area grown by a margin record: (width, height) of the room a placed glyph takes.
SIZE Extent(const RECT& area, const RECT& margin)
{
    // For example, an area 100 wide with margins of 5 and 3 gives cx 108.
    const RECT grown{area.left - margin.left, area.top - margin.top, area.right + margin.right,
                     area.bottom + margin.bottom};
    return SIZE{RectWidth(grown), RectHeight(grown)};
}

// A shown scroll bar beside the cursor strip narrows the plot by a pixel; one lying over the strip
// (automatic view mode) does not.
bool ScrollBarTakesRoom(const Axis& axis)
{
    const std::shared_ptr<ScrollBar> bar = axis.GetScrollBar();
    // A missing bar takes no room either.
    return bar && bar->IsVisible() && (bar->GetFlags() & ScrollBar::FlagAutoHide) == 0;
}

// Sets flag bits without telling anybody.
void AddFlags(Glyph& glyph, std::uint32_t flags)
{
    // SetFlags bypasses Invalidate, so no observer is told. This lets the graph mark itself or its
    // shapes without starting another round of notifications.
    glyph.SetFlags(glyph.GetFlags() | flags);
}

// The stale-layout step's bookkeeping after a forced layout.
void MarkLaidOut(Glyph& glyph)
{
    // This is the same result LayoutIfStale leaves, for layouts run through Layout directly.
    glyph.SetFlags((glyph.GetFlags() & ~Glyph::FlagLayout) | Glyph::FlagRedraw);
}

} // namespace

// Construction makes only the collections, the three effects and the state table. The back, frame,
// legend, title and scale line wait for Create.
Graph::Graph()
    : GlyphInt(nullptr)
    , Padding(this)
    , m_axes(std::make_shared<GraphAxes>(this))
    , m_channels(std::make_shared<GraphChannels>(this))
    , m_shapes(std::make_shared<GraphShapes>(this))
    , m_effect(std::make_shared<Effect>())
    , m_backEffect(std::make_shared<Effect>())
    , m_topEffect(std::make_shared<Effect>())
    , m_stateTable(std::make_shared<StateTable>())
{
}

Graph::~Graph()
{
    // Children that outlive the graph (held by commands or states) must not report to it.
    for (const std::shared_ptr<Effect>* effect : {&m_effect, &m_backEffect, &m_topEffect})
        (*effect)->Detach(this);
    if (m_back)
        m_back->Detach(this);
    if (m_frame)
        m_frame->Detach(this);
    if (m_legend)
        m_legend->Detach(this);
    if (m_title)
        m_title->Detach(this);
    if (m_scaleLine)
        m_scaleLine->Detach(this);
    // Each shape is detached on its own as well as the collection, because the graph is among the
    // shapes' own observers.
    for (const std::shared_ptr<ShapeBase>& shape : m_shapes->GetShapes())
        shape->Detach(this);
    m_channels->Detach(this);
    m_shapes->Detach(this);
    // The factory is unhooked only while it still names this graph; a factory since handed to
    // another graph is left alone.
    if (m_factory && m_factory->GetGraph() == this)
        m_factory->SetGraph(nullptr);
}

int Graph::Create(IWndGraph* window)
{
    m_window = window;

    m_back = std::make_shared<GraphBack>(this);
    m_frame = std::make_shared<GraphFrame>(this);
    m_legend = std::make_shared<GraphLegend>(this);
    m_title = std::make_shared<GraphTitle>(this);
    // The title starts at (100, 100) until layout places it by its position.
    m_title->SetOrigin(100, 100);
    m_scaleLine = std::make_shared<GraphScaleLine>(this);

    // Null installs a fresh, unattached Effect in each slot and detaches whatever was there.
    SetBackEffect(nullptr);
    SetEffect(nullptr);
    SetTopEffect(nullptr);
    // Mode 0 enters the idle state and, with a window, asks for a repaint.
    SetMode(0);
    return 0;
}

void Graph::SetFactory(const std::shared_ptr<GraphFactory>& factory)
{
    m_factory = factory;
    if (m_factory)
        m_factory->SetGraph(this);
}

POINT Graph::GetCursorPoint() const
{
    // Without a window the cursor counts as (0, 0). The graph origin is subtracted: a cursor at
    // (150, 80) with origin (10, 20) gives (140, 60).
    const POINT point = m_window != nullptr ? m_window->GetCursorPos() : POINT{};
    const POINT origin = GetOrigin();
    return POINT{point.x - origin.x, point.y - origin.y};
}

void Graph::SetMode(std::uint8_t mode)
{
    const POINT point = GetCursorPoint();
    m_mode = mode;
    StateBase* state = GetIdleStateForMode(mode);
    m_currentState = state;
    // The state learns its graph before OnEnter. OnEnter receives the cursor point, which was
    // taken before the mode changed.
    state->SetGraph(this);
    state->OnEnter(point);
    if (m_window != nullptr)
        m_window->Invalidate();
}

StateBase* Graph::GetIdleStateForMode(std::uint8_t mode)
{
    const StateTable& table = *m_stateTable;
    switch (mode) {
    case 2:
    case 3:
    case 4: {
        ZoomState* zoom = table.GetZoomState();
        // Modes 2, 3 and 4 share one zoom state and differ only in the effect's direction value:
        // 0, 1 or 2.
        zoom->GetZoomEffect()->direction = mode - 2;
        return zoom;
    }
    case 5:
        return table.GetInsertRectState();
    case 6:
        return table.GetInsertLineState();
    case 7:
        return table.GetInsertArrowState();
    case 8:
        return table.GetInsertTextBoxState();
    case 9:
        return table.GetInsertBallonState();
    // Modes 0 and 1, and any value above 9, give the idle state.
    default:
        return table.GetIdleState();
    }
}

void Graph::ReplaceEffect(std::shared_ptr<Effect>& slot, const std::shared_ptr<Effect>& effect)
{
    // Passing the held effect again does nothing. Null always replaces the slot with a fresh
    // Effect, even when the slot already holds an empty one.
    if (effect && effect == slot)
        return;
    slot->Detach(this);
    if (effect) {
        slot = effect;
        slot->Attach(this);
    } else {
        // The fresh Effect is not attached, so an empty slot reports nothing to the graph.
        slot = std::make_shared<Effect>();
    }
}

void Graph::SetEffect(const std::shared_ptr<Effect>& effect)
{
    ReplaceEffect(m_effect, effect);
}

void Graph::SetTopEffect(const std::shared_ptr<Effect>& effect)
{
    ReplaceEffect(m_topEffect, effect);
}

void Graph::SetBackEffect(const std::shared_ptr<Effect>& effect)
{
    if (effect && effect == m_backEffect)
        return;
    // A back effect is moved under this graph before it is installed: its old parent stops
    // observing it and the parent pointer is set to this graph.
    if (effect && effect->GetParent() != this) {
        effect->Detach(effect->GetParent());
        effect->SetParent(this);
    }
    ReplaceEffect(m_backEffect, effect);
}

void Graph::Clear()
{
    while (!m_channels->GetList().empty()) {
        // The front element is held in a local shared pointer so that it stays alive while Remove
        // drops it from the list being emptied.
        const std::shared_ptr<GCh> first = m_channels->GetList().front();
        m_channels->Remove(first);
    }
    while (!m_shapes->GetShapes().empty()) {
        const std::shared_ptr<ShapeBase> first = m_shapes->GetShapes().front();
        m_shapes->Remove(first);
    }
    // Only the left and right Y lists are emptied; X axes stay. The lists are copied because
    // RemoveAxis changes them while they are walked.
    const GraphAxes::AxisList leftY = m_axes->GetLeftYAxes();
    const GraphAxes::AxisList rightY = m_axes->GetRightYAxes();
    for (const GraphAxes::AxisList* list : {&leftY, &rightY})
        for (const std::shared_ptr<Axis>& axis : *list)
            m_axes->RemoveAxis(axis);

    // A graph that was never given a factory gets the library's axis.
    GraphFactory fallback;
    GraphFactory& factory = m_factory ? *m_factory : fallback;
    // However the graph was set up, Clear leaves it with one new axis from the factory.
    m_axes->AddAxis(20, factory.CreateAxisY1());
}

void Graph::Update(Sender* sender, std::uint32_t flags)
{
    // A change from the back is promoted to FlagRedrawPlot, because the back is painted into the
    // plot layer. When the bit is already set, the sender is not compared.
    if ((GetFlags() & FlagRedrawPlot) == 0 && m_back
        && sender == static_cast<Subject*>(m_back.get()))
        flags |= FlagRedrawPlot;
    Invalidate(flags);
}

void Graph::SetOrigin(const POINT& origin)
{
    GlyphInt::SetOrigin(origin);
    // A geometry change also makes the plot layer stale. The bit is added silently after
    // GlyphInt's own notification, and it is added even when the value was unchanged. The other
    // setters below do the same.
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetOrigin(int x, int y)
{
    GlyphInt::SetOrigin(x, y);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetOriginX(int x)
{
    GlyphInt::SetOriginX(x);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetOriginY(int y)
{
    GlyphInt::SetOriginY(y);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetArea(int left, int top, int right, int bottom)
{
    GlyphInt::SetArea(left, top, right, bottom);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetArea(const RECT& area)
{
    GlyphInt::SetArea(area);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetLeft(int left)
{
    GlyphInt::SetLeft(left);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetRight(int right)
{
    GlyphInt::SetRight(right);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetTop(int top)
{
    GlyphInt::SetTop(top);
    AddFlags(*this, FlagRedrawPlot);
}

void Graph::SetBottom(int bottom)
{
    GlyphInt::SetBottom(bottom);
    AddFlags(*this, FlagRedrawPlot);
}

std::shared_ptr<Memento> Graph::CreateMemento() const
{
    auto memento = std::make_shared<GraphMemento>();
    memento->glyph = GlyphInt::CreateMemento();
    memento->padding = Padding::CreateMemento();
    // Parts that Create makes are left out of the memento while absent, and a restore skips parts
    // that are absent.
    if (m_back)
        memento->back = m_back->CreateMemento();
    if (m_frame)
        memento->frame = m_frame->CreateMemento();
    memento->axes = m_axes->CreateMemento();
    if (m_legend)
        memento->legend = m_legend->CreateMemento();
    if (m_title)
        memento->title = m_title->CreateMemento();
    memento->channels = m_channels->CreateMemento();
    memento->shapes = m_shapes->CreateMemento();
    if (m_scaleLine)
        memento->scaleLine = m_scaleLine->CreateMemento();
    return memento;
}

void Graph::RestoreMemento(const Memento& memento)
{
    const auto* m = dynamic_cast<const GraphMemento*>(&memento);
    if (m == nullptr)
        return;

    // The state of everything restored in place, to put back when a later part fails. Taken while
    // the old axes are in place, so that the axis ids in it name the old axes.
    struct Snapshot {
        std::shared_ptr<Memento> glyph, padding, back, frame, legend, title, channels, scaleLine;
    } before;
    // Each before.* part holds a memento exactly when that part existed here, which matches the
    // null checks in the catch block.
    before.glyph = GlyphInt::CreateMemento();
    before.padding = Padding::CreateMemento();
    if (m_back)
        before.back = m_back->CreateMemento();
    if (m_frame)
        before.frame = m_frame->CreateMemento();
    if (m_legend)
        before.legend = m_legend->CreateMemento();
    if (m_title)
        before.title = m_title->CreateMemento();
    before.channels = m_channels->CreateMemento();
    if (m_scaleLine)
        before.scaleLine = m_scaleLine->CreateMemento();

    // The restored axes, built apart; swapped in before the parts that look axes up by id.
    GraphAxes restoredAxes(this);
    // Because the axes are restored into a separate GraphAxes, a failure there throws before
    // anything of this graph has changed.
    if (m->axes)
        restoredAxes.RestoreMemento(*m->axes);

    bool swapped = false;
    try {
        if (m->glyph)
            GlyphInt::RestoreMemento(*m->glyph);
        if (m->padding)
            Padding::RestoreMemento(*m->padding);
        if (m->back && m_back)
            m_back->RestoreMemento(*m->back);
        if (m->frame && m_frame)
            m_frame->RestoreMemento(*m->frame);
        if (m->axes) {
            // SwapLists exchanges the lists, so restoredAxes now holds the old axes. A second swap
            // in the catch block puts them back.
            m_axes->SwapLists(restoredAxes);
            swapped = true;
        }
        if (m->legend && m_legend)
            m_legend->RestoreMemento(*m->legend);
        if (m->title && m_title)
            m_title->RestoreMemento(*m->title);
        if (m->channels)
            m_channels->RestoreMemento(*m->channels);
        if (m->scaleLine && m_scaleLine)
            m_scaleLine->RestoreMemento(*m->scaleLine);
        // Last: the shape collection changes nothing when it fails.
        if (m->shapes)
            m_shapes->RestoreMemento(*m->shapes);
    } catch (...) {
        // Parts are put back in the reverse order of restoring. The axes come first, so that the
        // channel snapshot, taken with the old axes, finds the axes it names.
        if (swapped)
            m_axes->SwapLists(restoredAxes);
        if (m_scaleLine)
            m_scaleLine->RestoreMemento(*before.scaleLine);
        m_channels->RestoreMemento(*before.channels);
        if (m_title)
            m_title->RestoreMemento(*before.title);
        if (m_legend)
            m_legend->RestoreMemento(*before.legend);
        if (m_frame)
            m_frame->RestoreMemento(*before.frame);
        if (m_back)
            m_back->RestoreMemento(*before.back);
        Padding::RestoreMemento(*before.padding);
        GlyphInt::RestoreMemento(*before.glyph);
        // The children were told of the changes and of their undoing: the next paint lays out
        // and redraws everything, which settles their flags as well.
        AddFlags(*this, FlagLayout | FlagRedraw | FlagRedrawPlot);
        throw;
    }

    // On success the graph lays out fully at once. MarkLaidOut then clears FlagLayout and sets
    // FlagRedraw, as the stale-layout step would.
    Layout(1);
    MarkLaidOut(*this);
}

RECT Graph::LayoutPlotBox(int right, int bottom)
{
    // The steps run in a fixed order: padding and empty-side room, then title, then legend, then
    // axes. Each step takes its room from the box the previous ones left.
    RECT box{0, 0, right, bottom};
    InsetPlotBox(box);
    if (m_title && m_title->IsVisible())
        LayoutTitle(box);
    if (m_legend && m_legend->IsVisible())
        LayoutLegend(box);
    LayoutAxes(box);
    return box;
}

void Graph::InsetPlotBox(RECT& box) const
{
    const RECT padding = DeviceSides(GetPadding());
    box.left += padding.left;
    box.right -= padding.right;
    box.top += padding.top;
    box.bottom -= padding.bottom;

    const auto legendAt = [this](int position) {
        return m_legend && m_legend->IsVisible() && m_legend->GetPosition() == position;
    };
    // Only one side gets the extra room. The right side gets it when there is no right Y axis and
    // no legend on the right; otherwise the left side gets it under the same test.
    if (m_axes->GetRightYAxes().empty() && !legendAt(GraphLegend::PositionRight))
        box.right -= kEmptySideRoom;
    else if (m_axes->GetLeftYAxes().empty() && !legendAt(GraphLegend::PositionLeft))
        box.left += kEmptySideRoom;

    // For example, a top padding of 5 with no top legend puts the box top at 13.
    if (!legendAt(GraphLegend::PositionTop))
        box.top += kTopGap;
}

void Graph::LayoutTitle(RECT& box)
{
    GraphTitle& title = *m_title;
    const RECT margin = DeviceSides(static_cast<const Margin&>(title).GetMargin());
    const SIZE extent = Extent(title.GetArea(), margin);
    const int position = title.GetPosition();

    if (position == GraphTitle::PositionFree) {
        // A free title takes no room from the box. Its AutoSizing anchor places it against the
        // graph's area only while the anchor's mode is nonzero.
        AutoSizing& anchor = title;
        if (anchor.GetMode() != 0)
            anchor.PlaceGlyph(GetArea(), title);
        return;
    }
    if (position < GraphTitle::PositionFree || position > GraphTitle::PositionBottomRight)
        return;

    int x = 0;
    switch (position) {
    case GraphTitle::PositionTopLeft:
    case GraphTitle::PositionBottomLeft:
        x = GetLeft() + margin.left;
        break;
    case GraphTitle::PositionTopCenter:
    case GraphTitle::PositionBottomCenter:
        // The title is centred on the graph's width, not on the box: a width of 400 and an extent
        // of 100 give x 150.
        x = (GetWidth() - extent.cx) / 2;
        break;
    default:
        // Right-hand positions put the grown extent flush with the graph's right edge.
        x = GetRight() - extent.cx;
        break;
    }

    int y = 0;
    // Top positions take the box's top and push it down by the extent. Bottom positions first pull
    // the box's bottom up, then place the title below it, past the top margin.
    if (position <= GraphTitle::PositionTopRight) {
        y = box.top;
        box.top += extent.cy;
    } else {
        box.bottom -= extent.cy;
        y = box.bottom + margin.top;
    }
    title.SetOrigin(x, y);
}

void Graph::LayoutLegend(RECT& box)
{
    GraphLegend& legend = *m_legend;
    const RECT margin = DeviceSides(legend.GetMargin());
    const SIZE extent = Extent(legend.GetArea(), margin);

    switch (legend.GetPosition()) {
    case GraphLegend::PositionFree: {
        AutoSizing& anchor = legend;
        if (anchor.GetMode() != 0)
            anchor.PlaceGlyph(GetArea(), legend);
        break;
    }
    case GraphLegend::PositionLeft:
        // Side positions set only X here. The Y of a side legend is set once the plot is known,
        // centred on the Y axes' length.
        legend.SetOriginX(margin.left + box.left);
        box.left += extent.cx;
        break;
    case GraphLegend::PositionTop:
        // Top and bottom legends are centred on the graph's width, like centred titles.
        legend.SetOrigin((GetWidth() - legend.GetWidth()) / 2, box.top);
        box.top += extent.cy;
        break;
    case GraphLegend::PositionRight:
        box.right -= extent.cx;
        legend.SetOriginX(box.right + margin.left);
        break;
    case GraphLegend::PositionBottom:
        box.bottom -= extent.cy;
        legend.SetOrigin((GetWidth() - legend.GetWidth()) / 2, box.bottom + margin.top);
        break;
    default:
        break;
    }
}

void Graph::LayoutAxes(RECT& box)
{
    int overhang = 0;
    const auto lengthOverhang = [](const Axis& axis) { return axis.GetHeight() - axis.GetLength(); };

    const GraphAxes::AxisList& leftY = m_axes->GetLeftYAxes();
    // The list is walked back to front, so its last axis lies outermost. Each Y axis is placed
    // against the box's left edge, which then moves right by the axis's width.
    for (auto it = leftY.rbegin(); it != leftY.rend(); ++it) {
        Axis& axis = **it;
        // Subtracting GetLeft puts the left edge of the axis's area exactly on box.left, whatever
        // offset the area has.
        axis.SetOriginX(box.left - axis.GetLeft());
        box.left += axis.GetWidth();
        // overhang keeps the largest amount by which any Y axis's height exceeds its length. Later
        // it lowers the box top once.
        overhang = std::max(overhang, lengthOverhang(axis));
    }
    const GraphAxes::AxisList& rightY = m_axes->GetRightYAxes();
    for (auto it = rightY.rbegin(); it != rightY.rend(); ++it) {
        Axis& axis = **it;
        axis.SetOriginX(box.right - axis.GetRight());
        box.right -= axis.GetWidth();
        overhang = std::max(overhang, lengthOverhang(axis));
    }
    // Value X axes share the top edge; they are not stacked.
    const GraphAxes::AxisList& valueX = m_axes->GetValueXAxes();
    for (auto it = valueX.rbegin(); it != valueX.rend(); ++it) {
        Axis& axis = **it;
        axis.SetOriginY(box.top - axis.GetTop());
        // Value X axes add their full height to overhang instead of each moving box.top, so
        // several of them share one band.
        overhang = std::max(overhang, axis.GetHeight());
    }
    const GraphAxes::AxisList& timeX = m_axes->GetTimeXAxes();
    for (auto it = timeX.rbegin(); it != timeX.rend(); ++it) {
        Axis& axis = **it;
        axis.SetOriginY(box.bottom - axis.GetBottom());
        box.bottom -= axis.GetHeight();
    }
    // For example, a Y axis overhanging by 6 and a value X axis 20 high lower the top by 20, not
    // 26.
    box.top += overhang;
}

void Graph::Layout(int mode)
{
    const int w = GetWidth();
    const int h = GetHeight();
    {
        const CDC screen;
        // Each layer is prepared at the graph's width and height against a screen DC before any
        // child is laid out.
        m_mainLayer.Prepare(&screen, w, h);
        m_composeLayer.Prepare(&screen, w, h);
        m_plotLayer.Prepare(&screen, w, h);
    }

    // Axes are laid out first so that their widths and heights are current for the box, and again
    // below once their lengths are set.
    m_axes->Layout(mode);
    if (m_legend)
        m_legend->LayoutIfStale(mode);
    if (m_title)
        m_title->LayoutIfStale(mode);

    // When padding, title, legend and axes take more than the graph's width (height), the plot
    // keeps its least side and what lies right of (below) it is laid out past the graph's right
    // (bottom) edge, where the window cuts it off, instead of back over what lies left of (above)
    // the plot. Placing is linear in the box's right and bottom, so one more pass with the box
    // grown by the shortfall gives the plot exactly its least side.
    RECT box = LayoutPlotBox(w, h);
    // For example, a box width of -29 gives wider 30 with a least side of 1. The second pass then
    // runs with w + 30, and the box ends one pixel wide.
    const int wider = std::max(0, kLeastPlotSide - int(box.right - box.left));
    const int taller = std::max(0, kLeastPlotSide - int(box.bottom - box.top));
    if (wider > 0 || taller > 0)
        box = LayoutPlotBox(w + wider, h + taller);

    // Plot origin: the pixel left of the plot box's bottom-left corner. Plot area: the plot box
    // grown by one pixel on every side, relative to the plot origin (y upward, negative).
    POINT plotOrigin{box.left - 1, box.bottom};
    // For example, the box (50, 20, 350, 220) gives the origin (49, 220) and the area (0, -201,
    // 302, 1).
    RECT plotArea{0, box.top - box.bottom - 1, box.right - box.left + 2, 1};
    if (const auto& a = m_axes->GetLeftYAxes(); !a.empty() && ScrollBarTakesRoom(*a.front())) {
        // A left Y bar that takes room moves the origin right by a pixel and narrows the area. A
        // right Y bar only narrows it; the time and value X bars do the same vertically.
        plotOrigin.x += 1;
        plotArea.right -= 1;
    }
    if (const auto& a = m_axes->GetTimeXAxes(); !a.empty() && ScrollBarTakesRoom(*a.front())) {
        plotOrigin.y -= 1;
        plotArea.top += 1;
    }
    if (const auto& a = m_axes->GetRightYAxes(); !a.empty() && ScrollBarTakesRoom(*a.front()))
        plotArea.right -= 1;
    if (const auto& a = m_axes->GetValueXAxes(); !a.empty() && ScrollBarTakesRoom(*a.front()))
        plotArea.top += 1;

    if (m_frame) {
        m_frame->SetOrigin(plotOrigin);
        m_frame->SetArea(plotArea);
        m_frame->LayoutIfStale(mode);
    }
    if (m_scaleLine) {
        m_scaleLine->SetOrigin(plotOrigin);
        m_scaleLine->SetArea(plotArea);
        m_scaleLine->LayoutIfStale(mode);
    }
    if (m_back) {
        // The back covers the whole graph area, not only the plot.
        m_back->SetArea(GetArea());
        m_back->LayoutIfStale(mode);
    }

    // Y axes get the plot area's height and X axes its width, both measured on the plot origin's
    // line; in the example above these are 202 and 302.
    const int yLength = plotArea.bottom - plotArea.top;
    const int xLength = plotArea.right - plotArea.left;
    for (const GraphAxes::AxisList* list : {&m_axes->GetLeftYAxes(), &m_axes->GetRightYAxes()})
        for (const std::shared_ptr<Axis>& axis : *list) {
            axis->SetOriginY(plotOrigin.y);
            axis->SetLength(yLength);
        }
    for (const GraphAxes::AxisList* list : {&m_axes->GetValueXAxes(), &m_axes->GetTimeXAxes()})
        for (const std::shared_ptr<Axis>& axis : *list) {
            axis->SetOriginX(plotOrigin.x);
            axis->SetLength(xLength);
        }
    m_axes->Layout(mode);

    m_channels->SetOrigins(plotOrigin);
    m_channels->LayoutParallel(mode);

    // Shapes are laid out again only when the plot geometry or an axis's range, origin or length
    // changes.
    MarkShapesOnNewBasis(plotOrigin, plotArea);
    LayoutStaleGlyphs(m_shapes->GetShapes(), mode);

    if (m_legend && m_legend->IsVisible()
        && (m_legend->GetPosition() == GraphLegend::PositionLeft
            || m_legend->GetPosition() == GraphLegend::PositionRight)) {
        const int plotTop = plotOrigin.y + plotArea.top;
        // For example, a plot top of 19, a length of 202 and a legend height of 100 give the
        // legend's Y origin 19 + 51 = 70.
        m_legend->SetOriginY(plotTop + (yLength - m_legend->GetHeight()) / 2);
    }

    RECT clip = plotArea;
    // The clip is the plot area without its one-pixel border, moved into graph coordinates, so
    // that channels and shapes stay inside the frame.
    InflateRect(clip, -1, -1);
    OffsetRect(clip, plotOrigin.x, plotOrigin.y);
    m_clip = std::make_unique<CRgn>();
    m_clip->CreateRectRgnIndirect(clip);
}

void Graph::MarkShapesOnNewBasis(const POINT& plotOrigin, const RECT& plotArea)
{
    // The basis lists the plot origin and area, then for each axis its display range, origin and
    // length. A change in any element marks every shape with FlagLayout.
    std::vector<double> basis{double(plotOrigin.x), double(plotOrigin.y), double(plotArea.left),
                              double(plotArea.top),  double(plotArea.right), double(plotArea.bottom)};
    for (const GraphAxes::AxisList* list : {&m_axes->GetLeftYAxes(), &m_axes->GetRightYAxes(),
                                            &m_axes->GetValueXAxes(), &m_axes->GetTimeXAxes()})
        for (const std::shared_ptr<Axis>& axis : *list) {
            const std::shared_ptr<ScrollBar> bar = axis->GetScrollBar();
            basis.insert(basis.end(), {bar->GetDisplayMin(), bar->GetDisplayMax(),
                                       double(axis->GetOriginX()), double(axis->GetOriginY()),
                                       double(axis->GetLength())});
        }
    if (basis == m_shapeBasis)
        return;
    m_shapeBasis = std::move(basis);
    // The shapes are marked without notifying, so the graph is not told during its own layout.
    // LayoutStaleGlyphs picks the marks up right after.
    for (const std::shared_ptr<ShapeBase>& shape : m_shapes->GetShapes())
        AddFlags(*shape, FlagLayout);
}

void Graph::Draw(CDC* dc)
{
    // Layout also runs on FlagRedrawPlot, because the graph's origin and area setters set that
    // bit.
    if ((GetFlags() & (FlagLayout | FlagRedrawPlot)) != 0) {
        Layout(0);
        MarkLaidOut(*this);
    }
    // The plot layer is redrawn first, because the main layer starts as a copy of it.
    if ((GetFlags() & FlagRedrawPlot) != 0)
        DrawPlotLayer();
    if ((GetFlags() & FlagRedraw) != 0)
        DrawMainLayer();
    Compose(dc);
}

void Graph::DrawPlotLayer()
{
    CDC* dc = m_plotLayer.GetDC();
    if (dc == nullptr)
        return;
    ScopedSelectObject<CBitmap*> select(*dc, m_plotLayer.GetBitmap());
    // The back leaves its right and bottom edge out (a fill without pen), and a graph without a
    // back colour all of it: those pixels are cleared, never kept from a larger earlier picture.
    dc->FillSolidRect(RECT{0, 0, m_plotLayer.GetWidth(), m_plotLayer.GetHeight()}, kWindowColor);
    if (m_back)
        m_back->Paint(dc);
    if (m_frame) {
        // The frame paints in two passes: the back pass here, under the channels, and the frame
        // pass on the main layer.
        m_frame->SetPaintPass(GraphFrame::PassBack);
        m_frame->Paint(dc);
    }
    if (m_scaleLine)
        m_scaleLine->Paint(dc);
    // Only the channels are clipped here, and the clip is removed afterwards.
    dc->SelectClipRgn(m_clip.get());
    PaintGlyphs(m_channels->GetList(), dc);
    dc->SelectClipRgn(nullptr);
}

void Graph::DrawMainLayer()
{
    CDC* dc = m_mainLayer.GetDC();
    CDC* plotDC = m_plotLayer.GetDC();
    if (dc == nullptr || plotDC == nullptr)
        return;
    ScopedSelectObject<CBitmap*> select(*dc, m_mainLayer.GetBitmap());
    {
        ScopedSelectObject<CBitmap*> selectPlot(*plotDC, m_plotLayer.GetBitmap());
        // The whole plot layer becomes the main layer's base, so shapes, axes and labels are
        // painted over fresh plot pixels each time.
        dc->BitBlt(0, 0, m_mainLayer.GetWidth(), m_mainLayer.GetHeight(), plotDC, 0, 0, SRCCOPY);
    }
    dc->SelectClipRgn(m_clip.get());
    m_shapes->Paint(dc);
    dc->SelectClipRgn(nullptr);
    // Axes, frame, legend and title are drawn unclipped and after the shapes, so they lie on top.
    m_axes->Draw(dc);
    if (m_frame) {
        m_frame->SetPaintPass(GraphFrame::PassFrame);
        m_frame->Paint(dc);
    }
    if (m_legend)
        m_legend->Paint(dc);
    if (m_title)
        m_title->Paint(dc);
}

void Graph::Compose(CDC* dc)
{
    CDC* composeDC = m_composeLayer.GetDC();
    CDC* mainDC = m_mainLayer.GetDC();
    if (composeDC == nullptr || mainDC == nullptr)
        return;
    ScopedSelectObject<CBitmap*> select(*composeDC, m_composeLayer.GetBitmap());
    {
        ScopedSelectObject<CBitmap*> selectMain(*mainDC, m_mainLayer.GetBitmap());
        composeDC->BitBlt(0, 0, m_composeLayer.GetWidth(), m_composeLayer.GetHeight(), mainDC, 0,
                          0, SRCCOPY);
    }
    // Cursor lines and effects go only onto the compose layer, so they can change on each paint
    // without redrawing the main layer.
    DrawAxisCursorLines();
    // The order is back effect, effect, top effect, so the top effect lies over the others. Each
    // effect lays out in mode 1 before painting.
    for (const std::shared_ptr<Effect>* effect : {&m_backEffect, &m_effect, &m_topEffect}) {
        (*effect)->LayoutIfStale(1);
        (*effect)->Paint(composeDC);
    }
    // The target DC receives the whole compose layer at its (0, 0).
    dc->BitBlt(0, 0, m_composeLayer.GetWidth(), m_composeLayer.GetHeight(), composeDC, 0, 0,
               SRCCOPY);
}

void Graph::DrawAxisCursorLines()
{
    if (!m_frame)
        return;
    // Compose calls this only after checking that the compose layer's DC exists.
    CDC& dc = *m_composeLayer.GetDC();
    const POINT f = m_frame->GetOrigin();
    const RECT frame = m_frame->GetArea();

    const auto drawFor = [&](const Axis& axis, bool isX) {
        const std::shared_ptr<AxisCursor> cursor = axis.GetAxisCursor();
        const std::shared_ptr<ScrollBar> bar = axis.GetScrollBar();
        if (!cursor || !bar || !cursor->IsVisible())
            return;
        for (const double value : {cursor->GetCursor1(), cursor->GetCursor2()}) {
            // Values outside the display range are skipped. Because the test is negated, a NaN
            // cursor is skipped as well.
            if (!(bar->GetDisplayMin() <= value && value <= bar->GetDisplayMax()))
                continue;
            // The samples' mapping, but the display maximum (at the axis length, one past the
            // frame's last pixel) drawn on the last pixel, as the axis draws its end tick.
            const int p = std::min(
                PixelMath::ValueToPixel(value, bar->GetDisplayMin(), axis.GetScale()),
                axis.GetLength() - 1);
            // One pixel wide across the frame's rows (columns), its far edge outside as for
            // every area.
            if (isX)
                dc.FillSolidRect(RECT{f.x + p, f.y + frame.top, f.x + p + 1, f.y + frame.bottom},
                                 kCursorLineColor);
            else
                dc.FillSolidRect(RECT{f.x + frame.left, f.y - p, f.x + frame.right, f.y - p + 1},
                                 kCursorLineColor);
        }
    };
    // Time and value X axes draw vertical lines; left and right Y axes draw horizontal ones.
    for (const std::shared_ptr<Axis>& axis : m_axes->GetTimeXAxes())
        drawFor(*axis, true);
    for (const std::shared_ptr<Axis>& axis : m_axes->GetValueXAxes())
        drawFor(*axis, true);
    for (const std::shared_ptr<Axis>& axis : m_axes->GetLeftYAxes())
        drawFor(*axis, false);
    for (const std::shared_ptr<Axis>& axis : m_axes->GetRightYAxes())
        drawFor(*axis, false);
}

} // namespace vngGraph
