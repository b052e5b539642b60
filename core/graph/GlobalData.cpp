/*
 * Holds the process-wide data pop-up in a function-local static guarded by a mutex. Instance
 * creates the pop-up on first use. Initialize creates it unconditionally and throws when one
 * already exists.
 */
#include "core/graph/GlobalData.h"

#include "core/base/SeriousError.h"
#include "core/graph/ShapeDataPopup.h"

#include <mutex>

namespace vngGraph {
namespace {

struct SharedData {
    std::mutex mutex;
    std::shared_ptr<ShapeDataPopup> popup;
    bool created = false;
};

SharedData& Data()
{
    // The function-local static is built on the first call, and C++11 makes that construction
    // thread-safe.
    static SharedData data;
    return data;
}

// Initialize's work; the caller holds the mutex.
void CreateLocked(SharedData& data)
{
    // The exception is thrown while the mutex is held; lock_guard releases it as the stack
    // unwinds.
    if (data.popup)
        throw SeriousError("GlobalData", 28);
    data.popup = std::make_shared<ShapeDataPopup>(nullptr);
    data.created = true;
}

} // namespace

std::shared_ptr<ShapeDataPopup> GlobalData::Instance()
{
    SharedData& data = Data();
    const std::lock_guard<std::mutex> lock(data.mutex);
    if (!data.created)
        CreateLocked(data);
    return data.popup;
}

void GlobalData::Initialize()
{
    SharedData& data = Data();
    const std::lock_guard<std::mutex> lock(data.mutex);
    CreateLocked(data);
}

} // namespace vngGraph
