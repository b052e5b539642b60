#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vnadvopen {

// Asks for a Log Hub server's address (host name or IPv4 text, as typed) and port (1 to 65535,
// 80 at first). OK is enabled while an address is there; Cancel is the default button.
class HubDlgAddServer : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 561;
    static constexpr int IdAddress = 536;
    static constexpr int IdPort = 541;
    static constexpr int IdOk = 515;
    static constexpr int IdCancel = 509;

    explicit HubDlgAddServer(QWidget* parent = nullptr);

    QLineEdit* AddressEdit() const { return m_address; }
    QSpinBox* PortEdit() const { return m_port; }
    QPushButton* OkButton() const { return m_ok; }

    // The results after OK.
    QString address;
    int port = 0;

private:
    void OnOk();

    QLineEdit* m_address;
    QSpinBox* m_port;
    QPushButton* m_ok;
};

}  // namespace vnadvopen
