#pragma once

// The feedback form (dialog 514): the user's comment, sent with the program's name and version to
// the support server as an HTML form over HTTPS. The exchange runs on a worker thread with a time
// limit while the dialog keeps handling events; the controls are disabled and the cursor waits
// meanwhile.

#include "kits/http/WinHttpHelper.h"
#include "app/shell/HttpRequestFeedback.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <thread>

class PlainTextField;
class QLabel;
class QPushButton;

class DlgFeedback : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 514;
    static constexpr int IDC_COMMENT = 385;
    static constexpr int IDC_SEND = 321;
    static constexpr int IDCANCEL = 2;
    static constexpr char16_t kPath[] = u"/support/customer/application_form/send_comments.php";
    static constexpr int kDefaultPort = 443;
    static constexpr int kSendTimeLimitMs = 30000;

    // The support server of this build.
    static QString DefaultHost();

    // Sends through `session`, which must outlive the dialog, to `host` and `port` (HTTPS).
    explicit DlgFeedback(const WinHttpHelper::Session& session, QWidget* parent = nullptr,
                         QString host = DefaultHost(), int port = kDefaultPort);
    ~DlgFeedback() override;

    // Sends the comment and waits, handling events, until the worker has ended; then thanks the
    // user and closes, or shows the failure and keeps the comment.
    void OnSend();
    // The worker: connects, sends the form and waits for the end of the exchange until the time
    // limit, when the request is closed.
    static void SendWorker(DlgFeedback* dialog);

    // The time limit of one exchange, in milliseconds (kSendTimeLimitMs unless set).
    void SetSendTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    PlainTextField* CommentEdit() const { return m_comment; }
    QPushButton* SendButton() const { return m_send; }
    QPushButton* CancelButton() const { return m_cancel; }
    const HttpRequestFeedback& Request() const { return request; }

    // Ignored while a comment is being sent.
    void reject() override;

private:
    // The text sent: the application title, the version and the comment between two lines.
    QString CommentText() const;
    void SetSending(bool sending);

    WinHttpHelper::Connection connection;
    HttpRequestFeedback request;
    std::thread worker;

    const WinHttpHelper::Session& m_session;
    QString m_host;
    int m_port;
    int m_timeLimitMs = kSendTimeLimitMs;
    QString m_commentText;  // for the worker
    std::atomic<bool> m_workerEnded{false};
    bool m_sending = false;
    QLabel* m_message;
    PlainTextField* m_comment;
    QPushButton* m_send;
    QPushButton* m_cancel;
};
