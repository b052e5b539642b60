#pragma once

// The library's resources: its own (res/) or those of the satellite file beside the library
// (the library's path up to its last '.', then ".rdl") once LoadResModule has found one. Used on
// the thread that owns the library's windows.

#include "platform/res/ResourceModule.h"

#include <QIcon>
#include <QString>

#include <memory>

namespace vnthin {

// Menu 101, whose pop-up "TcFavorite" is the template tree's context menu.
inline constexpr unsigned int MenuFavorite = 101;
inline constexpr unsigned int IconWindow = 304;

// Looks for the satellite beside the library while none is loaded (a missing one is looked for
// again on the next call) and takes menu 101 from whichever resources now serve.
void LoadResModule();
// Empty when the id has no text.
QString LoadResString(unsigned int id);
// The dialog's texts; a dialog without any when the resources lack it.
std::shared_ptr<const DialogResource> LoadResDialog(unsigned int id);
// Null icon when the id has no picture.
QIcon LoadResIcon(unsigned int id);
// The first top-level pop-up of the kept menu 101 whose text equals `name`; null when none does
// or no menu is kept. The pop-up stays valid while the answer is held.
std::shared_ptr<const MenuItemResource> FindSubMenu(const QString& name);

}  // namespace vnthin
