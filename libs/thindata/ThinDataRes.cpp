/*
 * Keeps one lazily built resource module and the menu taken from it in a function-local static,
 * and forwards the string, dialog and icon lookups to that module.
 */
#include "libs/thindata/ThinDataRes.h"

namespace vnthin {

namespace {

struct Resources {
    ResourceModule module{QStringLiteral("VnGraphThinData")};
    std::shared_ptr<const MenuResource> menu;  // menu 101 as of the last LoadResModule
};

Resources& Res()
{
    // The static is built on first use, so the module exists before any lookup reaches it.
    static Resources resources;
    return resources;
}

}  // namespace

void LoadResModule()
{
    Resources& res = Res();
    if (!res.module.HasSatellite()) {
        // The address of a function in this library is used to find the file the library was
        // loaded from.
        const QString self = ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&LoadResModule));
        if (!self.isEmpty())
            res.module.Load(ResourceModule::LibrarySatellitePath(self));
    }
    res.menu = res.module.LoadMenu(MenuFavorite);
}

QString LoadResString(unsigned int id)
{
    return Res().module.LoadString(id);
}

std::shared_ptr<const DialogResource> LoadResDialog(unsigned int id)
{
    auto dialog = Res().module.LoadDialog(id);
    // The answer is never null: a missing dialog becomes an empty DialogResource, so callers can
    // ask it for control texts without checking.
    return dialog ? dialog : std::make_shared<const DialogResource>();
}

QIcon LoadResIcon(unsigned int id)
{
    return Res().module.LoadIcon(id);
}

std::shared_ptr<const MenuItemResource> FindSubMenu(const QString& name)
{
    const std::shared_ptr<const MenuResource> menu = Res().menu;
    if (!menu)
        return nullptr;
    for (const MenuItemResource& item : menu->items) {
        if (item.text != name)
            continue;
        if (item.kind != MenuItemResource::Popup)
            return nullptr;
        // The aliasing shared_ptr shares ownership of the whole menu, so the item stays valid even
        // after LoadResModule replaces the kept menu.
        return std::shared_ptr<const MenuItemResource>(menu, &item);
    }
    return nullptr;
}

}  // namespace vnthin
