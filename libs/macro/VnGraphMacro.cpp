#include "VnGraphMacro.h"

#include "libs/macro/MacroEngine.h"

#include <atomic>

namespace {

// Initialisations not yet finalised: a host may initialise more than once.
std::atomic<int> g_initialized{0};

}  // namespace

void VnGraphMacroInitialize()
{
    ++g_initialized;
}

void VnGraphMacroFinalize()
{
    --g_initialized;
}

VnGraphMacroEngine* VnGraphMacroCreate(VnGraphMacroCallbacks* callbacks)
{
    if (!callbacks || g_initialized.load() <= 0)
        return nullptr;
    return new vnmacro::MacroEngine(*callbacks);
}

void VnGraphMacroDelete(VnGraphMacroEngine* engine)
{
    delete engine;
}
