#pragma once

#include "core/graph/edit/Cmd.h"

#include <cstdint>

// Moves every time of one channel's recorded data by an offset; the undo moves them back.
class CmdAppSetOffsetTime : public Cmd {
public:
    // offset: milliseconds.
    CmdAppSetOffsetTime(int index, std::int64_t offset);
    ~CmdAppSetOffsetTime() override;

    // SeriousError ("Cmd\CmdAppSetOffsetTime", 26) when no channel is at the index.
    void Execute() override;
    void Undo() override;

private:
    void Shift(std::int64_t offset) const;

    int m_index;
    std::int64_t m_offset;
};
