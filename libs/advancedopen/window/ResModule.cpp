/*
 * Keeps one resource module and the menu 584 taken from it for the whole process. Load finds the
 * satellite and swaps in a freshly loaded menu under a mutex. FindSubMenu copies the shared
 * pointer under the same mutex and walks its copy outside the lock, so a Load running meanwhile
 * cannot free the menu being searched. The string, dialog, icon and bitmap lookups go straight to
 * the module.
 */
#include "libs/advancedopen/window/ResModule.h"

#include <mutex>

namespace vnadvopen {

namespace {

constexpr qsizetype MaxStringLength = 1023;

struct Resources {
    ResourceModule module{QStringLiteral("VnGraphAdvancedOpen")};
    std::mutex menuMutex;
    std::shared_ptr<const MenuResource> menu;  // menu 584 as of the last Load
};

Resources& Res()
{
    // A function-local static, built on first use; C++ makes that first construction thread-safe.
    static Resources resources;
    return resources;
}

}  // namespace

namespace ResModule {

void Load()
{
    Resources& res = Res();
    if (!res.module.HasSatellite()) {
        // The address of Load lies in this library's own code, so the module holding it gives the
        // library's path.
        const QString self = ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&Load));
        if (!self.isEmpty())
            res.module.Load(ResourceModule::LibrarySatellitePath(self));
    }
    // The menu is loaded outside the lock; only the swap of the pointer is guarded.
    auto menu = res.module.LoadMenu(MenuContext);
    const std::lock_guard lock(res.menuMutex);
    res.menu = std::move(menu);
}

std::shared_ptr<const MenuItemResource> FindSubMenu(const QString& name)
{
    Resources& res = Res();
    std::shared_ptr<const MenuResource> menu;
    {
        const std::lock_guard lock(res.menuMutex);
        menu = res.menu;
    }
    if (!menu)
        return nullptr;
    // Items by position until one without text (a separator) ends the walk.
    for (const MenuItemResource& item : menu->items) {
        if (item.kind == MenuItemResource::Separator || item.text.isEmpty())
            return nullptr;
        if (item.kind == MenuItemResource::Popup && item.text == name)
            return std::shared_ptr<const MenuItemResource>(menu, &item);
    }
    return nullptr;
}

}  // namespace ResModule

QString LoadResString(unsigned int id)
{
    return Res().module.LoadString(id).left(MaxStringLength);
}

std::shared_ptr<const DialogResource> LoadResDialog(unsigned int id)
{
    auto dialog = Res().module.LoadDialog(id);
    // An empty dialog takes the place of null, so a caller always gets an object.
    return dialog ? dialog : std::make_shared<const DialogResource>();
}

QIcon LoadResIcon(unsigned int id)
{
    return Res().module.LoadIcon(id);
}

QImage LoadResBitmap(unsigned int id)
{
    return Res().module.LoadBitmap(id);
}

}  // namespace vnadvopen
