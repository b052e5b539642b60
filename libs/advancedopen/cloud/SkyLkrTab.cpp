/*
 * Builds and lays out the cloud login page: the user id and password edits, the keep-option combo,
 * the password-reminder link, the Login button and the saved-login list. Selecting a saved login
 * fills the edits, and a password kept in the store is fetched on a worker thread. Login, or a
 * double-click on the list, runs the login dialog and hands a finished period task to the search
 * page. It then keeps, changes or removes the saved login according to the combo. The page filters
 * its children's events to report focus, send Tab from the list to the search page and swallow
 * Return and Enter.
 */
#include "libs/advancedopen/cloud/SkyLkrTab.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/cloud/SkyLkrDlgLogin.h"
#include "libs/advancedopen/cloud/SkyLkrMain.h"
#include "libs/advancedopen/cloud/SkyLkrSearch.h"
#include "libs/advancedopen/cloud/SkyLkrState.h"
#include "libs/advancedopen/cloud/SkyLkrTabLcLogin.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QUrl>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsSaveBoth = 140;
constexpr unsigned int IdsLoginFailed = 144;
constexpr unsigned int IdsCommunicationFailed = 170;

}  // namespace

QString SkyLkrFailureText(const QString& error, unsigned int headline)
{
    // This one error text replaces the whole message. Any other error, including an empty one,
    // follows the headline on its own line: "timeout" gives the headline, a line break and
    // "timeout".
    if (error == QLatin1String("0x80004005"))
        return LoadResString(IdsCommunicationFailed);
    return LoadResString(headline) + u'\n' + error;
}

SkyLkrTab::SkyLkrTab(QWidget* parent, VnGraphAdvancedOpenCallbacks* host)
    : QWidget(parent), secretStore(&SkyLkr::DesktopSecretStore()), m_host(host)
{
    // Numeric control ids serve as object names, so each widget can be found by its id.
    setObjectName(QString::number(DialogId));
    const auto texts = LoadResDialog(DialogId);
    m_userIdLabel = new QLabel(texts->ControlText(QStringLiteral("userid")), this);
    m_userId = new QLineEdit(this);
    m_userId->setObjectName(QString::number(IdUserId));
    m_passwordLabel = new QLabel(texts->ControlText(QStringLiteral("password")), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QString::number(IdPassword));
    m_password->setEchoMode(QLineEdit::Password);
    m_optionLabel = new QLabel(texts->ControlText(QStringLiteral("option")), this);
    m_option = new QComboBox(this);
    m_option->setObjectName(QString::number(IdOption));
    m_link = new QLabel(this);
    m_link->setObjectName(QString::number(IdLink));
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The text is escaped for rich text. The href is only a placeholder, because the click handler
    // opens the address itself.
    m_link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(texts->ControlText(IdLink).toHtmlEscaped()));
    connect(m_link, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(QUrl(SkyLkrPasswordUrl())); });
    m_login = new QPushButton(texts->ControlText(IdLogin), this);
    m_login->setObjectName(QString::number(IdLogin));
    connect(m_login, &QPushButton::clicked, this, &SkyLkrTab::OnLogin);
    m_list = new SkyLkrTabLcLogin(this, host);
    // Each child gets this page as event filter, so eventFilter sees its focus and key events.
    m_list->installEventFilter(this);
    m_list->onSelected = [this](const SkyLkr::PrmLoginPtr& login) { ShowLogin(login); };
    // Queued, so the login dialog opens only after the list's double-click handler has returned.
    m_list->onDoubleClick = [this] { QMetaObject::invokeMethod(this, &SkyLkrTab::OnLogin, Qt::QueuedConnection); };
    for (QLineEdit* edit : {m_userId, m_password}) {
        connect(edit, &QLineEdit::textChanged, this, &SkyLkrTab::UpdateLoginButton);
        edit->installEventFilter(this);
    }
    m_option->installEventFilter(this);
    m_login->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the page itself goes on to the user id edit.
    setFocusProxy(m_userId);
    UpdateLoginButton();
}

void SkyLkrTab::SetLogins(SkyLkrMain* main, const SkyLkr::PrmLogins& logins)
{
    m_main = main;
    m_option->clear();
    // Three consecutive strings starting at IdsSaveBoth, in SaveOption order, because the combo
    // index is passed to KeepLogin as the option.
    for (unsigned int id = IdsSaveBoth; id < IdsSaveBoth + 3; ++id)
        m_option->addItem(LoadResString(id));
    m_option->setCurrentIndex(SaveUserAndPassword);
    m_list->SetLogins(logins);
}

SkyLkr::PrmLogins SkyLkrTab::GetLogins() const
{
    return m_list->Logins();
}

void SkyLkrTab::UpdateLoginButton()
{
    m_login->setEnabled(!m_userId->text().isEmpty() && !m_password->text().isEmpty());
}

void SkyLkrTab::ShowLogin(const SkyLkr::PrmLoginPtr& login)
{
    m_userId->setText(login->user_id);
    m_password->setText(login->pwd);
    // Only a login whose password is in the store and not yet fetched needs the lookup.
    if (!login->stored || !login->pwd.isEmpty())
        return;
    // The desktop's store may block on its service: the password comes back when it has it.
    QPointer<SkyLkrTab> self(this);
    SkyLkr::SecretStore* store = secretStore;
    // The worker fills a copy, so the shared login is written only in the queued call on the
    // application's thread.
    SkyLkr::PrmLogin copy = *login;
    QThread* thread = QThread::create([self, store, copy, login]() mutable {
        const QString password = SkyLkr::FetchPassword(copy, *store);
        QMetaObject::invokeMethod(
            qApp,
            [self, login, password] {
                // A locked or missing item gives an empty password, which changes nothing.
                if (password.isEmpty())
                    return;
                login->pwd = password;
                // The edit is filled only while the page still exists, shows the same user and
                // holds no typed password. A later selection or the user's own typing is therefore
                // not overwritten.
                if (self && self->m_userId->text() == login->user_id && self->m_password->text().isEmpty())
                    self->m_password->setText(password);
            },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once the worker has returned.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void SkyLkrTab::OnLogin()
{
    // This check also guards the queued double-click, which can arrive while an edit is empty.
    if (!m_login->isEnabled())
        return;
    // Disabled while the dialog runs, so a second login cannot start. The closing
    // UpdateLoginButton enables it again from the edits' contents.
    m_login->setEnabled(false);
    const QString userId = m_userId->text();
    const QString password = m_password->text();
    SkyLkrApiTable::Init(m_host ? m_host->GetDebugPath() : QString());
    const SkyLkr::PrmLoginPtr login = MakeLogin(userId, password, m_host ? m_host->GetProxy() : QString());
    SkyLkrDlgLogin dialog(window(), m_host);
    dialog.Run(*login);
    // A cancelled dialog changes nothing and shows no error.
    if (dialog.cancelRequested == 0) {
        if (dialog.LoginTask()->GetState() == SkyLkr::SkyLkrAsync::kFinished) {
            if (m_main)
                m_main->SetPeriodTask(dialog.PeriodTask());
            // The login is kept only after a successful login, using the user id and password
            // captured when Login was pressed.
            KeepLogin(userId, password, m_option->currentIndex());
        } else if (m_host) {
            const auto& errors = dialog.LoginTask()->Errors();
            // Only the first error's text is shown; with no errors, an empty text follows the
            // headline.
            const QString error = errors.empty() ? QString() : errors.front().second;
            m_host->ShowError(QString(), SkyLkrFailureText(error, IdsLoginFailed), window());
        }
    }
    UpdateLoginButton();
}

void SkyLkrTab::KeepLogin(const QString& userId, const QString& password, int option)
{
    SkyLkr::PrmLogins& logins = m_list->Logins();
    // Saved logins are matched by exact user id.
    const auto found = std::find_if(logins.begin(), logins.end(), [&](const auto& login) { return login->user_id == userId; });
    if (option == SaveNothing) {
        // There is nothing to forget, so the method returns without saving.
        if (found == logins.end())
            return;
        logins.erase(found);
        // The store item goes too, so no password of a forgotten login remains there.
        secretStore->Remove(userId);
    } else if (found == logins.end()) {
        auto login = std::make_shared<SkyLkr::PrmLogin>();
        login->user_id = userId;
        // With SaveUserOnly, a new login is saved without a password.
        if (option == SaveUserAndPassword)
            login->pwd = password;
        logins.push_back(login);
    } else {
        SkyLkr::PrmLogin& login = **found;
        // A password kept in the store but not fetched counts as a password that differs.
        const bool same = option == SaveUserAndPassword ? login.pwd == password : login.pwd.isEmpty() && !login.stored;
        if (same)
            return;
        login.pwd = option == SaveUserAndPassword ? password : QString();
        // Cleared so that the next save sets the flag from whether the store keeps the new
        // password.
        login.stored = false;
        if (option == SaveUserOnly)
            secretStore->Remove(userId);
    }
    m_list->ShowLogins();
    SaveSkyLkrState();
}

void SkyLkrTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize edit = m_userId->sizeHint();
    // The margin is half an edit's height: a hint of 24 gives m = 12.
    const int m = edit.height() / 2;
    int y = m;
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{m_userIdLabel, m_userId}, {m_passwordLabel, m_password},
                                {m_optionLabel, m_option}}) {
        const QSize text = label->sizeHint();
        label->setGeometry(m, y, text.width(), text.height());
        y += text.height();
        // Each field spans the width between the margins, and is never narrower than 1 pixel.
        field->setGeometry(m, y, std::max(width() - 2 * m, 1), field->sizeHint().height());
        y += field->height() + m / 2;
    }
    const QSize link = m_link->sizeHint();
    m_link->setGeometry(m, y, link.width(), link.height());
    y += link.height() + m;
    const QSize button = m_login->sizeHint();
    m_login->setGeometry((width() - button.width()) / 2, y, button.width(), button.height());
    // QRect::bottom is the last pixel row, hence the +1 before the margin. The list takes the rest
    // of the page's height.
    const int top = m_login->geometry().bottom() + 1 + m;
    m_list->setGeometry(0, top, width(), std::max(height() - top, 1));
}

bool SkyLkrTab::eventFilter(QObject* watched, QEvent* event)
{
    // Focus entering any filtered child tells the owner that this page is active.
    if (event->type() == QEvent::FocusIn && onFocus)
        onFocus(int(DialogId));
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab out of the list moves on to the search page's first control instead of a control on
        // this page.
        if (key->key() == Qt::Key_Tab && watched == m_list && m_main) {
            m_main->FirstControl()->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Return and Enter are swallowed so that no child acts on them; logging in needs the
        // button or a double-click.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString SkyLkrPasswordUrl()
{
    return SkyLkrApiTable::PasswordUrl();
}

}  // namespace vnadvopen
