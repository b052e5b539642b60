// The Edit menu's commands of the graph and the channels, and the graph's tool buttons.

#include "app/shell/MainFrameCommands.h"

#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/McrChDeleteOutsideData.h"
#include "app/core/McrGraphCmds.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphTitle.h"

namespace {

// The graph modes of the insert, scroll and zoom commands.
int GraphModeOf(unsigned int id)
{
    using namespace MainCmd;
    // Maps each mode command to the window's mode number; -1 marks every other id, which
    // RunGraphCommand then looks up in its switch.
    switch (id) {
    case kModeSelect: return 0;
    case kModeScroll: return 1;
    case kZoomX: return 2;
    case kZoomY: return 3;
    case kZoom: return 4;
    case kInsertRectangle: return 5;
    case kInsertLine: return 6;
    case kInsertArrow: return 7;
    case kInsertTextBox: return 8;
    case kInsertBalloon: return 9;
    default: return -1;
    }
}

}  // namespace

bool MainFrameCommands::RunGraphCommand(unsigned int id)
{
    using namespace MainCmd;
    WndVarnelGraph* window = m_frame.GetGraphWindow();
    const std::shared_ptr<vngGraph::Graph> graph = window ? window->GetGraph() : nullptr;

    // A mode command counts as handled even when there is no graph window to change.
    if (const int mode = GraphModeOf(id); mode >= 0) {
        if (window)
            window->SetMode(static_cast<BYTE>(mode));
        // Modes 2 to 4 are the three zoom commands; the last one chosen is kept for the split
        // button, which later repeats it.
        if (mode >= 2 && mode <= 4)
            m_frame.SetZoomSplitCommand(id);
        return true;
    }
    switch (id) {
    case kZoomSplit:
        // OnZoom runs the kept command through this function again, setting the mode and storing
        // the same id once more.
        OnZoom(m_frame.GetZoomSplitCommand());
        return true;
    case kCopyGraph:
        if (window)
            window->CopyGraphBitmap();
        return true;
    case kFitGraph:
        if (window)
            window->FitGraph();
        return true;
    case kSelectAllChannels:
    case kMergeDeleteSources:
    case kMergeKeepSources:
    case kDeleteChannels:
        // The command id itself is passed on, so one part serves several commands.
        m_frame.Open(FramePart::ChannelTable, static_cast<int>(id));
        return true;
    case kChannelTimeOffset:
    case kChannelDeleteData:
        m_frame.Open(FramePart::ChannelDialogs, static_cast<int>(id));
        return true;
    case kDeleteOutsideData:
        // Graph commands need a window with a graph; without one they still count as handled and
        // do nothing.
        if (graph)
            ExecuteCmd(true, std::make_shared<McrChDeleteOutsideData>(graph));
        return true;
    case kGraphTitleProperty:
        if (graph && GetAppServices())
            GetAppServices()->ShowGraphTitle(graph->GetTitle());
        return true;
    case kLegendProperty:
        if (graph && GetAppServices())
            GetAppServices()->ShowLegend(graph->GetLegend());
        return true;
    case kAxisProperty:
    case kShapeProperty:
        m_frame.Open(FramePart::PropertyDialogs, static_cast<int>(id));
        return true;
    case kGraphTitleVisible:
        // The toggle is computed from the current visibility: a shown title gives 0, a hidden one
        // 1.
        if (graph && graph->GetTitle())
            ExecuteCmd(true, std::make_shared<McrGraphTitleVisible>(graph, graph->GetTitle()->IsVisible() ? 0 : 1));
        return true;
    default:
        return false;
    }
}

void MainFrameCommands::OnZoom(unsigned int id)
{
    // The split button repeats only the zooms; anything else it might show does nothing.
    if (id == MainCmd::kZoom || id == MainCmd::kZoomX || id == MainCmd::kZoomY)
        RunGraphCommand(id);
}
