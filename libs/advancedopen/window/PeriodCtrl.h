#pragma once

// The period control of the search pages and the favorite dialog: the period-type combo, the
// start and end date and time pickers and the count field of the count-based types. The types'
// rules are PeriodRules'; the bounds are the picked wall-clock times counted as if they were UTC,
// less the host's time offset.

#include <QComboBox>
#include <QWidget>

#include <cstdint>

class QDateEdit;
class QLabel;
class QSpinBox;
class QTimeEdit;
class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

// The period-type combo: the nine types in the control's order, each item's data its type.
class CbPeriod : public QComboBox {
public:
    explicit CbPeriod(QWidget* parent = nullptr);
    // Fills the items from the string resources and selects the first; false when a text is
    // missing.
    bool Init();
    // The type of the selected item (the first when none is selected); 0 for a type above 8.
    std::uint32_t GetPeriodType() const;
};

class PeriodCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 569;
    static constexpr int IdType = 521;
    static constexpr int IdStartDate = 532;
    static constexpr int IdStartTime = 534;
    static constexpr int IdEndDate = 531;
    static constexpr int IdEndTime = 533;
    static constexpr int IdCount = 537;
    static constexpr int IdDays = 554;
    static constexpr int IdMonths = 555;
    // The pickers' range: the bounds are kept as 32-bit seconds, so no later date is offered.
    static constexpr int LastYear = 2037;
    static constexpr int MaxCount = 999;

    // `host` gives the time offset (none: 0). The control starts at type 0 with the pickers at
    // today 00:00:00 and 23:59:59.
    PeriodCtrl(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    std::uint32_t GetPeriodType() const { return m_type->GetPeriodType(); }
    // 1 while the count field is hidden, else its number.
    int GetCount() const;
    // The bounds in seconds since 1970; -1 for type 0.
    std::int64_t GetStart() const;
    std::int64_t GetEnd() const;
    // Puts a stored period back: the type (kept when no item has it), the count (within 1..999),
    // the start for types 1 and 2, the end for type 1 (bounds of 0 or less are not taken), then
    // the type's rules.
    void SetPeriod(int count, const std::uint32_t& type, std::int64_t start, std::int64_t end);
    // Shows, enables and sets the controls as the selected type asks.
    void UpdateControls();
    // The count rules of the selected type (after a change of the count or of the start date).
    void OnCountChanged();

    CbPeriod* TypeCombo() const { return m_type; }
    QDateEdit* StartDate() const { return m_startDate; }
    QTimeEdit* StartTime() const { return m_startTime; }
    QDateEdit* EndDate() const { return m_endDate; }
    QTimeEdit* EndTime() const { return m_endTime; }
    QSpinBox* Count() const { return m_count; }

protected:
    // Tab moves forward through the control (Shift too) and from its last item on to the
    // parent's next item after it; Enter does nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStart(QDate date, QTime time);
    void SetEnd(QDate date, QTime time);
    int TimeOffset() const;

    VnGraphAdvancedOpenCallbacks* m_host;
    CbPeriod* m_type;
    QDateEdit* m_startDate;
    QTimeEdit* m_startTime;
    QDateEdit* m_endDate;
    QTimeEdit* m_endTime;
    QSpinBox* m_count;
    QLabel* m_days;
    QLabel* m_months;
    bool m_applying = false;  // the rules set controls whose changes would run them again
};

// Moves the focus from `from` to the next widget of `scope`'s tab order that takes Tab; when that
// would wrap round to the first, to the next such widget after `scope` in its window instead.
void FocusNextWithin(QWidget* scope, QWidget* from);

}  // namespace vnadvopen
