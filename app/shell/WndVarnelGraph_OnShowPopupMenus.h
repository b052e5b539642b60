#pragma once

// The context menus of the graph window's objects: each loads its named pop-up of the program,
// tracks it at the mouse position for the window and carries the chosen item out (a command as
// one step of the history, the property pane, the main frame, in-place text editing). Their item
// states and commands are those of GraphMenuRules. The context-menu classes are shown through the
// window's currentMenu (WndVarnelGraph::ShowPopupMenu); the legend and title records are shown at
// once and get no menu notification. User-interface thread only.

#include "app/shell/WndVarnelGraph_OnShowPopupMenu.h"
#include "core/graph/GraphAxes.h"
#include "platform/draw/GdiTypes.h"

#include <memory>

class Cmd;

namespace vngGraph {
class Axis;
class AxisCursor;
class GCh;
class GraphLegend;
class GraphTitle;
class ShapeBallon;
class ShapeTextBox;
}

// "AxisY" or "AxisX".
class WndVarnelGraph_OnShowPopupMenuAxis : public WndVarnelGraph_OnShowPopupMenu {
public:
    WndVarnelGraph_OnShowPopupMenuAxis(WndVarnelGraph* owner, std::shared_ptr<vngGraph::Axis> target);

    void Show() override;
    // The axis items' states; handled.
    bool OnInitMenuPopup(QMenu* menu, unsigned int index, bool systemMenu) override;

    std::shared_ptr<vngGraph::Axis> target;
};

// "AxisCursorY" or "AxisCursorX"; the item to move a cursor takes the value under the point where
// the menu was opened.
class WndVarnelGraph_OnShowPopupMenuAxisCursor : public WndVarnelGraph_OnShowPopupMenu {
public:
    WndVarnelGraph_OnShowPopupMenuAxisCursor(WndVarnelGraph* owner, std::shared_ptr<vngGraph::AxisCursor> target);

    void Show() override;
    // The value of the cursor strip at clickPoint.
    double ValueAtClick() const;
    // Both cursors as typed in the dialog of the cursor's axis (values for a Y axis, else times);
    // none when it was cancelled.
    std::shared_ptr<Cmd> SpecifyPositions() const;

    std::shared_ptr<vngGraph::AxisCursor> target;
    POINT clickPoint{};  // in the strip's own coordinates
};

// "Ch", with the graph's Y axes listed in its sub-pop-up "Y軸を指定".
class WndVarnelGraph_OnShowPopupMenuCh : public WndVarnelGraph_OnShowPopupMenu {
public:
    WndVarnelGraph_OnShowPopupMenuCh(WndVarnelGraph* owner, std::shared_ptr<vngGraph::GCh> target);

    void Show() override;
    // The channel's axis checked, the new-axis items enabled while there is room; handled.
    bool OnInitMenuPopup(QMenu* menu, unsigned int index, bool systemMenu) override;

    std::shared_ptr<vngGraph::GCh> target;
    // The left Y axes, then the right ones, as listed while the menu is open; empty otherwise.
    vngGraph::GraphAxes::AxisList axesY;
};

// "Graph": fit, the main frame's zoom modes and title switch, new axes.
class WndVarnelGraph_OnShowPopupMenuGraph : public WndVarnelGraph_OnShowPopupMenu {
public:
    explicit WndVarnelGraph_OnShowPopupMenuGraph(WndVarnelGraph* owner);

    void Show() override;
    // The new-axis items enabled while their side has room; handled.
    bool OnInitMenuPopup(QMenu* menu, unsigned int index, bool systemMenu) override;
};

// "Shape" for a line or an arrow (Shape: vngGraph::ShapeLine).
template <class Shape>
class WndVarnelGraph_OnShowPopupMenuShape : public WndVarnelGraph_OnShowPopupMenu {
public:
    WndVarnelGraph_OnShowPopupMenuShape(WndVarnelGraph* owner, std::shared_ptr<Shape> target);

    void Show() override;

    std::shared_ptr<Shape> target;
};

// "TextBox" for a text box or a rectangle.
class WndVarnelGraph_OnShowPopupMenuShapeTextBox : public WndVarnelGraph_OnShowPopupMenu {
public:
    WndVarnelGraph_OnShowPopupMenuShapeTextBox(WndVarnelGraph* owner, std::shared_ptr<vngGraph::ShapeTextBox> target);

    void Show() override;

    std::shared_ptr<vngGraph::ShapeTextBox> target;
};

// "TextBox" for a balloon.
class WndVarnelGraph_OnShowPopupMenuShapeBallon : public WndVarnelGraph_OnShowPopupMenu {
public:
    WndVarnelGraph_OnShowPopupMenuShapeBallon(WndVarnelGraph* owner, std::shared_ptr<vngGraph::ShapeBallon> target);

    void Show() override;

    std::shared_ptr<vngGraph::ShapeBallon> target;
};

// "Legend": properties and the four sides of the plot.
struct LegendPopupMenu {
    void Show();

    WndVarnelGraph* window;
    std::shared_ptr<vngGraph::GraphLegend> legend;
};

// "GraphTitle": properties, in-place text editing and the six placements.
struct GraphTitlePopupMenu {
    void Show();

    WndVarnelGraph* window;
    std::shared_ptr<vngGraph::GraphTitle> title;
};
