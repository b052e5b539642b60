/*
 * Gathers the application state and runs the main window's commands through the shared rules.
 * GatherState reads the model, the frame's graph window, panes and parts into a CommandState.
 * OnCommand and OnUpdateCmdUI both pass that state to GetCommandUi, so a command runs only when
 * its item would be enabled. Run tries the file, graph and view handlers in turn. IMainFrameParts'
 * defaults report no parts, no selection and zero columns, so part-dependent commands stay
 * disabled unless the frame overrides them.
 */
#include "app/shell/MainFrameCommands.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/FileOpenUI.h"
#include "app/core/IAppServices.h"
#include "app/shell/WndVarnelGraph.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphTitle.h"
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

IMainFrameParts::~IMainFrameParts() = default;

bool IMainFrameParts::Has(FramePart)
{
    return false;
}

void IMainFrameParts::Open(FramePart, int) {}

std::vector<int> IMainFrameParts::GetSelectedChannels()
{
    return {};
}

int IMainFrameParts::GetDataTablePrintColumnMax()
{
    return 0;
}

MainFrameCommands::MainFrameCommands(IMainFrameParts& frame)
    : makeOpenDialog([] { return std::make_unique<FileUILoadFile>(); }), m_frame(frame)
{
}

MainFrameCommands::~MainFrameCommands() = default;

AppModel& MainFrameCommands::Model() const
{
    return GetAppModel();
}

CommandState MainFrameCommands::GatherState() const
{
    CommandState state;
    const AppModel& model = Model();
    state.documentPresent = model.isEmpty == 0;
    state.channelsPresent = !model.channels.empty();
    state.canUndo = model.history.CanUndo();
    state.canRedo = model.history.CanRedo();
    // Only the number of selected channels is kept; their positions are dropped.
    state.selectedChannels = static_cast<int>(m_frame.GetSelectedChannels().size());
    // Without a graph window, graphMode stays -1 and titleVisible false, which disables the
    // graph's commands.
    if (const WndVarnelGraph* window = m_frame.GetGraphWindow()) {
        state.graphMode = window->GetMode();
        state.mouseCaptured = window->HoldsMouse();
        if (const std::shared_ptr<vngGraph::Graph> graph = window->GetGraph())
            state.titleVisible = graph->GetTitle() && graph->GetTitle()->IsVisible();
    }
    // Without layoutInfo, the unit stays 13 (Celsius) and the theme index stays 0.
    if (model.layoutInfo) {
        state.temperatureUnit = model.layoutInfo->viewTemperatureUnit;
        state.addChWithList = model.layoutInfo->addChWithList != 0;
        state.tempTheme = model.layoutInfo->useTempTheme != 0;
        state.themeIndex = model.layoutInfo->themeIndex;
    }
    state.showValue = model.popupValueInfo.showValue != 0;
    state.daylight = model.dateInfo.daylight;
    state.autoUpdateCheck = model.updateInfo && model.updateInfo->autoRecv != 0;
    state.applicationLook = m_frame.GetApplicationLook();
    state.thinDataWindow = m_frame.GetThinData() != nullptr;
    using namespace MainCmd;
    // Only these six commands are asked about, so visiblePanes holds nothing else.
    for (unsigned int pane : {kPaneChannel, kPaneProperty, kPaneDataTable, kPaneAxisCursor, kPaneMemo, kStatusBar}) {
        if (m_frame.IsPaneVisible(pane))
            state.visiblePanes.insert(pane);
    }
    for (FramePart part : {FramePart::AdvancedOpen, FramePart::SkyLocker, FramePart::LogHub, FramePart::GraphPrint,
                           FramePart::DataTablePrint, FramePart::DataTablePane, FramePart::ChannelTable, FramePart::ChannelDialogs,
                           FramePart::PropertyDialogs, FramePart::ToolDialogs, FramePart::AboutDialog,
                           FramePart::DefaultValueWindow}) {
        if (m_frame.Has(part))
            state.parts.insert(part);
    }
    // MacroBridge comes from the model's macro manager rather than the frame's Has, so it stays
    // outside the loop above.
    if (model.macroManager)
        state.parts.insert(FramePart::MacroBridge);
    return state;
}

bool MainFrameCommands::HasCommandHandler(unsigned int id) const
{
    using namespace MainCmd;
    // Whole id ranges are accepted here; GetCommandUi decides which of their ids are enabled.
    if ((id >= kFileMruFirst && id <= kFileMruLast) || (id >= kLookFirst && id <= kLookLast) ||
        (id >= kThemeFirst && id <= kThemeLast) || (id >= kMacroFirst && id <= kMacroLast))
        return true;
    switch (id) {
    case kFileNew: case kFileOpen: case kFileSave: case kFileSaveAs: case kAdvancedOpen: case kSkyLocker:
    case kLogHub: case kExportCsv: case kPrintGraph: case kPrintDataTable: case kAppExit:
    case kUndo: case kRedo: case kCopyGraph: case kInsertTextBox: case kInsertLine: case kInsertArrow:
    case kInsertRectangle: case kInsertBalloon: case kModeSelect: case kModeScroll: case kZoom: case kZoomX:
    case kZoomY: case kZoomSplit: case kFitGraph: case kSelectAllChannels: case kMergeDeleteSources:
    case kMergeKeepSources: case kDeleteChannels: case kChannelTimeOffset: case kChannelDeleteData:
    case kDeleteOutsideData: case kGraphTitleProperty: case kLegendProperty: case kAxisProperty:
    case kShapeProperty: case kGraphTitleVisible:
    case kCelsius: case kFahrenheit: case kPopupValue: case kAddChWithList: case kDaylightSaving:
    case kPaneChannel: case kPaneProperty: case kPaneDataTable: case kPaneAxisCursor: case kPaneMemo:
    case kStatusBar: case kResetLayout:
    case kScaleExprSetup: case kDataTableSetup: case kDateFormatSetup: case kGraphOperationSetup:
    case kAssocExtension: case kProxySetup: case kOptions: case kDewPoint: case kMktCalculator: case kThinData:
    case kMacroSample: case kMacroFolder:
    case kHelp: case kAbout: case kAutoUpdateCheck: case kFeedback: case kStatusLink: case kDebugClearRegistry:
        return true;
    default:
        return false;
    }
}

bool MainFrameCommands::OnCommand(unsigned int id)
{
    // The checks run in order: handler, running load, then rule. A rejected command returns false
    // and runs nothing.
    if (!HasCommandHandler(id))
        return false;
    // The load's event pump delivers commands too; none may change the channels or the document
    // under the running load.
    if (Model().fileManager.IsLoading())
        return false;
    // The rule is checked again at run time, so an accelerator of a disabled command does nothing
    // even when no menu was updated.
    if (!GetCommandUi(id, GatherState()).enabled)
        return false;
    GuardEntry([this, id] { Run(id); });
    return true;
}

bool MainFrameCommands::OnUpdateCmdUI(CCmdUI& ui)
{
    // The first recent-file id stands for the whole list and is filled by UpdateRecentFileItems
    // instead of by a rule.
    if (ui.m_nID == MainCmd::kFileMruFirst) {
        UpdateRecentFileItems(ui);
        return true;
    }
    const CommandUi rule = GetCommandUi(ui.m_nID, GatherState());
    // Without a rule, the item is left as it is and false goes back to the caller.
    if (!rule.hasRule)
        return false;
    ui.Enable(rule.enabled);
    // Only rules that carry a check value touch the check mark.
    if (rule.checked)
        ui.SetCheck(*rule.checked ? 1 : 0);
    return true;
}

void MainFrameCommands::UpdateMenu(QMenu& menu)
{
    // The recent-file update replaces items of the menu while it runs.
    QList<QPointer<QAction>> actions;
    // The actions are copied into guarded pointers first, so an action deleted during the update
    // reads as null and is skipped.
    for (QAction* action : menu.actions())
        actions.append(action);
    for (const QPointer<QAction>& action : actions) {
        if (!action)
            continue;
        if (QMenu* sub = action->menu()) {
            UpdateMenu(*sub);
            continue;
        }
        const unsigned int id = CommandId(action);
        // Id 0 is an item without a command. The recent-file items after the first are skipped,
        // since the first one's update makes them.
        if (id == 0 || (id > MainCmd::kFileMruFirst && id <= MainCmd::kFileMruLast))
            continue;
        CCmdUI ui(&menu, action, id);
        ui.DoUpdate(this, true);
    }
}

void MainFrameCommands::Run(unsigned int id)
{
    // Each Run* returns false for ids of another menu, so the first handler that owns the id runs
    // it and RunViewCommand takes the rest.
    if (!RunFileCommand(id) && !RunGraphCommand(id))
        RunViewCommand(id);
}
