#include "VnGraphMacro.h"

#include "libs/macro/MacroEngine.h"
#include "libs/macro/ScriptThread.h"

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
    vnmacro::MacroEngine::JoinKeptThreads();
}

VnGraphMacroEngine* VnGraphMacroCreate(VnGraphMacroCallbacks* callbacks)
{
    if (!callbacks || g_initialized.load() <= 0)
        return nullptr;
    return new vnmacro::MacroEngine(*callbacks);
}

void VnGraphMacroDelete(VnGraphMacroEngine* engine)
{
    // Every engine is made here. The host need not wait for the release of the last run's script
    // engine: the next run does.
    auto* const ours = static_cast<vnmacro::MacroEngine*>(engine);
    if (ours)
        vnmacro::MacroEngine::KeepUntilEnded(ours->TakeScriptThread());
    delete ours;
}
