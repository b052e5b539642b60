#pragma once

// Lists named like pop-ups of the library's context menu, and one without a pop-up.

#include "libs/advancedopen/window/LcBase.h"

#include <vector>

namespace aotest {

class LcFilelist : public vnadvopen::LcBase {
    Q_OBJECT
public:
    using LcBase::LcBase;
    using LcBase::OnContextMenu;

    bool OnCommand(unsigned int id) override
    {
        commands.push_back(id);
        return LcBase::OnCommand(id);
    }

    std::vector<unsigned int> commands;
};

class LcWithoutMenu : public vnadvopen::LcBase {
    Q_OBJECT
public:
    using LcBase::LcBase;
    using LcBase::OnContextMenu;
};

}  // namespace aotest
