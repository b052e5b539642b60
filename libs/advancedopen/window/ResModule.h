#pragma once

// The library's resources: its own (res/) or those of the satellite file beside the library (the
// library's path up to its last '.', then ".rdl") once ResModule::Load has found one. Lookups may
// run on any thread; Load runs on the window thread.

#include "platform/res/FormatText.h"
#include "platform/res/ResourceModule.h"

#include <QString>

#include <memory>

namespace vnadvopen {

// Menu 584: one pop-up per list or tree of the window, named like its class.
inline constexpr unsigned int MenuContext = 584;

// String ids used across the library.
inline constexpr unsigned int IdsVersion = 1000;
inline constexpr unsigned int IdsOemCode = 1017;
inline constexpr unsigned int IdsNoData = 103;
inline constexpr unsigned int IdsSkyLkrPage = 107;
inline constexpr unsigned int IdsDeleteQuestion = 137;
inline constexpr unsigned int IdsWriteFailed = 138;
inline constexpr unsigned int IdsReadFailed = 139;
inline constexpr unsigned int IdsDeviceInfo = 156;
inline constexpr unsigned int IdsHubPage = 157;
inline constexpr unsigned int IdsCommunicating = 163;

namespace ResModule {

// Looks for the satellite beside the library while none is loaded (a missing one is looked for
// again on the next call) and takes menu 584 from whichever resources now serve.
void Load();
// The pop-up of the kept menu 584 whose text equals `name` exactly; null when no pop-up has that
// name or no menu is kept. The pop-up stays valid while the answer is held.
std::shared_ptr<const MenuItemResource> FindSubMenu(const QString& name);

}  // namespace ResModule

// The text of string `id`, at most 1023 units; empty when the id has no text.
QString LoadResString(unsigned int id);
// The dialog's texts; a dialog without any when the resources lack it.
std::shared_ptr<const DialogResource> LoadResDialog(unsigned int id);
// Pictures by id; null when the resources lack them.
QIcon LoadResIcon(unsigned int id);
QImage LoadResBitmap(unsigned int id);
// The text of string `id` with its C placeholders filled.
template <typename... Args>
QString FormatResString(unsigned int id, const Args&... args)
{
    return FormatText(LoadResString(id), args...);
}

}  // namespace vnadvopen
