/*
 * Answers IAppServices from the CVarnelGraphApp singleton: state, title, folders, codec keys,
 * font, HTTP session and pop-up menus. Frame-owned services answer empty values or do nothing.
 */
#include "app/shell/AppServices.h"

#include "app/defval/GdvDocument.h"
#include "app/shell/CVarnelGraphApp.h"
#include "core/io/StringUtils.h"

#include <QMainWindow>

AppModel* AppServices::GetAppModel()
{
    // The model is the application object's own state, so the pointer stays valid for as long as
    // that object lives.
    return &CVarnelGraphApp::Instance()->GetState();
}

QString AppServices::GetAppTitle()
{
    return CVarnelGraphApp::Instance()->GetAppTitle();
}

QString AppServices::GetProgramFolder()
{
    // Both the folder here and the file title below are derived from the application's programFile
    // path.
    return GetFolderOfPath(CVarnelGraphApp::Instance()->programFile);
}

QString AppServices::GetProgramFileTitle()
{
    return GetFileTitle(CVarnelGraphApp::Instance()->programFile);
}

QString AppServices::GetDataFolder()
{
    return CVarnelGraphApp::Instance()->GetDataFolder();
}

IAppServices::CodecKeys AppServices::GetCodecKeys()
{
    return CVarnelGraphApp::GetCodecKeys();
}

std::shared_ptr<vngGraph::Graph> AppServices::GetCurrentGraph()
{
    // There is no graph without a frame.
    return {};
}

QWidget* AppServices::GetDialogOwner()
{
    // Null until the application has created its main window.
    return CVarnelGraphApp::Instance()->GetMainWindow();
}

// Does nothing; only a frame has a caption and panes to refresh.
void AppServices::RefreshFrame() {}

QByteArray AppServices::GetInstallationDefaults()
{
    return {};
}

QByteArray AppServices::GetUserDefaults()
{
    return {};
}

QFont AppServices::GetUIFont()
{
    return CVarnelGraphApp::Instance()->uiFont;
}

void AppServices::ApplyGdvDocument(const QByteArray& document, const std::shared_ptr<vngGraph::Graph>& graph,
                                   std::vector<std::shared_ptr<AppDefValCh>>& styles)
{
    ::ApplyGdvDocument(document, graph, styles);
}

WinHttpHelper::Session* AppServices::GetHttpSession()
{
    return CVarnelGraphApp::Instance()->GetHttpSession();
}

std::shared_ptr<vngApp::PopupMenuManager> AppServices::GetPopupMenuManager()
{
    return CVarnelGraphApp::Instance()->resourceDll.menus;
}
