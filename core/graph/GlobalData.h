#pragma once

#include <memory>

namespace vngGraph {

class ShapeDataPopup;

// The data that the graph library shares between all graphs of the process: the one data pop-up,
// which every graph window shows and the pop-up state refills. Created on first use on the
// user-interface thread; lives until the process ends.
class GlobalData {
public:
    GlobalData() = delete;

    // The shared data pop-up; creates it (Initialize) on the first call.
    static std::shared_ptr<ShapeDataPopup> Instance();
    // Creates the data pop-up (without a parent) and marks the data as created. A second call is
    // SeriousError "GlobalData" 28.
    static void Initialize();
};

} // namespace vngGraph
