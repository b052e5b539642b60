#pragma once

#include "app/core/AppModel.h"
#include "app/core/IAppServices.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Just enough of the application for the panes' benchmarks: its state and nothing of a frame.
class BenchServices : public IAppServices {
public:
    AppModel* GetAppModel() override { return model.get(); }
    QString GetAppTitle() override { return QStringLiteral("Varnel Graph"); }
    QString GetProgramFolder() override { return QString(); }
    QString GetProgramFileTitle() override { return QStringLiteral("VarnelGraph"); }
    QString GetDataFolder() override { return QString(); }
    CodecKeys GetCodecKeys() override { return {}; }
    std::shared_ptr<vngGraph::Graph> GetCurrentGraph() override { return nullptr; }
    QWidget* GetDialogOwner() override { return nullptr; }
    void RefreshFrame() override {}
    QByteArray GetInstallationDefaults() override { return {}; }
    QByteArray GetUserDefaults() override { return {}; }
    void ApplyGdvDocument(const QByteArray&, const std::shared_ptr<vngGraph::Graph>&,
                          std::vector<std::shared_ptr<AppDefValCh>>&) override
    {
    }

    std::unique_ptr<AppModel> model;  // made once these services are installed: it reads settings
};
