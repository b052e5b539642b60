#pragma once

#include "libs/advancedopen/cloud/SkyLkrTabLcLogin.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VnGraphAdvancedOpenCallbacks;

namespace SkyLkr {
class SecretStore;
}

namespace vnadvopen {

class SkyLkrMain;

// The cloud-storage login page of the page bar: user id, password, what to keep of a login, the
// password-reminder link, the Login button and the saved logins.
class SkyLkrTab : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 576;
    static constexpr int IdUserId = 538;
    static constexpr int IdPassword = 542;
    static constexpr int IdOption = 519;
    static constexpr int IdLink = 547;
    static constexpr int IdLogin = 514;

    // What a successful login keeps.
    enum SaveOption { SaveUserAndPassword = 0, SaveUserOnly = 1, SaveNothing = 2 };

    SkyLkrTab(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    // Remembers the search page, fills the option combo, sets the link and shows the logins.
    void SetLogins(SkyLkrMain* main, const SkyLkr::PrmLogins& logins);
    SkyLkr::PrmLogins GetLogins() const;

    // Logs in with the typed user id and password (only while the button is enabled).
    void OnLogin();
    // Keeps, changes or removes the saved login of the user by the option; saves on a change.
    void KeepLogin(const QString& userId, const QString& password, int option);
    void UpdateLoginButton();

    QLineEdit* UserIdEdit() const { return m_userId; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QComboBox* OptionCombo() const { return m_option; }
    QLabel* Link() const { return m_link; }
    QPushButton* LoginButton() const { return m_login; }
    SkyLkrTabLcLogin* List() const { return m_list; }

    // Where saved passwords are fetched from and kept.
    SkyLkr::SecretStore* secretStore;

    // The page got the keyboard focus (its main page comes forward).
    std::function<void(int id)> onFocus;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The login's user id and password in the edits; a password in the store is fetched off
    // this thread and shown when it comes.
    void ShowLogin(const SkyLkr::PrmLoginPtr& login);

    VnGraphAdvancedOpenCallbacks* m_host;
    SkyLkrMain* m_main = nullptr;
    QLabel* m_userIdLabel;
    QLineEdit* m_userId;
    QLabel* m_passwordLabel;
    QLineEdit* m_password;
    QLabel* m_optionLabel;
    QComboBox* m_option;
    QLabel* m_link;
    QPushButton* m_login;
    SkyLkrTabLcLogin* m_list;
};

// The address the password-reminder link opens: the setting, else the build's.
QString SkyLkrPasswordUrl();

// What the user is told of a failed exchange: the communication text alone for "0x80004005",
// else the headline string, a line break and the error text.
QString SkyLkrFailureText(const QString& error, unsigned int headline);

}  // namespace vnadvopen
