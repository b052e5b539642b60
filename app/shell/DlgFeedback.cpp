/*
 * Builds the feedback dialog from the resource texts of dialog IDD and sends its comment. OnSend
 * saves and disables the controls, fills m_commentText and starts SendWorker on a thread. It then
 * pumps events until the worker sets m_workerEnded, joins the thread, restores the controls and
 * reports the result from request. While the worker runs it alone uses connection and request; the
 * user-interface thread reads request only after the join. reject does nothing while m_sending is
 * set, so the dialog cannot close during the exchange.
 */
#include "app/shell/DlgFeedback.h"

#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/IMessageBox.h"
#include "app/core/ResourceDll.h"
#include "core/io/WaitWithMessagePump.h"
#include "platform/widgets/PlainTextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr unsigned int kDlgFeedbackStringAppTitle = 57344;
constexpr unsigned int kStringThanks = 2098;
constexpr auto kPollInterval = std::chrono::milliseconds(15);

}  // namespace

QString DlgFeedback::DefaultHost()
{
    return QStringLiteral(VG_FEEDBACK_HOST);
}

DlgFeedback::DlgFeedback(const WinHttpHelper::Session& session, QWidget* parent, QString host, int port)
    : QDialog(parent), m_session(session), m_host(std::move(host)), m_port(port), m_message(new QLabel(this)),
      m_comment(new PlainTextField(this)), m_send(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    // texts may be null; every caption is then empty instead.
    const auto texts = ResourceDll::ProgramModule().LoadDialog(IDD);
    setWindowTitle(texts ? texts->caption : QString());
    m_message->setText(texts ? texts->ControlText(QStringLiteral("message")) : QString());
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_comment->setObjectName(QString::number(IDC_COMMENT));
    m_comment->setTabChangesFocus(true);
    m_send->setText(texts ? texts->ControlText(IDC_SEND) : QString());
    m_send->setObjectName(QString::number(IDC_SEND));
    // Neither button becomes the default button when it has focus.
    m_send->setAutoDefault(false);
    m_cancel->setText(texts ? texts->ControlText(IDCANCEL) : QString());
    m_cancel->setObjectName(QString::number(IDCANCEL));
    m_cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_comment, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_send);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    resize(480, 340);

    connect(m_send, &QPushButton::clicked, this, &DlgFeedback::OnSend);
    connect(m_cancel, &QPushButton::clicked, this, &DlgFeedback::reject);
}

DlgFeedback::~DlgFeedback()
{
    // OnSend joins its thread before returning, so this only waits for a worker that is still
    // joinable.
    if (worker.joinable())
        worker.join();
}

QString DlgFeedback::CommentText() const
{
    // A comment's line breaks are sent as CR LF, those of the frame as LF.
    QString comment = m_comment->toPlainText();
    comment.replace(u'\n', QStringLiteral("\r\n"));
    return LoadResString(kDlgFeedbackStringAppTitle) + u' ' + GetVersionText() + u'\n' + QStringLiteral("---- Comments ----\n")
        + comment + u'\n' + QStringLiteral("------------------\n");
}

void DlgFeedback::SetSending(bool sending)
{
    m_sending = sending;
    const Qt::CursorShape shape = sending ? Qt::WaitCursor : Qt::ArrowCursor;
    setCursor(shape);
    m_comment->viewport()->setCursor(sending ? Qt::WaitCursor : Qt::IBeamCursor);
}

void DlgFeedback::OnSend()
{
    // The enabled states are saved first, so each control gets back its earlier state rather than
    // simply being enabled.
    const bool sendEnabled = m_send->isEnabled();
    const bool cancelEnabled = m_cancel->isEnabled();
    const bool commentEnabled = m_comment->isEnabled();
    m_send->setEnabled(false);
    m_cancel->setEnabled(false);
    m_comment->setEnabled(false);
    SetSending(true);

    m_commentText = CommentText();
    m_workerEnded = false;
    // The comment text is built and the flag reset before the thread starts, so the worker reads a
    // finished string and the wait cannot end early on a flag left from an earlier send.
    worker = std::thread(&DlgFeedback::SendWorker, this);
    // Events keep being handled during the wait, which is why reject refuses to close while
    // m_sending is set.
    WaitWithMessagePumpWhile([this] { return !m_workerEnded; });
    // The flag is set as the worker's last step, so this join only waits for the thread to return.
    // It must come before request is read below.
    worker.join();

    m_send->setEnabled(sendEnabled);
    m_cancel->setEnabled(cancelEnabled);
    m_comment->setEnabled(commentEnabled);
    SetSending(false);

    if (request.succeeded != 0) {
        ShowMessage(QString(), LoadResString(kStringThanks), this);
        // The close is queued, so it runs after OnSend has returned. By then SetSending(false) has
        // run, so reject closes the dialog.
        QMetaObject::invokeMethod(this, &DlgFeedback::reject, Qt::QueuedConnection);
    } else if (IMessageBox* box = GetMessageBox()) {
        box->ShowExclamation(GetAppTitleText(), request.errorText, this);
    }
}

void DlgFeedback::SendWorker(DlgFeedback* dialog)
{
    DlgFeedback& self = *dialog;
    HttpRequestFeedback& request = self.request;
    // The deadline counts from before the connection is made, so setup time uses part of the
    // limit. With 30000 ms the polling stops within about one kPollInterval (15 ms) after the 30 s
    // have passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(self.m_timeLimitMs);
    HRESULT result = self.connection.Initialize(self.m_session, self.m_host, self.m_port);
    if (result >= 0)
        result = request.Initialize(self.connection, QStringLiteral("POST"), QString::fromUtf16(kPath),
                                    WINHTTP_FLAG_SECURE);
    if (result >= 0)
        result = request.BuildBody(self.m_commentText);
    if (result >= 0) {
        // The worker only polls request.completed, once every kPollInterval, until it is nonzero
        // or the deadline has passed.
        while (request.completed == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(kPollInterval);
        }
    } else {
        // Nothing was sent, so nothing would end the exchange: the failed step's code is the answer.
        request.errorText = QString::asprintf(" (error code = %d)", int(result & 0xFFFF));
    }
    // Closing ends a running exchange with a request error and returns after its last status.
    request.Close();
    self.connection.Close();
    // Set last, after both closes, so OnSend's wait ends only when the worker no longer uses
    // connection or request.
    self.m_workerEnded = true;
}

void DlgFeedback::reject()
{
    if (!m_sending)
        QDialog::reject();
}
