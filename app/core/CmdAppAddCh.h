#pragma once

#include "core/graph/edit/Cmd.h"

#include <memory>
#include <vector>

class AppCh;

// Appends channels to the application's channel list and to the current graph. Each channel is
// tied to the graph's default X axis and to the Y axis of its unit; a channel whose unit has no
// axis gets a new one: the graph's first Y axis on the left, any later one on the right (on the
// left while the right side is full), its unit caption shown, hidden for the cumulative quantities
// (device types 329 and 341, user kinds 7 and 9). With both sides full the channel shares the
// outermost axis of the side its axis would have taken. An axis without a unit text takes the
// channel's. The graph commands are made at the
// first execute and done again by a redo, so the same axes come back. Clears the application's
// nothing-loaded flag; undo removes the channels from the end of the list, undoes the graph
// commands last to first and gives the flag back. Always effective.
class CmdAppAddCh : public Cmd {
public:
    // SeriousError ("Cmd\CmdAppAddCh", 24) for an empty list.
    explicit CmdAppAddCh(std::vector<std::shared_ptr<AppCh>> channels);
    ~CmdAppAddCh() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;

private:
    void BuildGraphCmds();

    std::vector<std::shared_ptr<AppCh>> m_channels;
    std::vector<std::shared_ptr<Cmd>> m_graphCmds;
    int m_savedIsEmpty = 0;
};
