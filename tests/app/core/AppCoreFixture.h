#pragma once

// The application as the core sees it, for the tests: recording services and message box, an
// application state made with them, temporary program and data folders, an empty profile and a
// pinned time zone.

#include "app/core/AppDefValCh.h"
#include "app/core/AppFileManager.h"
#include "app/core/AppModel.h"
#include "app/core/FileLoadResult.h"
#include "app/core/FileOpenUI.h"
#include "app/core/IAppServices.h"
#include "app/core/IMessageBox.h"
#include "core/graph/Graph.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace appcoretest {

class RecordingServices : public IAppServices {
public:
    AppModel* GetAppModel() override { return model; }
    QString GetAppTitle() override { return QStringLiteral("Varnel Graph"); }
    QString GetProgramFolder() override { return programFolder; }
    QString GetProgramFileTitle() override { return QStringLiteral("VarnelGraph"); }
    QString GetDataFolder() override { return dataFolder; }
    CodecKeys GetCodecKeys() override { return {"first test key", "second test key"}; }
    std::shared_ptr<vngGraph::Graph> GetCurrentGraph() override { return graph; }
    QWidget* GetDialogOwner() override { return nullptr; }
    void RefreshFrame() override { ++refreshFrames; }
    bool HasGraphWindow() override { return graphWindow; }
    QString GetMergedMemoText() override { return memo; }
    QByteArray GetInstallationDefaults() override { return installationDefaults; }
    QByteArray GetUserDefaults() override { return userDefaults; }
    void ApplyGdvDocument(const QByteArray& document, const std::shared_ptr<vngGraph::Graph>& target,
                          std::vector<std::shared_ptr<AppDefValCh>>& styles) override
    {
        applied.push_back(document);
        if (applyStyles)
            applyStyles(document, target, styles);
    }
    WinHttpHelper::Session* GetHttpSession() override { return httpSession; }
    std::shared_ptr<vngApp::PopupMenuManager> GetPopupMenuManager() override { return menus; }
    CCmdTarget* GetMainFrameCmdTarget() override { return mainFrame; }
    std::vector<int> GetSelectedChannels() override { return selectedChannels; }

    AppModel* model = nullptr;
    QString programFolder;
    QString dataFolder;
    std::shared_ptr<vngGraph::Graph> graph;
    bool graphWindow = true;
    QString memo;
    int refreshFrames = 0;
    QByteArray installationDefaults;
    QByteArray userDefaults;
    std::vector<QByteArray> applied;
    std::function<void(const QByteArray&, const std::shared_ptr<vngGraph::Graph>&,
                       std::vector<std::shared_ptr<AppDefValCh>>&)>
        applyStyles;
    WinHttpHelper::Session* httpSession = nullptr;
    std::shared_ptr<vngApp::PopupMenuManager> menus;
    CCmdTarget* mainFrame = nullptr;
    std::vector<int> selectedChannels;
};

class RecordingMessageBox : public IMessageBox {
public:
    static constexpr int kExclamation = -1;
    static constexpr int kYesNoCancel = -2;
    static constexpr int kButtons = -3;  // ShowButtons: `buttons` and `icon` hold its arguments

    struct Shown {
        int kind;  // an IMessageBox kind, 0 for the standard box, kExclamation or kYesNoCancel
        QString caption;
        QString text;
        int buttons = -1;
        int icon = -1;
        QWidget* parent = nullptr;  // Show only
    };

    bool Show(int kind, const QString& caption, const QString& text, QWidget* parent) override
    {
        shown.push_back({kind, caption, text, -1, -1, parent});
        if (onShow)
            onShow();
        return answer;
    }
    void ShowStandard(const QString& caption, const QString& text, QWidget*) override
    {
        shown.push_back({0, caption, text});
    }
    void ShowExclamation(const QString& caption, const QString& text, QWidget*) override
    {
        shown.push_back({kExclamation, caption, text});
    }

    Answer AskYesNoCancel(const QString& caption, const QString& text, QWidget*) override
    {
        shown.push_back({kYesNoCancel, caption, text});
        if (onShow)
            onShow();
        return threeWayAnswer;
    }

    Pressed ShowButtons(const QString& caption, const QString& text, Buttons buttons, Icon icon, QWidget*) override
    {
        shown.push_back({kButtons, caption, text, buttons, icon});
        if (onShow)
            onShow();
        return pressed;
    }

    std::vector<Shown> shown;
    bool answer = true;
    Pressed pressed = PressedOk;
    Answer threeWayAnswer = Cancel;
    std::function<void()> onShow;  // runs while the question box is "on screen"
};

// A load dialog that loads nothing: it keeps each list of paths it is asked to load (when given a
// list to keep them in) and runs `during` (when set) while the load runs, as the load's event pump
// would run what arrives meanwhile.
class RecordingLoadDialog : public ILoadFilesDialog {
public:
    explicit RecordingLoadDialog(std::vector<std::vector<QString>>* loads, std::function<void()> during = {})
        : m_loads(loads), m_during(std::move(during))
    {
    }
    void Start(const std::vector<QString>& paths) override
    {
        if (m_loads)
            m_loads->push_back(paths);
        if (m_during)
            m_during();
    }
    bool IsBusy() const override { return false; }
    std::shared_ptr<McrLoadFiles> GetMcrLoadFiles() const override { return nullptr; }
    std::vector<FileLoadResult> GetResults() const override { return {}; }

private:
    std::vector<std::vector<QString>>* m_loads;
    std::function<void()> m_during;
};

// A file dialog that answers the paths (cancelled when there are none) and the CSV separator.
class ScriptedFileDialog : public FileOpenUI {
public:
    explicit ScriptedFileDialog(std::vector<QString> paths, int separator = 0)
        : FileOpenUI(QStringLiteral("Settings"), QStringLiteral("Scripted")), m_paths(std::move(paths)),
          m_separator(separator)
    {
    }
    int Show(FileUIResult& result) override
    {
        result.paths = m_paths;
        result.separator = m_separator;
        return static_cast<int>(m_paths.size());
    }

private:
    std::vector<QString> m_paths;
    int m_separator;
};

// Writes the recorded-data file "<name>.kmx" into `folder`: one channel "<name>" (any text; the
// file escapes it) with `count` samples of a slow wave a minute apart from `unixTime` (seconds).
// Its path.
QString WriteWaveKmx(const QDir& folder, const QString& name, int count = 300, std::int64_t unixTime = 1600000000);

// Writes a user's "mimeapps.list" of 200 other programs' defaults (more than 4 KiB) into
// `configFolder`, made when missing. Its bytes.
QByteArray WriteBusyMimeAppsList(const QString& configFolder);

// Pins the process's time zone for the object's life.
class PinnedTimeZone {
public:
    explicit PinnedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

// Services and message box installed, an empty profile, folders ready, Tokyo time; the state is
// made but not initialised (MakeModel again for a fresh one).
class AppCoreFixture : public ::testing::Test {
protected:
    AppCoreFixture()
    {
        services.programFolder = programDir.path();
        services.dataFolder = dataDir.path();
        InstallAppServices(&services);
        InstallMessageBox(&box);
        ClearProfile();
        MakeModel();
    }
    ~AppCoreFixture() override
    {
        services.model = nullptr;
        model.reset();
        InstallMessageBox(nullptr);
        InstallAppServices(nullptr);
    }

    static void ClearProfile()
    {
        QSettings profile(QStringLiteral("VARNEL CORPORATION"), QStringLiteral("Varnel Graph"));
        profile.clear();
        profile.sync();
    }

    // Destroys the state (which saves what it read) and makes a new one.
    void MakeModel()
    {
        services.model = nullptr;
        model.reset();
        model = std::make_unique<AppModel>();
        services.model = model.get();
    }

    // A start-up parameter file beside the program with update_info and the given extra content.
    void WriteInstalledPrm(const QByteArray& content = QByteArray()) const;

    PinnedTimeZone zone{"Asia/Tokyo"};
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    RecordingServices services;
    RecordingMessageBox box;
    std::unique_ptr<AppModel> model;
};

}  // namespace appcoretest
