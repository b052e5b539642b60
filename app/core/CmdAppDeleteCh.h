#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

class AppCh;

// Removes the channels at positions of the application's channel list and of the current graph:
// a document step ("CmdDeleteCh_Doc") and the graph's channel delete, done in this order and
// undone in the same order. The undo puts every channel back at its position.
class CmdAppDeleteCh : public Cmd {
public:
    // indexes: any order (kept ascending). axisRange: the automatic-range axes that lose channels
    // take the range of the channels that remain.
    CmdAppDeleteCh(std::vector<int> indexes, bool axisRange);
    ~CmdAppDeleteCh() override;

    // SeriousError ("Cmd\CmdAppDeleteCh", 35) for a position outside the channel list or given
    // twice, before anything changes.
    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    void RemoveFromDocument();
    void PutBackIntoDocument();

    std::vector<int> m_indexes;
    bool m_axisRange;
    std::vector<std::shared_ptr<AppCh>> m_removed;  // ascending positions
    std::vector<std::shared_ptr<Cmd>> m_cmds;
};
