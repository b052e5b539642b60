#include "app/core/AppModel.h"

#include "app/core/AppCh.h"
#include "app/core/AppDefValCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppMacroManager.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/DebugLoggerStr.h"
#include "app/core/IAppServices.h"
#include "app/core/PrmScaleExpr.h"
#include "app/core/ResourceDll.h"
#include "core/base/SeriousError.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphStuff.h"
#include "kits/propgrid/PGPBase.h"
#include "kits/propgrid/PGPDropDownList.h"

namespace {

constexpr unsigned int kStringNoConversion = 2347;  // "変換しない"
// The font-style names of the property-grid items: regular, italic, bold, bold italic.
constexpr unsigned int kStringFontStyles[4] = {2104, 2102, 2101, 2103};

// Device types whose values add up over time; their channels start hidden.
bool IsCumulativeType(int type)
{
    switch (type) {
    case 329: case 341: case 333: case 334: case 589: case 590:
        return true;
    default:
        return false;
    }
}

// Runs a step of the history; the main frame refreshes its caption when the step changed the
// modified state.
template <class Step>
void RefreshFrameOnChange(const AppModel& model, Step&& step)
{
    const bool modified = model.IsModified();
    step();
    if (model.IsModified() != modified) {
        if (IAppServices* services = GetAppServices())
            services->RefreshFrame();
    }
}

}  // namespace

AppModel::AppModel()
    : layoutInfo(std::make_shared<AppLayoutInfo>()),
      title(std::make_shared<vngApp::AppTitle>()),
      updateInfo(std::make_shared<AppRecvUpdateInfo>()),
      macroManager(std::make_shared<AppMacroManager>())
{
    // Undo and Redo follow the history whichever way it changed: a command of the graph window,
    // a dialog, a load.
    history.onChange = [] {
        if (IAppServices* services = GetAppServices())
            services->RefreshCommandStates();
    };
}

AppModel::~AppModel() = default;

bool AppModel::Initialize()
{
    if (!ReadStartupParamFiles())
        return false;
    WinHttpHelper::GetLogger() = std::make_unique<AppStuff::DebugLoggerStr>();
    history.Clear();
    dateInfo.InitTimeZone();
    dateInfo.Load();
    // The program's own copy of the grid items' texts; the window libraries set theirs.
    vngMFC::mixedText.clear();
    for (int i = 0; i < 4; ++i)
        vngMFC::PGPFontStyle::styleNames[i] = LoadResString(kStringFontStyles[i]);

    IAppServices* services = GetAppServices();
    scaleExprInfo.path = (services ? services->GetDataFolder() : QString()) + QStringLiteral("/ScaleExprInfo.dat");
    ReadScaleExprInfo();
    auto builtIn = std::make_shared<PrmScaleExpr>();
    builtIn->name = LoadResString(kStringNoConversion);
    builtIn->inputMode = 1;
    builtIn->inputSlope = QStringLiteral("1.0");
    builtIn->inputIntercept = QStringLiteral("0.0");
    builtIn->deletable = 0;
    builtIn->editable = 0;
    builtIn->Compute();
    scaleExprInfo.builtIn = std::move(builtIn);

    layoutInfo->Load();
    macroManager->Initialize();
    popupValueInfo.Load();
    updateInfo->Load();
    ResetTitle();
    return true;
}

int AppModel::Finalize()
{
    updateInfo->CancelRequest();
    SaveSettings();
    Reset();
    return 1;
}

void AppModel::SaveSettings()
{
    SaveChangedScaleExprInfo();
    layoutInfo->Save();
    // What the state writes as it goes, written now with the exit's other settings.
    dateInfo.Save();
    macroManager->SaveRunCount();
}

void AppModel::Reset()
{
    channels.clear();
    history.Clear();
    m_modifiedOutsideHistory = false;
    fileManager.Clear();
    layoutInfo->useTempTheme = 0;
    ResetTitle();
    isEmpty = 1;
}

void AppModel::ResetTitle()
{
    *title = vngApp::AppTitle{GetAppTitleText(), QStringLiteral(" - "), QString()};
}

void AppModel::ResetChStyles()
{
    IAppServices* services = GetAppServices();
    if (services == nullptr)
        return;
    for (const QByteArray& document : {services->GetInstallationDefaults(), services->GetUserDefaults()}) {
        if (document.isEmpty())
            continue;
        try {
            services->ApplyGdvDocument(document, services->GetCurrentGraph(), chStyles);
        } catch (const UserAbort&) {
            // A damaged document was reported; it is skipped, so that starting and resetting go on.
        }
        nextChStyle = 0;
    }
}

void AppModel::ApplyNextChStyle(AppCh& channel)
{
    if (!chStyles.empty()) {
        if (nextChStyle >= chStyles.size())
            nextChStyle = 0;
        chStyles[nextChStyle]->ApplyTo(channel);
        if (++nextChStyle >= chStyles.size())
            nextChStyle = 0;
    }
    if (channel.kind.isDeviceType && IsCumulativeType(channel.kind.deviceType) && channel.IsVisible()) {
        channel.SetFlags(channel.GetFlags() & ~vngGraph::Glyph::FlagVisible);
        channel.Invalidate(0x44);
    }
}

bool AppModel::IsModified() const
{
    if (isEmpty != 0)
        return false;
    if (fileManager.docKind == AppFileManager::kNoDocument)
        return true;
    // Steps since the load or the last save, and changes outside the history, are in no file:
    // a recorded-data file holds none of the session's edits either.
    if (!history.IsClean() || m_modifiedOutsideHistory)
        return true;
    if (fileManager.docKind == AppFileManager::kGraphDocument)
        return false;
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    return graph && !vngGraph::GraphStuff::GetShapeList(*graph).empty();
}

void AppModel::SetModifiedOutsideHistory()
{
    RefreshFrameOnChange(*this, [this] { m_modifiedOutsideHistory = true; });
}

void AppModel::MarkClean()
{
    history.MarkClean();
    m_modifiedOutsideHistory = false;
}

QString AppModel::UpdateTitle() const
{
    return MakeDocumentTitle(*title, IsModified());
}

void AppModel::ExecuteCmd(bool run, const std::shared_ptr<Cmd>& command)
{
    RefreshFrameOnChange(*this, [&] { history.Execute(run, command); });
}

std::vector<FileLoadResult> AppModel::LoadFiles(const std::vector<QString>& paths)
{
    const bool wasEmpty = isEmpty != 0;
    std::vector<FileLoadResult> results = fileManager.LoadFiles(paths);
    if (results.empty())
        return results;  // refused: another load is running
    if (wasEmpty) {
        history.Clear();
        m_modifiedOutsideHistory = false;
    }
    if (title)
        title->docPath = fileManager.docPath;
    if (IAppServices* services = GetAppServices())
        services->RefreshFrame();
    return results;
}

void AppModel::Undo()
{
    RefreshFrameOnChange(*this, [&] { history.Undo(); });
}

void AppModel::Redo()
{
    RefreshFrameOnChange(*this, [&] { history.Redo(); });
}

AppModel* FindAppModel()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetAppModel() : nullptr;
}

AppModel& GetAppModel()
{
    AppModel* model = FindAppModel();
    if (model == nullptr)
        throw SeriousError("AppModel", 1);
    return *model;
}

std::shared_ptr<vngGraph::Graph> GetCurrentGraph()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetCurrentGraph() : nullptr;
}

std::shared_ptr<vngGraph::Graph> RequireCurrentGraph()
{
    std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    if (!graph)
        throw SeriousError("AppModel", 2);
    return graph;
}
