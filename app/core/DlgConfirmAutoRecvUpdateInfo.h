#pragma once

// The first-start question about the automatic update-information check (dialog 567): a
// message, check box 631 and OK. It has no close box and Escape does not end it: only OK does.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class DlgConfirmAutoRecvUpdateInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 567;
    static constexpr int IDC_AUTO_RECV = 631;
    static constexpr int IDOK = 1;

    DlgConfirmAutoRecvUpdateInfo(bool autoRecv, QWidget* parent = nullptr);

    bool IsChecked() const;
    QCheckBox* CheckBox() const { return m_check; }
    QPushButton* OkButton() const { return m_ok; }

    // Escape and the window's close request do nothing.
    void reject() override;

private:
    QLabel* m_message;
    QCheckBox* m_check;
    QPushButton* m_ok;
};
