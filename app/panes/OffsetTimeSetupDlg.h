#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class DigitsUpDown;
class OffsetTimeLc;

// The modal time-offset dialog (519): the checked channels' first data times moved back or
// forward by whole seconds, or aligned to their interval, in the list only; OK applies every
// prepared offset as one undo step (McrChSetOffsetTime), none when nothing moved.
class OffsetTimeSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 519;
    static constexpr int IdList = 420;
    static constexpr int IdAlign = 304;
    static constexpr int IdBack = 289;
    static constexpr int IdForward = 312;
    static constexpr int IdAmount = 401;
    static constexpr int IdAmountUpDown = 460;
    static constexpr int kAmountMax = 86400;

    // `channels`: positions in the application's channel list of the rows checked at first.
    explicit OffsetTimeSetupDlg(std::vector<int> channels, QWidget* parent = nullptr);
    ~OffsetTimeSetupDlg() override;

    OffsetTimeLc& GetList() const { return *m_list; }

    void OnChangeAmount();
    void OnForward();
    void OnBack();
    void OnOk();

private:
    void OnInitDialog();
    // The amount in milliseconds.
    std::int64_t AmountMs() const;

    std::vector<int> m_channels;
    OffsetTimeLc* m_list;
    DigitsUpDown* m_amount;
    bool m_initialized = false;
};
