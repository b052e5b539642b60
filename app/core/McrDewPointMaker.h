#pragma once

#include "app/core/Mcr.h"

#include <memory>

class AppCh;

// Adds the dew-point channel that the dew-point tool computed, shown in the data table when asked.
class McrDewPointMaker : public Mcr {
public:
    // SeriousError ("Cmd\McrDewPointMaker", 20) for a null channel.
    McrDewPointMaker(std::shared_ptr<AppCh> channel, int showInDataTable);
    ~McrDewPointMaker() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    std::shared_ptr<AppCh> m_channel;
    int m_showInDataTable;
};
