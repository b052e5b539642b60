#pragma once

#include "app/core/Mcr.h"

#include <memory>
#include <vector>

// The composites whose sub-commands are made by their caller and given at construction.

// The channels that one advanced-open transfer adds; fits the graph after them.
class McrAdvancedOpen : public Mcr {
public:
    explicit McrAdvancedOpen(const std::vector<std::shared_ptr<Cmd>>& commands);
    ~McrAdvancedOpen() override;

    void Prepare() override;
    void OnAfterChange() override;
};

// The commands of one edit in a property window. The window shows the new value already, so the
// first execute leaves the property pane alone.
class McrPropertyChange : public Mcr {
public:
    explicit McrPropertyChange(const std::vector<std::shared_ptr<Cmd>>& commands);
    ~McrPropertyChange() override;

    void OnAfterChange() override;

private:
    int m_skipOnce = 1;
};

// The commands of one edit in the legend's property window; like McrPropertyChange, the first
// execute leaves the property pane alone.
class McrLegendChangeProperty : public Mcr {
public:
    explicit McrLegendChangeProperty(const std::vector<std::shared_ptr<Cmd>>& commands);
    ~McrLegendChangeProperty() override;

    void OnAfterChange() override;

private:
    int m_skipOnce = 1;
};

// The commands of one thinning result (new channels, deletions), undone last to first: each gives
// the axes of its channels their automatic range, and the undo of the first gives back the view
// of before.
class McrThinData : public Mcr {
public:
    McrThinData(const std::vector<std::shared_ptr<Cmd>>& commands, int showInDataTable);
    ~McrThinData() override;

    void OnAfterChange() override;

private:
    int m_showInDataTable;
};
