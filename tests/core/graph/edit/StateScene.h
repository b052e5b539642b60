#pragma once

// The scene of the state tests: the whole test graph (GraphScene) in a recording window, painted
// once so that every glyph has its place and every channel its plot, with helpers that find points
// on its objects and check that the commands posted by a gesture undo it exactly.

#include "core/graph/FakeWndGraph.h"
#include "core/graph/GraphDump.h"
#include "core/graph/GraphScene.h"

#include "core/graph/Axis.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/edit/AxisState.h"
#include "core/graph/edit/GChState.h"
#include "core/graph/edit/GraphLegendState.h"
#include "core/graph/edit/GraphShapesStateInsert.h"
#include "core/graph/edit/GraphTitleState.h"
#include "core/graph/edit/IdleStateTypes.h"
#include "core/graph/edit/ShapeBaseState.h"
#include "core/graph/edit/StateTable.h"
#include "core/graph/edit/ZoomState.h"

#include <gtest/gtest.h>

#include <string>

namespace vngGraphTest {

struct StateScene {
    FakeWndGraph window;
    GraphScene scene{&window};
    vngGraph::Graph& graph = *scene.graph;
    vngGraph::StateTable& table = *scene.graph->GetStateTable();

    StateScene()
    {
        window.graph = scene.graph;
        Paint();
        window.ClearRecords();
    }

    // Lays out and paints as the window would (channels get their runs, shapes their places).
    void Paint() { scene.Paint(); }

    vngGraph::StateBase* Current() const { return graph.GetCurrentState(); }

    // The plot box (window coordinates, right and bottom outside).
    RECT Plot() const { return scene.PlotBox(); }
    POINT PlotCentre() const
    {
        const RECT p = Plot();
        return POINT{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
    }
    // The centre of a glyph's area, in window coordinates (area in the glyph's own coordinates).
    static POINT Centre(const vngGraph::Glyph& glyph)
    {
        const RECT a = glyph.GetArea();
        const POINT o = glyph.GetOrigin();
        return POINT{o.x + (a.left + a.right) / 2, o.y + (a.top + a.bottom) / 2};
    }
    // A point of a glyph's own coordinates in window coordinates.
    static POINT ToWindow(const vngGraph::Glyph& glyph, POINT local)
    {
        POINT o{0, 0};
        glyph.ToLocal(o);
        return POINT{local.x - o.x, local.y - o.y};
    }
    // A point on the axis' body, clear of its strips: the labels' middle.
    static POINT AxisBody(const vngGraph::Axis& axis)
    {
        const RECT a = axis.GetArea();
        const POINT o = axis.GetOrigin();
        if (vngGraph::Axis::IsXType(axis.GetType()))
            return POINT{o.x + (a.left + a.right) / 2, o.y + a.bottom - 8};
        return POINT{o.x + (axis.GetType() == vngGraph::Axis::TypeLeftY ? a.left + 8 : a.right - 8),
                     o.y + (a.top + a.bottom) / 2};
    }

    // A window point whose part of the axis (Axis::HitTestPart) is `part`; fails the test when
    // none.
    static POINT PointOnPart(const vngGraph::Axis& axis, int part)
    {
        const RECT a = axis.GetArea();
        const POINT o = axis.GetOrigin();
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                if (axis.HitTestPart(POINT{x, y}) == part)
                    return POINT{o.x + x, o.y + y};
        ADD_FAILURE() << "no point on part " << part;
        return POINT{};
    }

    std::string Snapshot() const { return Dumped(graph); }
    // Whether the graph is as the snapshot took it (failures show the first difference only).
    ::testing::AssertionResult Is(const std::string& snapshot) const
    {
        return SameXml(Snapshot(), snapshot);
    }

    // Undoes every posted command, last first, and paints as the window would after an undo
    // (shapes lay out again at the restored scales).
    void UndoAllPosted()
    {
        for (auto it = window.posted.rbegin(); it != window.posted.rend(); ++it)
            it->command->UndoOnce();
        Paint();
    }
};

} // namespace vngGraphTest
