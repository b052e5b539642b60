#pragma once

#include "app/core/Mcr.h"
#include "core/filelib/Result.h"

#include <memory>
#include <vector>

class AppCh;

// Joins recordings of one logger channel into a new channel: the sources in time order, the
// earliest one's name and scale conversion. The sources are only read (their data is cloned).
class ChMerger {
public:
    // Code 0 with the merged channel in `result`; else the failure, `result` empty: {117, 0} fewer
    // than two sources with samples, {199, 0} a source's data that is not a generic channel, or
    // the refusal of the recorded-data join.
    VnGraphFileLib::Result Merge(const std::vector<std::shared_ptr<AppCh>>& sources);

    std::vector<std::shared_ptr<AppCh>> result;
};

// Merges the channels at the positions into a new channel appended to the channel list, shown in
// the data table when asked, and deletes the sources when asked. A merge that fails shows string
// 2431 with the failure's code and tag and leaves no undo step. Undone last to first: the addition
// and the deletion each give the axes of their channels their automatic range, and the undo of
// the addition gives back the view of before.
class McrChMerge : public Mcr {
public:
    // positions: kept ascending.
    McrChMerge(std::vector<int> positions, int deleteSources, int showInDataTable);
    ~McrChMerge() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::vector<int> m_positions;
    int m_deleteSources;
    std::vector<std::shared_ptr<AppCh>> m_merged;
    int m_sourcesShownInDataTable = 0;
    int m_showInDataTable;
};
