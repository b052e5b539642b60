#pragma once

#include "core/graph/WndGraph.h"
#include "platform/widgets/CmdTarget.h"

#include <memory>
#include <vector>

class EffHighlightArea;
class QMimeData;
class WndVarnelGraph_OnShowPopupMenu;

namespace vngGraph {
class Axis;
class GCh;
class ShapeBase;
}

// The window in which the program shows and edits its one graph: the engine's window with the
// application behind its hooks. Cursors come from the program's resources, right clicks open the
// graph's context menus (one at a time), double clicks hand the object to the property pane,
// every finished mouse edit becomes one step of the command history, dropped files and folders
// are loaded, and the graph can be copied to the clipboard as a picture. The graph it makes has
// the application's factory, theme, grid lines, padding, highlight effect and data pop-up switch;
// nothing of the creation lands in the command history. User-interface thread only.
class WndVarnelGraph : public vngGraph::WndGraph, public CCmdTarget {
public:
    explicit WndVarnelGraph(QWidget* parent = nullptr);
    // Releases the open menu and the highlight effect before the engine's window part.
    ~WndVarnelGraph() override;

    // The engine's creation (graph, factory, default axes), then OnCreate. False when either
    // fails.
    bool Create(QWidget* parent) override;
    // A new graph created for this window, with the application's factory; empty when the
    // graph's Create fails.
    std::shared_ptr<vngGraph::Graph> CreateGraph() override;

    // 0, 100, 102-106 and 110-114 the program's cursors (the arrow when one cannot be loaded),
    // 1-11 the system's, any other kind the arrow.
    void SetCursorKind(int kind) override;
    // The cursor of a kind, as SetCursorKind sets it.
    static QCursor CursorForKind(int kind);

    // Context menus. Each opens the menu of the object (legend and title menus always; the others
    // only while no context menu is open) and returns when it closed.
    void OnShowPopupMenuLegend(std::shared_ptr<vngGraph::GraphLegend> legend) override;
    void OnShowPopupMenuShape(std::shared_ptr<vngGraph::ShapeBase> shape) override;
    void OnShowPopupMenuAxisCursor(std::shared_ptr<vngGraph::AxisCursor> cursor) override;
    void OnShowPopupMenuAxis(std::shared_ptr<vngGraph::Axis> axis) override;
    void OnShowPopupMenuCh(std::shared_ptr<vngGraph::GCh> channel) override;
    void OnShowPopupMenuGraph() override;

    // The property pane shows the object (a shape of a kind without properties: nothing);
    // OnShowProperty resets the pane.
    void OnShowPropertyTitle(std::shared_ptr<vngGraph::GraphTitle> title) override;
    void OnShowPropertyLegend(std::shared_ptr<vngGraph::GraphLegend> legend) override;
    void OnShowPropertyShape(std::shared_ptr<vngGraph::ShapeBase> shape) override;
    void OnShowPropertyAxis(std::shared_ptr<vngGraph::Axis> axis) override;
    void OnShowPropertyCh(std::shared_ptr<vngGraph::GCh> channel) override;
    void OnShowProperty() override;

    // The finished edit of an interaction state becomes one step of the command history (done
    // first when `execute` is set; a command the state already applied is not applied again).
    void ExecuteCommand(std::shared_ptr<Cmd> command, bool execute) override;

    // Shape order, delete and fit, each one step of the command history. They do not check that
    // the shape still belongs to the graph.
    void MoveShapeToTop(std::shared_ptr<vngGraph::ShapeBase> shape);
    void MoveShapeToBottom(std::shared_ptr<vngGraph::ShapeBase> shape);
    void MoveShapeForward(std::shared_ptr<vngGraph::ShapeBase> shape);
    void MoveShapeBack(std::shared_ptr<vngGraph::ShapeBase> shape);
    void DeleteShape(std::shared_ptr<vngGraph::ShapeBase> shape);
    void FitGraph();

    // Puts the client area of the graph's off-screen picture on the clipboard as an image;
    // a failure is not reported.
    virtual void CopyGraphBitmap();

    // The property pane shows the axes (the channels) when the list is not empty; then, when the
    // pane is visible or auto-hidden, it is shown and activated once more.
    static void ShowAxisProperties(const std::vector<std::shared_ptr<vngGraph::Axis>>& axes);
    static void ShowChannelProperties(const std::vector<std::shared_ptr<vngGraph::GCh>>& channels);

    // Repaints; when the graph's mode differs from the one of the last repaint, the main frame
    // applies its command rules again (IAppServices::RefreshCommandStates). Graph::SetMode repaints
    // once the mode is set, so every change of mode passes here: a command's, and the graph's own
    // (a shape placed, an insert or zoom mode left with the mouse or a key).
    void Invalidate() override;

    // Shows the menu as the open context menu: keeps it in currentMenu with its `showing` flag set
    // while its Show runs, then releases it. Nothing while a context menu is open.
    void ShowPopupMenu(const std::shared_ptr<WndVarnelGraph_OnShowPopupMenu>& menu);

    // Whether a drop offers local files or folders.
    static bool AcceptsDrop(const QMimeData& data);
    // Opens the dropped local files and every file below the dropped folders in one load (the
    // title strip above the graph takes drops the same way).
    static void OnDropFiles(const QMimeData& data);

    // Whether a mouse button pressed in the window is still held: the window then has the mouse
    // (Qt's implicit grab, or the hold it takes for the press that ends an in-place edit, which
    // the editor hands on) and an edit may be under way. A menu or a modal window that comes up
    // ends the press (CancelMode), and so does a release the window never saw.
    bool HoldsMouse() const;

    // CCmdTarget: before a (sub-)menu opens, the open context menu (while it shows) sets its
    // items.
    void OnInitMenuPopup(QMenu* menu) override;

    // The data-table highlight in the graph's back effect layer; empty before creation.
    std::shared_ptr<EffHighlightArea> highlightArea;
    // The context menu being shown; empty while none is open.
    std::shared_ptr<WndVarnelGraph_OnShowPopupMenu> currentMenu;

protected:
    // What the window does once the engine made the graph: theme, grid lines of the default
    // axes, date labels, padding, highlight effect and the data pop-up switch, all applied
    // directly. -1 when the engine's creation failed, else 0.
    int OnCreate();

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    BYTE m_modeShown = 0;  // the graph's mode at the last repaint
};

// The graph window's time axis rebuilds its labels with the current date format: every observer
// of the label format of the graph's first time axis is updated with layout flag 4. Nothing
// without a graph or a time axis.
void NotifyDateFormatChanged(WndVarnelGraph& window);
