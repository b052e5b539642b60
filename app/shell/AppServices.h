#pragma once

#include "app/core/IAppServices.h"

// The application's services as the application object answers them: its state, title, program
// and data folders, codec keys, font, HTTP session and pop-up menus. What belongs to the main
// frame answers as if there were none (no graph, no refresh, no default-value documents, the panes
// missing); the main frame derives from this class, answers its part, and serves the program from
// its creation on (CVarnelGraphApp installs a frame that is an IAppServices).
class AppServices : public IAppServices {
public:
    AppModel* GetAppModel() override;
    QString GetAppTitle() override;
    QString GetProgramFolder() override;
    QString GetProgramFileTitle() override;
    QString GetDataFolder() override;
    CodecKeys GetCodecKeys() override;
    std::shared_ptr<vngGraph::Graph> GetCurrentGraph() override;
    // The main window once it exists; null before.
    QWidget* GetDialogOwner() override;
    void RefreshFrame() override;
    QByteArray GetInstallationDefaults() override;
    QByteArray GetUserDefaults() override;
    QFont GetUIFont() override;
    void ApplyGdvDocument(const QByteArray& document, const std::shared_ptr<vngGraph::Graph>& graph,
                          std::vector<std::shared_ptr<AppDefValCh>>& styles) override;
    WinHttpHelper::Session* GetHttpSession() override;
    // The pop-up menus of the program's resources.
    std::shared_ptr<vngApp::PopupMenuManager> GetPopupMenuManager() override;
};
