#include "app/core/IAppServices.h"

#include "app/core/ResourceDll.h"

#include <atomic>

namespace {

std::atomic<IAppServices*> g_services{nullptr};
std::atomic<IMessageBox*> g_messageBox{nullptr};

constexpr unsigned int kStringLanguageTag = 1009;

}  // namespace

IAppServices::~IAppServices() = default;

WinHttpHelper::Session* IAppServices::GetHttpSession()
{
    return nullptr;
}

void InstallAppServices(IAppServices* services)
{
    g_services.store(services);
}

IAppServices* GetAppServices()
{
    return g_services.load();
}

QString GetAppTitleText()
{
    IAppServices* services = GetAppServices();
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
