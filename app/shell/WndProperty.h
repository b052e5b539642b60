#pragma once

#include "app/shell/DockPane.h"
#include "app/shell/WndProperty_Base.h"

#include <memory>
#include <vector>

class AppCh;
class PGCAxis;
class PGCCh;
class PGCNull;
class PGCProperty;

namespace vngGraph {
class Axis;
class GCh;
}  // namespace vngGraph

// The property pane (493): shows the selected channels or axes in the program's grids, the graph
// title, the legend or a shape in the default-value library's property window of its kind, and
// the empty grid with nothing selected. Its widget holds the three grids and the five windows,
// each over the whole area, one visible; the caption is the pane's title, followed by what it
// shows (" - チャンネル -"). Refresh re-reads what is shown and falls back to the empty grid when it
// is gone. User-interface thread only.
class WndProperty : public DockPane {
    Q_OBJECT
public:
    static constexpr int kPaneId = 493;
    static constexpr unsigned int kCaption = 2334;  // "プロパティ"

    // `exports`: the library's property windows (tests give a fake library's).
    explicit WndProperty(QWidget* parent, const DefValPropertyExports& exports = DefValPropertyExports::Library());
    // Deletes the library's windows first.
    ~WndProperty() override;

    // Makes the grids and the library windows; false when a grid cannot be made. A library
    // window that cannot be made leaves its kind to report (2001, 0) when it is asked for.
    bool Create();

    void Refresh();
    void CloseObjectWindow();
    void ShowGrid();
    void ShowChannels(std::vector<std::shared_ptr<AppCh>> channels);
    void ShowGraphChannels(std::vector<std::shared_ptr<vngGraph::GCh>> channels);
    void ShowAxes(std::vector<std::shared_ptr<vngGraph::Axis>> axes);
    void ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>& title);
    void ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>& legend);
    void ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>& shape);
    void ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>& shape);
    void ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>& shape);
    // Gives the current grid and the current window the whole area.
    void AdjustLayout();

    PGCProperty* GetCurrentGrid() const { return currentGrid; }
    // Null while a grid is in front.
    WndProperty_Base* GetCurrentObjectWindow() const { return currentObjectWindow; }
    PGCCh& GetChannelGrid() const { return *m_ch; }
    PGCAxis& GetAxisGrid() const { return *m_axis; }
    PGCNull& GetNullGrid() const { return *m_null; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Brings the grid to the front for its objects (already handed to it).
    void ShowObjectGrid(PGCProperty& grid);
    // The grid re-reads its objects into every row, the one being edited included.
    static void RefreshGrid(PGCProperty& grid);
    template <class Wrapper, class Target>
    void ShowObjectWindow(Wrapper& wrapper, const std::shared_ptr<Target>& target);
    // Hides the current grid, makes `grid` current with the alphabetic mode carried over.
    void MakeCurrent(PGCProperty& grid);
    void SetCaption(const QString& title);
    void ShowThePane();

    QWidget* m_area;  // the pane's widget: the grids' and windows' parent
    PGCProperty* currentGrid;
    PGCNull* m_null;
    PGCCh* m_ch;
    PGCAxis* m_axis;
    QString baseCaption;
    WndProperty_Base* currentObjectWindow = nullptr;
    WndProperty_GraphTitle m_graphTitle;
    WndProperty_Legend m_legend;
    WndProperty_ShapeLine m_shapeLine;
    WndProperty_ShapeTextBox m_shapeTextBox;
    WndProperty_ShapeBallon m_shapeBallon;
};
