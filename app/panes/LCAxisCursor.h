#pragma once

#include "app/core/VngListCtrl.h"

// The list of the axis-cursor pane: one row per application channel with its number, serial and
// name and, for a channel shown in the graph, its values at cursors A and B of the time axis and
// the statistics of its data between them. Only visible columns are computed. Refilled by Refresh
// after every command that may change channels or cursors and whenever the pane is shown.
// User-interface thread only.
class LCAxisCursor : public VngListCtrl {
    Q_OBJECT
public:
    static constexpr int kControlId = 420;

    enum Column {
        ColumnNo,
        ColumnSerial,
        ColumnName,
        ColumnMaximum,
        ColumnMinimum,
        ColumnAverage,
        ColumnIntegrated,
        ColumnTimeA,
        ColumnValueA,
        ColumnTimeB,
        ColumnValueB,
        ColumnDuration,
        ColumnDifference,
        kColumnCount
    };
    enum Command : unsigned int { IdCopy = 32796, IdSelectAll = 32858 };

    explicit LCAxisCursor(QWidget* parent = nullptr);
    ~LCAxisCursor() override;

    // The thirteen columns in the default layout (serial, time A and time B hidden); true at once
    // when done before.
    bool Create();
    // Reads the cursors of the graph's first time axis (kept when there is none: the statistics
    // are then empty) and rebuilds the rows; the sort and the top row stay.
    void Refresh();
    double GetCursorA() const { return m_cursorA; }
    double GetCursorB() const { return m_cursorB; }

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

protected:
    // The cell texts, ordinal; equal ones by channel.
    int OnCompareItems(quintptr data1, quintptr data2, int column) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsColumnVisible(int column);
    // The row whose data word is `data`; -1 when none.
    int FindRow(quintptr data) const;

    bool m_created = false;
    double m_cursorA = 0.0;
    double m_cursorB = 0.0;
};
