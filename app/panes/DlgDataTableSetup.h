#pragma once

#include "app/core/DataTableViewSetting.h"
#include "app/panes/WndDataTable.h"
#include "kits/listctrl/PUListCtrl.h"

#include <QComboBox>
#include <QDialog>

#include <array>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The options dialog's list of all channels with check boxes for the data table; its columns are
// the 14 channel-information items, which the user shows, hides, widens and reorders.
class LCSelDataTableCh : public PUListCtrl {
    Q_OBJECT
public:
    static constexpr unsigned int kResetQuestion = 2088;

    explicit LCSelDataTableCh(QWidget* parent = nullptr);

    // Columns of the items, then a row per application channel, checked when it is marked for
    // the data table.
    void Init(const std::vector<DataTableInfoItem>& items);
    // The items with the list's widths, orders and visibility.
    std::vector<DataTableInfoItem> GetItems();
    void ResetColumns() override;

protected:
    void ToggleColumn(int column) override;
    bool ConfirmResetColumns() override;

private:
    std::vector<DataTableInfoItem> m_items;
};

// The modal options dialog of the data-table pane (dialog 498): which channels and information
// items the table shows, the time display, the row order, the page division and the marking of
// values beyond a channel's limits. The pane copies its settings into the fields before the run
// and reads them back after OK.
class DlgDataTableSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowsMin = 10;
    static constexpr int kRowsMax = 1500;
    // The alarm texts of one side fit the profile record's 255 bytes.
    static constexpr int kAlarmTextMax = 59;

    // The time-per-page choices: their texts, each with its seconds (-1 a week from Sunday, -2
    // from Monday).
    class CBSpeifyTime : public QComboBox {
    public:
        using QComboBox::QComboBox;
        // The choices in order, the one of `seconds` selected; none when no choice has them.
        void Fill(int seconds);
        // The seconds of the selected choice; 3600 without a selection.
        int GetSeconds() const;
        static const std::array<std::pair<int, unsigned int>, 14>& Choices();  // (seconds, string)
    };

    explicit DlgDataTableSetup(QWidget* parent = nullptr);
    ~DlgDataTableSetup() override;

    // Fills the controls from the fields.
    void Init();

    std::vector<DataTableInfoItem> items;
    std::vector<int> checks;  // per application channel, filled on OK
    bool elapsedTime = false;
    bool reverseOrder = false;
    bool specifyNumber = true;
    int unit = 0;
    int rowsPerPage = 100;
    int secondsPerPage = 3600;
    bool alarmMarking = false;
    AlarmMarkSetting upper;
    AlarmMarkSetting lower;

    LCSelDataTableCh* GetChannelList() const { return m_list; }
    // The control of the dialog id; null for another.
    QWidget* Control(int id) const;

    void accept() override;
    // A colour button's choice (326, 325, 305, 304) with the colour given.
    void SetColor(int buttonId, COLORREF color);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Side {
        AlarmMarkSetting* setting;
        QRadioButton* none;
        QRadioButton* before;
        QRadioButton* after;
        QLineEdit* textBefore;
        QLineEdit* textAfter;
        QCheckBox* textColorOn;
        QAbstractButton* textColorButton;
        QCheckBox* backColorOn;
        QAbstractButton* backColorButton;
        QWidget* textSample;
        QWidget* backSample;
        std::vector<QWidget*> labels;
    };

    void BuildSide(Side& side, AlarmMarkSetting* setting, const std::array<int, 14>& ids);
    void UpdatePageGroup();
    void UpdateAlarmGroup();
    void ChooseColor(int buttonId);
    void TakeRows(bool clampLow);

    LCSelDataTableCh* m_list;
    std::vector<std::pair<int, QWidget*>> m_controls;
    QCheckBox* m_elapsed = nullptr;
    QCheckBox* m_reverse = nullptr;
    QCheckBox* m_specify = nullptr;
    QRadioButton* m_byRows = nullptr;
    QRadioButton* m_byTime = nullptr;
    QLineEdit* m_rows = nullptr;
    QWidget* m_rowsUpDown = nullptr;
    CBSpeifyTime* m_time = nullptr;
    QCheckBox* m_alarm = nullptr;
    Side m_upper{};
    Side m_lower{};
    bool m_initialised = false;
};
