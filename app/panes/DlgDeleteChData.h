#pragma once

#include "kits/listctrl/PUListCtrl.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QDateEdit;
class QPushButton;
class QTimeEdit;

// The channel list of the delete-data dialog: every channel of the application with a check box;
// the rows not checked are grey.
class LCDeleteChData : public PUListCtrl {
    Q_OBJECT
public:
    explicit LCDeleteChData(QWidget* parent = nullptr);
    ~LCDeleteChData() override;

protected:
    COLORREF OnGetCellTextColor(int row, int column) override;
};

// Deletes the samples before, or after, one time from the channels checked: each "削除" one undo
// step, the dialog staying open; its "元に戻す" undoes the steps made while it is open, never one
// made before. The pickers show the time as the axis labels do. User-interface thread only.
class DlgDeleteChData : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 500;
    static constexpr int kListId = 420;
    static constexpr int kBeforeId = 427;
    static constexpr int kAfterId = 426;
    static constexpr int kDateId = 379;
    static constexpr int kTimeId = 384;
    static constexpr int kFirstDataId = 431;
    static constexpr int kLastDataId = 436;
    static constexpr int kGraphStartId = 455;
    static constexpr int kGraphEndId = 454;
    static constexpr int kSpecifiedId = 432;
    static constexpr int kDeleteId = 297;
    static constexpr int kUndoId = 327;

    // `positions`: the channels checked at first (the channel table's selection).
    explicit DlgDeleteChData(std::vector<int> positions, QWidget* parent = nullptr);
    ~DlgDeleteChData() override;

    void OnDelete();
    void OnUndo();
    // Seconds on the display time line of the time in the pickers.
    std::int64_t GetPickerTime() const;

    LCDeleteChData& GetList() const { return *m_list; }
    QDateEdit* GetDatePicker() const { return m_date; }
    QTimeEdit* GetTimePicker() const { return m_time; }
    QButtonGroup* GetMethodGroup() const { return m_method; }
    QButtonGroup* GetSourceGroup() const { return m_source; }
    QPushButton* GetDeleteButton() const { return m_delete; }
    QPushButton* GetUndoButton() const { return m_undo; }
    const std::vector<int>& GetPositions() const { return m_positions; }

    // The reference times, seconds: first and last data time (none when every channel is empty),
    // the graph's time range.
    bool hasDataTimes = false;
    double firstDataTime = 0.0;
    double lastDataTime = 0.0;
    double graphStart = 0.0;
    double graphEnd = 0.0;

private:
    void FillList();
    void ComputeReferenceTimes();
    void SetPickerTime(double seconds);
    // A time typed by the user: the time source becomes "指定した時刻".
    void OnPickerChanged();
    void SelectSpecifiedTime();
    void OnListItemChanged();
    // Enabled while the history stands beyond the position of the opening.
    void UpdateUndo();

    std::vector<int> m_positions;
    std::size_t m_openingPosition = 0;
    bool m_settingPickers = false;
    LCDeleteChData* m_list = nullptr;
    QButtonGroup* m_method = nullptr;
    QButtonGroup* m_source = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_undo = nullptr;
};
