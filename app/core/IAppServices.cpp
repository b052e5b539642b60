#include "app/core/IAppServices.h"

#include <atomic>

namespace {

std::atomic<IAppServices*> g_services{nullptr};
std::atomic<IMessageBox*> g_messageBox{nullptr};

}  // namespace

IAppServices::~IAppServices() = default;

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

void InstallMessageBox(IMessageBox* box)
{
    g_messageBox.store(box);
}

IMessageBox* GetMessageBox()
{
    return g_messageBox.load();
}
