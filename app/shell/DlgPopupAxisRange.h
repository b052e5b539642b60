#pragma once

// The pop-ups of an axis's displayed range that the property pane opens under its range rows:
// the whole range of the data, or a range the user gives (dates and times on a time axis,
// numbers on a value axis). Invalid input keeps OK disabled, with "表示範囲を正しく指定して下さい。"
// as its tool tip. The owner sets the axis, runs the pop-up modally and reads the results after
// OK when `changed` is set.

#include "kits/listctrl/DlgPopupMenu.h"

#include <memory>
#include <utility>

struct DialogResource;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace vngGraph {
class Axis;
}

// The displayed range of the data shown against the axis: for an X axis the time range of all
// the application's channels, for a Y axis the value range of its visible channels, widened by
// the axis's label generator.
std::pair<double, double> WholeRangeOfAxis(const std::shared_ptr<vngGraph::Axis>& axis);

// The common part: the two radios and OK with its tool tip.
class DlgPopupAxisRangeBase : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr int IdWhole = 425;
    static constexpr int IdGiven = 439;

    std::shared_ptr<vngGraph::Axis> axis;
    bool changed = false;

protected:
    DlgPopupAxisRangeBase(unsigned int dialogId, QWidget* parent);
    // Adds OK and Cancel under the range controls; the derived pop-up calls it once it has made
    // them, so that the keyboard reaches the controls before the buttons, as the eye does.
    void AddButtons(const DialogResource* texts);

    // The derived pop-up shows the axis's range (ShowAxisRange); the radios, the range controls
    // and OK follow the axis's whole-range flag.
    bool OnInitDialog() override;
    // Takes the axis's whole-range flag and range and shows the range.
    virtual void ShowAxisRange() = 0;
    // Enables OK when the whole range is chosen or the given range is valid.
    void Validate();
    virtual bool IsGivenRangeValid() const = 0;
    // Takes the whole-range choice; true when the whole range is chosen now.
    bool ReadWholeChoice(int& whole);

    QRadioButton* m_whole;
    QRadioButton* m_given;
    QPushButton* m_ok = nullptr;
    QWidget* m_body;  // the range controls' place between the radios and the buttons
};

// Dialog 522: start with date picker 374 and time picker 486, end with 373 and 485. The pickers
// show display times (the times the time axis labels show) from 1970-01-01 00:00:00 to
// 9999-12-31 23:59:59, dates by the application's date format ("MMM" in English).
class DlgPopupAxisDateRange : public DlgPopupAxisRangeBase {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 522;
    static constexpr int IdStartDate = 374;
    static constexpr int IdStartTime = 486;
    static constexpr int IdEndDate = 373;
    static constexpr int IdEndTime = 485;

    explicit DlgPopupAxisDateRange(QWidget* parent = nullptr);

    int whole = 1;
    double end = 100.0;   // seconds of the axis's time line
    double start = 0.0;

    // The date picker's pattern of a date format index (0 to 5; others as 0).
    static QString DatePattern(int formatIndex);

    void accept() override;

protected:
    void ShowAxisRange() override;
    bool IsGivenRangeValid() const override;

private:
    double ReadStart() const;
    double ReadEnd() const;

    QDateEdit* m_startDate;
    QTimeEdit* m_startTime;
    QDateEdit* m_endDate;
    QTimeEdit* m_endTime;
};

// Dialog 523: "最大値" edit 407, "最小値" edit 393, written by the axis's label format. Both must
// be finite numbers, the maximum above the minimum.
class DlgPopupAxisValueRange : public DlgPopupAxisRangeBase {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 523;
    static constexpr int IdMaximum = 407;
    static constexpr int IdMinimum = 393;

    explicit DlgPopupAxisValueRange(QWidget* parent = nullptr);

    unsigned char whole = 1;
    double maximum = 100.0;
    double minimum = 0.0;

    void accept() override;

protected:
    void ShowAxisRange() override;
    bool IsGivenRangeValid() const override;

private:
    QLineEdit* m_maximum;
    QLineEdit* m_minimum;
};
