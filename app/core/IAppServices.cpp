/*
 * Gives the optional members of IAppServices their answers for a shell that does not override
 * them, and keeps the process-wide pointers to the installed services and message box. The
 * defaults describe a frame without panes: nothing done, false, -1, empty texts or lists, null,
 * and a read-only main memo. HasGraphWindow and GetUIFont are the only defaults that ask something
 * else, the current graph and the toolkit font.
 */
#include "app/core/IAppServices.h"

#include "app/core/ResourceDll.h"

#include <QApplication>

#include <atomic>

namespace {

// Atomic so that worker threads can read the pointer written on start-up without a data race; the
// objects are not owned here and are never deleted.
std::atomic<IAppServices*> g_services{nullptr};
std::atomic<IMessageBox*> g_messageBox{nullptr};

constexpr unsigned int kStringLanguageTag = 1009;

}  // namespace

IAppServices::~IAppServices() = default;

WinHttpHelper::Session* IAppServices::GetHttpSession()
{
    return nullptr;
}

std::shared_ptr<vngApp::PopupMenuManager> IAppServices::GetPopupMenuManager()
{
    return nullptr;
}

CCmdTarget* IAppServices::GetMainFrameCmdTarget()
{
    return nullptr;
}

void IAppServices::RefreshCommandStates() {}

bool IAppServices::HasMemoPane()
{
    return false;
}

bool IAppServices::HasTab(const QString&, const QString&)
{
    return false;
}

int IAppServices::FindTabIndex(const QString&, const QString&)
{
    return -1;
}

void IAppServices::AddTab(const QString&, const QString&) {}

void IAppServices::RemoveTab(int) {}

void IAppServices::RemoveExtraTabs() {}

void IAppServices::MergeMemoTabs(const QString&) {}

int IAppServices::GetActiveTab()
{
    return 0;
}

void IAppServices::SetActiveTab(int) {}

QString IAppServices::GetMainMemoLabel()
{
    return QString();
}

bool IAppServices::HasGraphWindow()
{
    // Goes through GetCurrentGraph, so a window that holds no graph also answers false unless the
    // shell overrides this.
    return GetCurrentGraph() != nullptr;
}

QString IAppServices::GetMergedMemoText()
{
    return QString();
}

std::vector<int> IAppServices::GetSelectedChannels()
{
    return {};
}

void IAppServices::SetMainMemoLabel(const QString&) {}

QString IAppServices::GetMainMemoText()
{
    return QString();
}

void IAppServices::SetMainMemoText(const QString&) {}

bool IAppServices::IsMainMemoReadOnly()
{
    // Without a memo pane the main memo is reported not editable.
    return true;
}

void IAppServices::SetMainMemoReadOnly(bool) {}

void IAppServices::CloseObjectWindow() {}

void IAppServices::ShowGrid() {}

void IAppServices::ShowGraphTitle(const std::shared_ptr<vngGraph::GraphTitle>&) {}

void IAppServices::ShowLegend(const std::shared_ptr<vngGraph::GraphLegend>&) {}

void IAppServices::ShowShapeLine(const std::shared_ptr<vngGraph::ShapeLine>&) {}

void IAppServices::ShowShapeTextBox(const std::shared_ptr<vngGraph::ShapeTextBox>&) {}

void IAppServices::ShowShapeBallon(const std::shared_ptr<vngGraph::ShapeBallon>&) {}

void IAppServices::ShowAxes(const std::vector<std::shared_ptr<vngGraph::Axis>>&) {}

void IAppServices::ShowGraphChannels(const std::vector<std::shared_ptr<vngGraph::GCh>>&) {}

void IAppServices::ShowChannels(const std::vector<std::shared_ptr<AppCh>>&) {}

bool IAppServices::IsPropertyPaneVisible()
{
    return false;
}

bool IAppServices::IsPropertyPaneAutoHide()
{
    return false;
}

void IAppServices::ShowPane(bool, bool, bool) {}

void IAppServices::AdjustLayout() {}

void IAppServices::NotifyDateFormatChanged() {}

QFont IAppServices::GetUIFont()
{
    return QApplication::font();
}

void InstallAppServices(IAppServices* services)
{
    // Replaces any earlier installation; null uninstalls, and GetAppServices then returns null.
    g_services.store(services);
}

IAppServices* GetAppServices()
{
    return g_services.load();
}

QString GetAppTitleText()
{
    IAppServices* services = GetAppServices();
    // Without services the title is empty rather than a failed call.
    return services ? services->GetAppTitle() : QString();
}

QString GetVersionText()
{
    return QStringLiteral("1.16.0 ") + LoadResString(kStringLanguageTag);
}

void InstallMessageBox(IMessageBox* box)
{
    g_messageBox.store(box);
}

IMessageBox* GetMessageBox()
{
    return g_messageBox.load();
}
