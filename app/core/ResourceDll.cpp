/*
 * Keeps one resource module for the whole program. A ResourceDll switches it to the satellite
 * beside the executable and back, building the pop-up menus from whichever resources are current.
 * Free, also run by the destructor, clears the menus and unloads only a satellite this instance
 * loaded.
 */
#include "app/core/ResourceDll.h"

#include "platform/widgets/Menus.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

constexpr int MaxStringLength = 511;

}  // namespace

ResourceModule& ResourceDll::ProgramModule()
{
    // Created on first use and shared by every ResourceDll and by LoadResString.
    static ResourceModule module(QStringLiteral("VarnelGraph"));
    return module;
}

ResourceDll::ResourceDll()
    : path(ResourceModule::ProgramSatellitePath(QCoreApplication::applicationFilePath())),
      menus(std::make_shared<vngApp::PopupMenuManager>())
{
}

ResourceDll::~ResourceDll()
{
    Free();
}

void ResourceDll::Load(const std::vector<unsigned int>& menuIds)
{
    module = ProgramModule().Load(path);
    std::vector<std::unique_ptr<QMenu>> loaded;
    for (unsigned int id : menuIds) {
        const auto resource = ProgramModule().LoadMenu(id);
        // A menu that cannot be loaded still gets a null entry, so the menus stay in the order of
        // menuIds.
        loaded.push_back(resource ? CreateMenuFromResource(*resource) : nullptr);
    }
    menus->SetMenus(std::move(loaded));
}

void ResourceDll::Free()
{
    menus->Clear();
    if (module)
        ProgramModule().Unload();
    module = false;
}

QString ResourceDll::LoadString(unsigned int id) const
{
    // left leaves shorter texts unchanged and cuts longer ones to 511 characters.
    return ProgramModule().LoadString(id).left(MaxStringLength);
}

QString LoadResString(unsigned int id)
{
    return ResourceDll::ProgramModule().LoadString(id).left(MaxStringLength);
}
