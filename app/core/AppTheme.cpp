/*
 * Keeps a theme memento plus separate X-axis and Y-axis mementos, and restores a graph from them.
 * LoadXml replaces the axis mementos with those of the loaded theme, while CaptureAxisX and
 * CaptureAxisY replace them from live axes and leave the theme memento as it is. ApplyTheme
 * restores each part of the graph in its own guarded step, so a refused memento does not stop the
 * rest. It ends by invalidating the plot so that the result is repainted.
 */
#include "app/core/AppTheme.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "core/base/SeriousError.h"
#include "core/base/XmlElement.h"
#include "core/graph/Axis.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ThemeStuff.h"
#include "core/graph/edit/Memento.h"

#include <stdexcept>

AppTheme::AppTheme() = default;

AppTheme::~AppTheme() = default;

int AppTheme::LoadXml(const XmlElement& element)
{
    theme.FromXmlElement(element);
    axisX = theme.GetAxisX();
    axisY = theme.GetAxisY();
    // Always 1 when FromXmlElement returns normally.
    return 1;
}

void AppTheme::CaptureAxisX(const vngGraph::Axis& axis)
{
    axisX = vngGraph::ThemeStuff::MakeAxisThemeMemento(axis);
}

void AppTheme::CaptureAxisY(const vngGraph::Axis& axis)
{
    axisY = vngGraph::ThemeStuff::MakeAxisThemeMemento(axis);
}

namespace {

// Runs one restore step; a memento that its object refuses leaves the object to the next step.
template <class Step>
void Try(Step&& step)
{
    // Only these three exception kinds are absorbed; any other exception leaves ApplyTheme and
    // skips the steps after it.
    try {
        step();
    } catch (const SeriousError&) {
    } catch (const std::logic_error&) {
    } catch (const MementoResult&) {
    }
}

void RestoreAxes(const vngGraph::GraphAxes::AxisList& axes, const Memento& memento)
{
    // Each axis gets its own Try, so an axis that refuses the memento does not stop the axes after
    // it.
    for (const std::shared_ptr<vngGraph::Axis>& axis : axes) {
        Try([&] {
            axis->RestoreMemento(memento);
            // Layout is invalidated only after a successful restore, because a throw skips this
            // line.
            axis->Invalidate(vngGraph::Glyph::FlagLayout);
        });
    }
}

}  // namespace

void ApplyTheme(const AppTheme& theme, vngGraph::Graph& graph)
{
    if (const std::shared_ptr<Memento> back = theme.theme.GetGraphBack())
        Try([&] { graph.GetBack()->RestoreMemento(*back); });
    if (const std::shared_ptr<Memento> frame = theme.theme.GetGraphFrame()) {
        // The grid lines' pen is copied after ApplyDrawer has rebuilt the frame's drawer, so the
        // scale line takes the restored frame pen and not the old one.
        Try([&] {
            graph.GetFrame()->RestoreMemento(*frame);
            const std::shared_ptr<vngGraph::GdiDrawRect>& drawer = graph.GetFrame()->ApplyDrawer();
            graph.GetScaleLine()->GetDrawer()->UpdatePen(drawer->GetPen().GetLogPen());
        });
    }
    if (const std::shared_ptr<Memento> legend = theme.theme.GetGraphLegend())
        Try([&] { graph.GetLegend()->RestoreMemento(*legend); });
    if (theme.axisX)
        RestoreAxes(vngGraph::GraphStuff::GetXAxes(graph), *theme.axisX);
    if (theme.axisY)
        RestoreAxes(vngGraph::GraphStuff::GetYAxes(graph), *theme.axisY);
    // Runs even when every step was skipped or refused.
    MarkLookChanged(graph);
}

void MarkLookChanged(vngGraph::Graph& graph)
{
    graph.Invalidate(vngGraph::Glyph::FlagRedrawPlot);
}

void ApplyCurrentTheme(vngGraph::Graph& graph)
{
    if (const AppModel* model = FindAppModel())
        ApplyTheme(*model->layoutInfo->GetCurrentTheme(), graph);
}
