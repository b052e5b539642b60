#pragma once

#include "core/graph/edit/Cmd.h"

#include <cstdint>
#include <memory>

namespace VnGraphFileLib {
class GCh;
}

// Deletes the samples of one channel before or after a time. The channel keeps its name and scale
// conversion and is re-made over a cut copy of its recorded data (an empty channel when no sample
// is left); the undo puts the recorded data it replaced back, with the name, the conversion, the
// graph visibility and the data-table flag. A channel that is empty already is left alone.
class CmdAppDeleteChData : public Cmd {
public:
    // cutTime: milliseconds on the display time line (the time the user sees: UTC plus the
    // channel's time difference, or the local zone's offset when it has none, plus one hour with
    // `daylight`). before: 1 deletes the samples before the cut, 0 those after it.
    CmdAppDeleteChData(int index, std::int64_t cutTime, int daylight, int before);
    ~CmdAppDeleteChData() override;

    // SeriousError ("Cmd\CmdAppDeleteChData", 41 / 127) when no channel is at the index.
    void Execute() override;
    void Undo() override;

private:
    int m_index;
    std::int64_t m_cutTime;
    int m_daylight;
    int m_before;
    std::shared_ptr<VnGraphFileLib::GCh> m_saved;  // the data replaced; none when nothing was done
    QString m_savedName;
    int m_savedVisible = 0;
    int m_savedDataTable = 0;
};
