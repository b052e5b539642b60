// The View, Settings, Tools and Help menus' commands and the commands without a menu item.

#include "app/shell/MainFrameCommands.h"

#include "app/core/AppLayoutInfo.h"
#include "app/core/AppMacroManager.h"
#include "app/core/AppModel.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/AssocExtensionSetupDlg.h"
#include "app/core/IAppServices.h"
#include "app/core/McrDisplayCmds.h"
#include "app/core/McrSettingCmds.h"
#include "app/core/ResourceDll.h"
#include "app/core/ThinData.h"
#include "app/shell/CVarnelGraphApp.h"
#include "app/shell/DlgFeedback.h"
#include "app/shell/GraphOperationSetupDlg.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr unsigned int kStringHelpFile = 1036;      // "VNGraph.chm", beside the program
constexpr unsigned int kStringRestart = 2116;       // "ウィンドウレイアウトをリセットするには、...再起動しますか？"
constexpr unsigned int kStringNoHelpViewer = 2601;  // "ヘルプファイル '%s' を開くアプリケーションがありません。"
constexpr unsigned int kStringNoFolderViewer = 2603;  // "マクロフォルダ '%s' を開くアプリケーションがありません。"

}  // namespace

void MainFrameCommands::RunViewCommand(unsigned int id)
{
    using namespace MainCmd;
    AppModel& model = Model();
    QWidget* main = m_frame.GetMainWindow();

    // The look id is passed whole, while theme and macro ids become 0-based offsets from the start
    // of their ranges; kThemeFirst + 2 selects theme 2.
    if (id >= kLookFirst && id <= kLookLast)
        return m_frame.SetApplicationLook(static_cast<int>(id));
    if (id >= kThemeFirst && id <= kThemeLast)
        return ExecuteCmd(true, std::make_shared<McrThemeSetCurrent>(static_cast<int>(id - kThemeFirst)));
    if (id >= kMacroFirst && id <= kMacroLast) {
        // Without a macro manager the command is taken but nothing runs.
        if (model.macroManager)
            model.macroManager->Run(static_cast<int>(id - kMacroFirst));
        return;
    }

    switch (id) {
    // View.
    case kCelsius:
        return ExecuteCmd(true, std::make_shared<McrViewTemperatureUnit>(13));
    case kFahrenheit:
        return ExecuteCmd(true, std::make_shared<McrViewTemperatureUnit>(14));
    case kPopupValue: {
        // Not an undo step: run once and dropped.
        McrViewPopupValue command(model.popupValueInfo.showValue ? 0 : 1);
        return command.Do();
    }
    case kAddChWithList: {
        // Like the popup value, this runs once outside ExecuteCmd; a missing layout info counts as
        // off, so the command turns the setting on.
        McrSetAddChWithList command(model.layoutInfo && model.layoutInfo->addChWithList ? 0 : 1);
        return command.Do();
    }
    case kDaylightSaving:
        // Each toggle passes the opposite of the current state: 0 when on, 1 when off.
        return ExecuteCmd(true, std::make_shared<McrDaylightSaving>(model.dateInfo.daylight ? 0 : 1));
    case kPaneChannel:
    case kPaneProperty:
    case kPaneDataTable:
    case kPaneAxisCursor:
    case kPaneMemo:
    case kStatusBar:
        // One case serves all panes and the status bar: the id names the pane, whose visibility is
        // flipped.
        return m_frame.ShowPane(id, !m_frame.IsPaneVisible(id));
    case kResetLayout:
        if (ShowConfirm(QString(), LoadResString(kStringRestart), main))
            RestartClearingWorkspace();
        return;
    case kDebugClearRegistry:
        // Unlike Reset Layout, this restarts without asking.
        return RestartClearingWorkspace();

    // Settings and tools.
    case kScaleExprSetup:
    case kDateFormatSetup:
    case kProxySetup:
    case kDewPoint:
    case kMktCalculator:
        // These tools share one part; the command id tells it which one to open.
        return m_frame.Open(FramePart::ToolDialogs, static_cast<int>(id));
    case kDataTableSetup:
        return m_frame.Open(FramePart::DataTablePane, static_cast<int>(id));
    case kGraphOperationSetup:
        return ChooseGraphOperationType();
    case kAssocExtension: {
        AssocExtensionSetupDlg dialog(main);
        // The dialog runs modally and its result is not used.
        dialog.exec();
        return;
    }
    case kOptions:
        return m_frame.Open(FramePart::DefaultValueWindow, 0);
    case kThinData:
        if (ThinData* thinData = m_frame.GetThinData())
            thinData->ShowWnd();
        return;
    case kMacroFolder:
        return OnOpenMacroFolder();
    case kMacroSample:
        return;  // the macro menu's placeholder

    // Help and others.
    case kHelp:
        return OnHelp();
    case kAbout:
        return m_frame.Open(FramePart::AboutDialog, 0);
    case kAutoUpdateCheck:
        return OnAutoUpdateCheck();
    case kFeedback:
        // Feedback needs both the services and an HTTP session; if either is missing the command
        // does nothing.
        if (IAppServices* services = GetAppServices()) {
            if (const WinHttpHelper::Session* session = services->GetHttpSession()) {
                DlgFeedback dialog(*session, main);
                dialog.exec();
            }
        }
        return;
    case kStatusLink:
        return m_frame.OpenStatusLink();
    default:
        // Unknown ids are ignored; unlike the File and Graph handlers, this one returns nothing to
        // tell them apart.
        return;
    }
}

void MainFrameCommands::RestartClearingWorkspace()
{
    // The application object starts the new program at the end of this one's exit, once the close
    // went through and the settings are written: the new program then finds the workspace gone
    // and the file-list socket free.
    if (CVarnelGraphApp* app = CVarnelGraphApp::Instance())
        app->RestartClearingWorkspace();
}

void MainFrameCommands::OnHelp()
{
    IAppServices* services = GetAppServices();
    // The help file is looked up beside the program; without services the folder is empty, so the
    // name is taken relative to the current directory.
    const QString path = QDir(services ? services->GetProgramFolder() : QString()).filePath(LoadResString(kStringHelpFile));
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    // The same message covers a missing file and a file no application would open.
    ShowMessage(QString(), FormatText(LoadResString(kStringNoHelpViewer), {QDir::toNativeSeparators(path)}),
                m_frame.GetMainWindow());
}

void MainFrameCommands::OnOpenMacroFolder()
{
    const AppModel& model = Model();
    if (!model.macroManager)
        return;
    const QString folder = model.macroManager->GetMacroFolder();
    // The folder is created first, since a folder that does not exist cannot be opened; a failure
    // of either step falls through to the message.
    if (CreateFolderRecursive(folder) && QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    ShowMessage(QString(), FormatText(LoadResString(kStringNoFolderViewer), {QDir::toNativeSeparators(folder)}),
                m_frame.GetMainWindow());
}

void MainFrameCommands::OnAutoUpdateCheck()
{
    AppModel& model = Model();
    if (!model.updateInfo)
        return;
    // Flips the setting between 0 and 1 and writes it at once, without going through ExecuteCmd.
    model.updateInfo->autoRecv = model.updateInfo->autoRecv ? 0 : 1;
    model.updateInfo->Save();
}
