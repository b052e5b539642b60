#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QTimer;

// The choice of how every date-time text of the program is written (one of six patterns) and
// whether the daylight-saving display is on, with a live preview of the current time; OK applies
// both as one undo step (none when they are in force already), Cancel changes nothing.
// User-interface thread only.
class DlgDateTimeFormatSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 499;
    static constexpr int kYearFirstId = 457;
    static constexpr int kDayFirstId = 429;
    static constexpr int kMonthFirstId = 440;
    static constexpr int kMonthTextId = 357;
    static constexpr int kDaylightId = 344;
    static constexpr int kPreviewId = 469;
    static constexpr int kPreviewPeriodMs = 900;

    // `clock`: the current time in seconds since 1970-01-01 UTC.
    explicit DlgDateTimeFormatSetup(QWidget* parent = nullptr,
                                    std::function<std::int64_t()> clock = DlgDateTimeFormatSetup::SystemClock);
    ~DlgDateTimeFormatSetup() override;

    static std::int64_t SystemClock();

    int GetCode() const { return m_code; }
    QString GetPreviewText() const;
    QButtonGroup* GetOrderGroup() const { return m_order; }
    QCheckBox* GetMonthTextCheck() const { return m_monthText; }
    QCheckBox* GetDaylightCheck() const { return m_daylight; }
    const QTimer* GetTimer() const { return m_timer; }

    // McrSetDateInfo with the code and the daylight check, then closes with OK.
    void accept() override;

private:
    void OnMonthText();
    void UpdatePreview();

    std::function<std::int64_t()> m_clock;
    int m_code = 0;
    QButtonGroup* m_order = nullptr;
    QCheckBox* m_monthText = nullptr;
    QCheckBox* m_daylight = nullptr;
    QLabel* m_preview = nullptr;
    QTimer* m_timer = nullptr;
};
