/*
 * Runs the resting state that shows channel values under the pointer. Each move without a drag
 * either hands over to the state of the object hit or calls UpdatePopup. UpdatePopup fills the
 * pop-up effect with every channel's point in the pointer's column, or, when the pointer lies less
 * than 4 pixels above or below a point, snaps the pop-up to that point and starts the point
 * animation, whose timer events move it. While snapped, moves only shift the line until the
 * pointer leaves kSnapRange of the animation target. HidePopup resets all this on entering and on
 * graph changes.
 */
#include "core/graph/edit/IdleStatePopupValue.h"

#include "core/graph/Axis.h"
#include "core/graph/GCh.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/edit/IdleStateEffectPopupValue.h"
#include "core/graph/edit/StateTable.h"

#include <cstdlib>

namespace vngGraph {

namespace {

// How far the pointer may move from a snapped point before the pop-up lets go.
constexpr int kSnapRange = 5;
constexpr int kNearY = 4;

std::shared_ptr<Axis> Front(const GraphAxes::AxisList& list)
{
    return list.empty() ? nullptr : list.front();
}

} // namespace

IdleStatePopupValue::IdleStatePopupValue()
    : m_popup(std::make_shared<IdleStateEffectPopupValue>())
{
}

IdleStatePopupValue::~IdleStatePopupValue()
{
    // The animation holds this state as its listener, so it is stopped here.
    m_animation.Stop();
}

bool IdleStatePopupValue::IsSnapped() const
{
    return m_popup->followPointY != 0;
}

void IdleStatePopupValue::OnEnter(const CPoint& point)
{
    SetDragging(0);
    SetCursorKind(1);
    ShowCursorKind(1);
    ReadShiftFlag();
    m_popup->lineX = point.x;
    m_popup->pointY = point.y;
    // Emptied before the animation is bound; HidePopup also stops any slide under way.
    HidePopup();
    SetupAnimation();
}

void IdleStatePopupValue::HidePopup()
{
    // A slide under way would go on moving the emptied pop-up.
    m_animation.Stop();
    m_popup->followPointY = 0;
    m_popup->Clear();
    ShowPopup(false);
}

void IdleStatePopupValue::SetupAnimation()
{
    m_animation.window = GetWindow();
    m_animation.listener = this;
    m_animation.period = 30;
    // A slide under way keeps its step.
    if (m_animation.running == 0)
        m_animation.step = 30;
}

void IdleStatePopupValue::ShowPopup(bool show)
{
    if (show)
        GetGraph()->SetTopEffect(m_popup);
    else
        GetGraph()->ClearTopEffect();
}

StateBase* IdleStatePopupValue::FindHoverState(const CPoint& point) const
{
    const Graph& graph = *GetGraph();
    StateTable& table = *graph.GetStateTable();
    // The order sets the priority: a title wins over a legend, and so on down to a channel line.
    if (const auto title = GraphStuff::HitTestTitle(graph, point))
        return table.MakeTitleState(title);
    if (const auto legend = GraphStuff::HitTestLegend(graph, point))
        return table.MakeLegendState(legend);
    if (const auto axis = GraphStuff::HitTestAxis(graph, point))
        return table.MakeAxisState(axis);
    if (const auto shape = GraphStuff::HitTestShape(graph, point))
        return table.MakeShapeState(shape);
    if (const auto channel = GraphStuff::HitTestChannel(graph, point))
        return table.MakeChState(channel);
    return nullptr;
}

void IdleStatePopupValue::OnMouseMove(const CPoint& point)
{
    if (IsDragging() != 0) {
        StateOperationDrag::OnMouseMove(point);
        return;
    }
    ShowCursorKind(1);
    const IWndGraph* window = GetWindow();
    ShowPopup(window != nullptr && PtInRect(window->GetClientRect(), point));
    if (StateBase* next = FindHoverState(point)) {
        ChangeState(next);
        return;
    }
    UpdatePopup(point);
}

void IdleStatePopupValue::OnMouseLeave()
{
    GetGraph()->ClearTopEffect();
    InvalidateWindow();
}

void IdleStatePopupValue::UpdatePopup(const CPoint& point)
{
    const Graph& graph = *GetGraph();
    IdleStateEffectPopupValue& popup = *m_popup;
    const bool on = graph.GetPopupValueSetting() != 0;
    popup.SetFlags(on ? popup.GetFlags() | Glyph::FlagVisible
                      : popup.GetFlags() & ~Glyph::FlagVisible);
    // With the switch off the pop-up is hidden by its flag and keeps its rows.
    if (!on)
        return;

    // Example: with the target at (200, 150), a pointer at (204, 153) stays snapped; at (206, 150)
    // x is 6 away, more than 5, and the snap lets go.
    if (popup.followPointY != 0
        && (std::abs(point.x - m_animation.target.x) > kSnapRange
            || std::abs(point.y - m_animation.target.y) > kSnapRange))
        popup.followPointY = 0;

    const GraphAxes& axes = *graph.GetAxes();
    const std::shared_ptr<Axis> timeAxis = Front(axes.GetTimeXAxes());
    std::shared_ptr<Axis> valueAxis = Front(axes.GetLeftYAxes());
    if (!valueAxis)
        valueAxis = Front(axes.GetRightYAxes());
    if (!timeAxis || !valueAxis || !graph.GetFrame()) {
        // Values are shown against a time axis and a Y axis only.
        popup.Clear();
        popup.SetFlags(popup.GetFlags() & ~Glyph::FlagVisible);
        InvalidateWindow();
        return;
    }

    // While snapped only the line follows the pointer; pointY stays on the snapped point.
    if (popup.followPointY != 0) {
        popup.lineX = point.x;
    } else {
        popup.lineX = point.x;
        popup.pointY = point.y;
    }
    const IWndGraph* window = GetWindow();
    popup.clientRect = window != nullptr ? window->GetClientRect() : graph.GetArea();
    RECT area = graph.GetFrame()->GetArea();
    // The frame's area moves by the time axis' x origin and the value axis' y origin into window
    // coordinates.
    OffsetRect(area, timeAxis->GetOriginX(), valueAxis->GetOriginY());
    popup.area = area;
    popup.labelFormat = timeAxis->GetLabelFormat();

    if (popup.followPointY == 0) {
        popup.Clear();
        const auto& channels = graph.GetChannels()->GetList();
        // Channels are walked from the last to the first. The pointer is taken into each channel's
        // coordinates, and the point found is brought back.
        for (auto it = channels.rbegin(); it != channels.rend(); ++it) {
            const std::shared_ptr<GCh>& channel = *it;
            const POINT origin = channel->GetOrigin();
            PlotPoint record;
            const int found = FindPopupPoint(
                *channel, POINT{point.x - origin.x, point.y - origin.y}, record);
            record.x += origin.x;
            record.y += origin.y;
            // Results 1 and 3 add a row; 0 adds nothing.
            if (found == 1 || found == 3) {
                popup.AddPoint(record, channel);
            } else if (found == 2) {
                popup.followPointY = 1;
                // The slide starts at the pointer's x and half the area's height. It heads for the
                // point in window coordinates: the value axis' y origin plus the point's y in
                // channel coordinates.
                const int y0 = (area.bottom - area.top) / 2;
                popup.lineX = point.x;
                popup.pointY = y0;
                // A slide already running is not restarted.
                if (AnimationMovePoint::GetRunning() == nullptr) {
                    m_animation.from = POINT{point.x, y0};
                    m_animation.target = POINT{point.x, valueAxis->GetOriginY() + record.y - origin.y};
                    m_animation.Start();
                }
                popup.Clear();
                popup.AddPoint(record, channel);
                InvalidateWindow();
                // Returns at once: the snapped pop-up holds this channel's point alone, and the
                // channels after it are not looked at.
                return;
            }
        }
    }
    InvalidateWindow();
}

int IdleStatePopupValue::FindPopupPoint(const GCh& channel, const POINT& point,
                                        PlotPoint& record) const
{
    if (!channel.IsVisible())
        return 0;
    const int tol = m_pickTolerance;
    const PlotRun* run = nullptr;
    for (const PlotRun& r : channel.GetRuns())
        if (!r.empty() && r.front().x <= point.x + tol && r.back().x >= point.x - tol) {
            run = &r;
            break;
        }
    if (run == nullptr)
        return 0;

    const PlotPoint* nearest = nullptr;
    const PlotPoint* inColumn = nullptr;
    for (const PlotPoint& p : *run) {
        const int dx = std::abs(p.x - point.x);
        // The strict comparison keeps the first of equal distances.
        if (nearest == nullptr || dx < std::abs(nearest->x - point.x))
            nearest = &p;
        if (dx <= tol) {
            if (std::abs(p.y - point.y) < kNearY) {
                record = p;
                return 2;
            }
            if (inColumn == nullptr)
                inColumn = &p;
        }
    }
    // nearest is set here, since the chosen run is not empty.
    record = inColumn != nullptr ? *inColumn : *nearest;
    return inColumn != nullptr ? 1 : 3;
}

void IdleStatePopupValue::OnTimerEvent(AnimationMovePoint* animation)
{
    // Each animation step moves the pop-up's line and row to the animated position.
    m_popup->lineX = animation->position.x;
    m_popup->pointY = animation->position.y;
}

void IdleStatePopupValue::OnGraphChanged()
{
    HidePopup();
}

} // namespace vngGraph
