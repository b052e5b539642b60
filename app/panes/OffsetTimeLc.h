#pragma once

#include "kits/listctrl/PUListCtrl.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The channel list of the time-offset dialog: one row per application channel, in the
// application's order, with a check box that makes the channel a target of the dialog's buttons.
// Per channel it keeps the first data time, the sampling interval and the offset being prepared,
// and shows the shifted first time; unchecked rows are grey, a moved first time red. A channel
// without samples has no first time: its row shows none and its offset stays 0.
// User-interface thread only.
class OffsetTimeLc : public PUListCtrl {
    Q_OBJECT
public:
    explicit OffsetTimeLc(QWidget* parent = nullptr);
    ~OffsetTimeLc() override;

    // The columns (number, name, first data time) and one unchecked row per channel, offsets 0.
    void Fill();
    // Adds `ms` to the offset of every checked row.
    void AddOffset(std::int64_t ms);
    // Moves the first time of every checked row with a known interval to the nearest multiple of
    // the interval (at most a minute), a tie to the later one.
    void AlignToInterval();
    // (channel index, offset in ms) of every channel whose offset is not 0, in channel order.
    std::vector<std::pair<int, std::int64_t>> GetOffsets() const;

    const std::vector<std::int64_t>& GetIntervals() const { return m_intervals; }
    const std::vector<std::optional<std::int64_t>>& GetFirstTimes() const { return m_firstTimes; }

protected:
    COLORREF OnGetCellTextColor(int row, int column) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The shifted first time of the row as column 2 shows it.
    void WriteTimeCell(int row);

    std::vector<std::int64_t> m_intervals;   // ms; -1 unknown
    std::vector<std::optional<std::int64_t>> m_firstTimes;  // ms; none without samples
    std::vector<std::int64_t> m_offsets;     // ms
};
