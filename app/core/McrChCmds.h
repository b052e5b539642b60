#pragma once

#include "app/core/Mcr.h"

#include <vector>

// The composites of the channel list: which channels the data table shows.

// Shows (nonzero) or hides (0) the channels at the positions in the data table; the undo gives
// every channel of the list its former flag back.
class McrChSetVisibleDataTable : public Mcr {
public:
    McrChSetVisibleDataTable(std::vector<int> positions, int visible);
    ~McrChSetVisibleDataTable() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<int> m_positions;
    std::vector<int> m_savedFlags;  // by position in the channel list
    int m_visible;
};
