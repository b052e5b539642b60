/*
 * Maps each main-window command id to its enable and check rule from a CommandState snapshot, and
 * gives the fixed shortcut keys. The id ranges (recent files, looks, themes, macros) are tested
 * before the switch. A command with no case gets an empty CommandUi, so its item is left
 * untouched. Enable leaves the check mark alone, while Check sets both. The graph's commands rely
 * on graphMode being -1 when there is no graph window.
 */
#include "app/shell/MainFrameCommands.h"

namespace {

CommandUi Enable(bool enabled)
{
    // nullopt leaves the item's check mark as it is, unlike Check.
    return CommandUi{true, enabled, std::nullopt};
}

CommandUi Check(bool checked, bool enabled = true)
{
    return CommandUi{true, enabled, checked};
}

bool Has(const CommandState& state, FramePart part)
{
    // Parts the frame lacks are absent from the set, so the commands that need them come out
    // disabled.
    return state.parts.count(part) != 0;
}

}  // namespace

CommandUi GetCommandUi(unsigned int id, const CommandState& state)
{
    using namespace MainCmd;
    const bool document = state.documentPresent;
    const bool channels = state.channelsPresent;
    // The graph's commands need the graph window as well.
    const bool window = state.graphMode >= 0;
    const int mode = state.graphMode;

    if (id >= kFileMruFirst && id <= kFileMruLast)
        return CommandUi{};  // the items are the list's (MainFrameCommands::OnUpdateCmdUI)
    if (id >= kLookFirst && id <= kLookLast)
        return Check(state.applicationLook == static_cast<int>(id));
    if (id >= kThemeFirst && id <= kThemeLast)
        return Check(!state.tempTheme && state.themeIndex == static_cast<int>(id - kThemeFirst), document);
    if (id >= kMacroFirst && id <= kMacroLast)
        return Enable(Has(state, FramePart::MacroBridge));

    switch (id) {
    // File.
    case kFileNew:
    case kFileSave:
    case kFileSaveAs:
        return Enable(document);
    case kExportCsv:
        return Enable(channels);
    case kAdvancedOpen:
        return Enable(Has(state, FramePart::AdvancedOpen));
    case kSkyLocker:
        return Enable(Has(state, FramePart::SkyLocker));
    case kLogHub:
        return Enable(Has(state, FramePart::LogHub));
    case kPrintGraph:
        return Enable(document && Has(state, FramePart::GraphPrint));
    case kPrintDataTable:
        return Enable(document && Has(state, FramePart::DataTablePrint));

    // Edit and the graph's tool buttons.
    case kUndo:
        return Enable(state.canUndo);
    case kRedo:
        return Enable(state.canRedo);
    case kCopyGraph:
        return Enable(document && window);
    case kInsertRectangle:
        return Check(mode == 5, document && window);
    case kInsertLine:
        return Check(mode == 6, document && window);
    case kInsertArrow:
        return Check(mode == 7, document && window);
    case kInsertTextBox:
        return Check(mode == 8, document && window);
    case kInsertBalloon:
        return Check(mode == 9, document && window);
    case kModeSelect:
        // Select is checked in modes 0 and 1 and scroll only in mode 1, so in mode 1 both buttons
        // show checked.
        return Check(mode == 0 || mode == 1, channels && window);
    case kModeScroll:
        return Check(mode == 1, channels && window);
    case kZoom:
    case kZoomX:
    case kZoomY:
    case kFitGraph:
    case kDeleteOutsideData:
        return Enable(channels && window);
    case kZoomSplit:
        // The split button is checked in any of the modes 2, 3 and 4.
        return Check(mode == 4 || mode == 2 || mode == 3, channels && window);
    case kSelectAllChannels:
        return Enable(channels && Has(state, FramePart::ChannelTable));
    case kMergeDeleteSources:
    case kMergeKeepSources:
        // Merging needs at least two selected channels. The count comes from GetSelectedChannels,
        // whose default is empty.
        return Enable(state.selectedChannels >= 2);
    case kDeleteChannels:
        return Enable(state.selectedChannels >= 1);
    case kChannelTimeOffset:
    case kChannelDeleteData:
        return Enable(state.selectedChannels >= 1 && Has(state, FramePart::ChannelDialogs));
    case kGraphTitleProperty:
    case kLegendProperty:
        return Enable(document && window);
    case kAxisProperty:
    case kShapeProperty:
        return Enable(document && Has(state, FramePart::PropertyDialogs));
    case kGraphTitleVisible:
        return Check(state.titleVisible, window);

    // View.
    case kCelsius:
        // Any unit other than 13 or 14 leaves both temperature items unchecked.
        return Check(state.temperatureUnit == 13, document);
    case kFahrenheit:
        return Check(state.temperatureUnit == 14, document);
    case kPopupValue:
        return Check(state.showValue, document);
    case kAddChWithList:
        return Check(state.addChWithList);
    case kDaylightSaving:
        return Check(state.daylight);
    case kPaneChannel:
    case kPaneProperty:
    case kPaneDataTable:
    case kPaneAxisCursor:
    case kPaneMemo:
    case kStatusBar:
        // Checked from the set that GatherState fills by asking the frame about each of these six
        // commands.
        return Check(state.visiblePanes.count(id) != 0);

    // Settings and tools.
    case kScaleExprSetup:
    case kDateFormatSetup:
    case kProxySetup:
        return Enable(Has(state, FramePart::ToolDialogs));
    case kDataTableSetup:
        return Enable(Has(state, FramePart::DataTablePane));
    case kOptions:
        return Enable(Has(state, FramePart::DefaultValueWindow));
    case kDewPoint:
    case kMktCalculator:
        return Enable(document && Has(state, FramePart::ToolDialogs));
    case kThinData:
        // Needs the frame's thinning bridge, which is tested directly rather than as a FramePart.
        return Enable(document && state.thinDataWindow);
    case kMacroFolder:
        return Enable(Has(state, FramePart::MacroBridge));

    // Help and others.
    case kAbout:
        return Enable(Has(state, FramePart::AboutDialog));
    case kAutoUpdateCheck:
        return Check(state.autoUpdateCheck);
    case kDebugHistory:
        // Disabled in every state. HasCommandHandler does not list it either, so OnCommand rejects
        // it before this rule.
        return Enable(false);
    default:
        return CommandUi{};
    }
}

QList<QKeySequence> GetCommandShortcuts(unsigned int id)
{
    using namespace MainCmd;
    // Only these eight commands have shortcut keys; any other id gets an empty list.
    switch (id) {
    case kFileNew: return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case kFileOpen: return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case kFileSave: return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case kUndo: return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case kRedo: return {QKeySequence(Qt::CTRL | Qt::Key_Y)};
    case kPrintGraph: return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case kPrintDataTable: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)};
    case kAdvancedOpen: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)};
    default: return {};
    }
}
