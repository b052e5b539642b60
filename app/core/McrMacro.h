#pragma once

#include "app/core/Mcr.h"

// The composite of one macro run. The macro bridge appends every command the macro ran, each
// already done, and records the composite with doIt set when the macro ends: its first execute
// only refreshes the panes; a redo does the sub-commands again; an undo undoes them last to first.
// A macro that changed nothing leaves no undo step.
class McrMacro : public Mcr {
public:
    McrMacro();
    ~McrMacro() override;

    void Prepare() override;
    void Execute() override;
    void Undo() override;
    // The full refresh: layout, graph, channels, data table, thinning, property, cursors, memo.
    void OnAfterChange() override;

private:
    int m_firstRun = 1;
};
