#pragma once

#include <QDialog>

class DigitsUpDown;
class QLineEdit;
class QRadioButton;

// The modal proxy dialog (588): the system's proxy setting ("自動") or an explicit server with
// its address and port. OK stores the values (ProxySettings); an explicit server without an
// address is refused with a message and the dialog stays open. The caller closes the HTTP
// session after OK, so that its next use takes the new values.
class DlgProxySetup : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 588;
    static constexpr unsigned int kStringNoAddress = 2564;
    static constexpr int IdAuto = 425;
    static constexpr int IdUseServer = 653;
    static constexpr int IdAddress = 679;
    static constexpr int IdPort = 669;
    static constexpr int IdPortUpDown = 680;

    explicit DlgProxySetup(QWidget* parent = nullptr);

    void OnChangePort();
    void OnOk();

private:
    void OnInitDialog();
    // The address, the port and its up-down enabled exactly for an explicit server.
    void EnableServer(bool enable);

    QRadioButton* m_auto;
    QRadioButton* m_useServer;
    QLineEdit* m_address;
    DigitsUpDown* m_port;
    bool m_initialized = false;
};
