#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

class AppCh;

// Shows the channels in the data table; the undo gives each its former data-table flag back.
// Always effective.
class CmdAppSetVisibleDataTable : public Cmd {
public:
    // SeriousError ("Cmd\CmdAppSetVisibleDataTable", 17) for an empty list.
    explicit CmdAppSetVisibleDataTable(std::vector<std::shared_ptr<AppCh>> channels);
    ~CmdAppSetVisibleDataTable() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    std::vector<std::shared_ptr<AppCh>> m_channels;
    std::vector<int> m_savedFlags;
};
