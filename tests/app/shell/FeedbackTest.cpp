/*
 * Tests the feedback dialog end to end against a local TLS test server. The comment is encoded
 * into a form body and posted, and the reply decides whether the dialog acknowledges and closes or
 * shows an error and stays editable. The fixture makes the HTTP layer trust the server's CA file,
 * opens a session, and undoes both at the end; message boxes go to the fixture's recording box.
 * Send clicks the send button and then runs pending events, so the dialog's posted close has
 * happened before the checks.
 */
#include "app/core/AppCoreFixture.h"

#include "app/core/ResourceDll.h"
#include "app/shell/DlgFeedback.h"
#include "platform/widgets/PlainTextField.h"
#include "support/ClosedPort.h"
#include "support/TestHttpServer.h"
#include "support/UserInput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace appcoretest;

// The form text of a comment as the server reads it, with its zero byte.
QByteArray Form(const QByteArray& encodedComment)
{
    // The zero byte is part of the expected bytes; for example Form("a+b") is
    // APLID=01&COMMENTS=a+b followed by one NUL byte.
    return "APLID=01&COMMENTS=" + encodedComment + '\0';
}

class FeedbackTest : public AppCoreFixture {
protected:
    FeedbackTest()
    {
        // Set before the session opens, so TLS connections accept the test server's certificate;
        // the destructor resets it to an empty path.
        varnel::http::SetTrustedCaFile(TestHttpServer::CaFile());
        EXPECT_EQ(session.Initialize(QStringLiteral("Varnel Graph 1.16.0 (JPN)"), QString()), S_OK);
    }
    ~FeedbackTest() override
    {
        // The session is closed before the CA file is cleared, the reverse of the setup order.
        session.Close();
        varnel::http::SetTrustedCaFile(QString());
    }

    // Sends the dialog's comment with the send button and lets the posted close run.
    void Send(DlgFeedback& dialog)
    {
        ASSERT_TRUE(testsupport::ClickOn(*dialog.SendButton()));
        QCoreApplication::processEvents();
    }

    WinHttpHelper::Session session;
    TestHttpServer server{TestHttpServer::Security::Tls};
};

TEST_F(FeedbackTest, BodyIsTheFormOfTheAnsiCommentWithAZeroByte)
{
    struct Case {
        QString comment;
        QByteArray form;
    };
    // Spaces become +, the non-ASCII character becomes two encoded bytes, and even - _ . ~ are
    // percent-encoded, as are CR, LF and the form's own & = + %; an empty comment leaves COMMENTS=
    // empty.
    const Case cases[] = {
        {QStringLiteral("a b"), Form("a+b")},
        {QStringLiteral("\u3042"), Form("%82%A0")},
        {QStringLiteral("-_.~"), Form("%2D%5F%2E%7E")},
        {QStringLiteral("AZaz09\r\n&=+%"), Form("AZaz09%0D%0A%26%3D%2B%25")},
        {QString(), Form("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment.toStdString());
        HttpRequestFeedback request;
        // Both flags start at 1 so the test can see BuildBody reset them to 0.
        request.succeeded = 1;
        request.written = 1;
        EXPECT_LT(request.BuildBody(c.comment), 0);  // never opened: nothing is sent
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(request.formBody.data()), qsizetype(request.formBody.size())),
                  c.form);
        EXPECT_EQ(request.succeeded, 0);
        EXPECT_EQ(request.written, 0);
    }
}

TEST_F(FeedbackTest, AcceptedCommentIsAcknowledgedAndClosesTheDialog)
{
    server.Enqueue(MakeReply(200, "<html>ok</html>"));
    // The dialog is aimed at the loopback address and the server's port instead of its default
    // host.
    DlgFeedback dialog(session, nullptr, QStringLiteral("127.0.0.1"), server.Port());
    dialog.CommentEdit()->setPlainText(QStringLiteral("a b\nc"));
    dialog.show();
    Send(dialog);

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Message);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(box.shown[0].text, LoadResString(2098));
    EXPECT_FALSE(dialog.isVisible());
    // The dialog leaves after a successful send with the result Rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    ASSERT_EQ(server.Requests().size(), 1);
    const TestHttpRequest request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/support/customer/application_form/send_comments.php");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    // Eighteen encoded dashes: the separator line that ends the body.
    const QByteArray dashes = QByteArray("%2D").repeated(18);
    // The dialog prepends the session's product string and a header line and appends the
    // separator. The comment's own newline arrives as %0D%0A, while the lines the dialog adds end
    // in a lone %0A.
    EXPECT_EQ(request.body, Form("Varnel+Graph+1%2E16%2E0+%28JPN%29%0A%2D%2D%2D%2D+Comments+%2D%2D%2D%2D%0A"
                                 "a+b%0D%0Ac%0A"
                                 + dashes + "%0A"));
    EXPECT_EQ(request.Header("Content-Length").toLongLong(), request.body.size());
    // "<html>ok</html>" is 15 bytes long, so the whole reply body is kept as the answer.
    EXPECT_EQ(dialog.Request().answer.size(), 15u);
}

TEST_F(FeedbackTest, RefusedCommentShowsTheStatusLineAndStays)
{
    server.Enqueue(MakeReply(500, "failure"));
    DlgFeedback dialog(session, nullptr, QStringLiteral("127.0.0.1"), server.Port());
    dialog.CommentEdit()->setPlainText(QStringLiteral("keep me"));
    dialog.show();
    Send(dialog);

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kExclamation);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    // The reply's status line is shown as the error text.
    EXPECT_EQ(box.shown[0].text, QStringLiteral("HTTP/1.1 500 Status"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.CommentEdit()->toPlainText(), QStringLiteral("keep me"));
    EXPECT_TRUE(dialog.SendButton()->isEnabled());
    EXPECT_TRUE(dialog.CancelButton()->isEnabled());
    EXPECT_TRUE(dialog.CommentEdit()->isEnabled());
    // The controls are enabled again and the cursor restored, so the same comment can be sent
    // again.
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);

    // The user may send again.
    server.Enqueue(MakeReply(200));
    Send(dialog);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].kind, IMessageBox::Message);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FeedbackTest, SilentServerIsGivenUpAtTheTimeLimitWhileTheDialogWaits)
{
    // The limit is shortened to 2 s; the elapsed-time check below shows that Send waited the whole
    // limit before giving up.
    constexpr int kTimeLimitMs = 2000;
    server.SetDefaultReply(SilentReply());
    DlgFeedback dialog(session, nullptr, QStringLiteral("127.0.0.1"), server.Port());
    dialog.SetSendTimeLimit(kTimeLimitMs);
    dialog.show();
    struct Seen {
        bool checked = false;
        bool sendEnabled = true;
        bool cancelEnabled = true;
        bool commentEnabled = true;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        Qt::CursorShape commentCursor = Qt::ArrowCursor;
        bool visibleAfterCancel = false;
    } seen;
    // At the first events the dialog handles while it waits.
    QTimer::singleShot(0, &dialog, [&] {
        seen.checked = true;
        seen.sendEnabled = dialog.SendButton()->isEnabled();
        seen.cancelEnabled = dialog.CancelButton()->isEnabled();
        seen.commentEnabled = dialog.CommentEdit()->isEnabled();
        seen.cursor = dialog.cursor().shape();
        seen.commentCursor = dialog.CommentEdit()->viewport()->cursor().shape();
        dialog.close();
        dialog.reject();
        seen.visibleAfterCancel = dialog.isVisible();
    });
    QElapsedTimer clock;
    clock.start();
    Send(dialog);
    EXPECT_GE(clock.elapsed(), kTimeLimitMs);

    ASSERT_TRUE(seen.checked);
    EXPECT_FALSE(seen.sendEnabled);
    EXPECT_FALSE(seen.cancelEnabled);
    EXPECT_FALSE(seen.commentEnabled);
    EXPECT_EQ(seen.cursor, Qt::WaitCursor);
    EXPECT_EQ(seen.commentCursor, Qt::WaitCursor);
    EXPECT_TRUE(seen.visibleAfterCancel);

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kExclamation);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("API_RECEIVE_RESPONSE (error code = 12017)"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.SendButton()->isEnabled());
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
    // The comment field's viewport gets its text cursor back, not the arrow.
    EXPECT_EQ(dialog.CommentEdit()->viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(FeedbackTest, ConnectionThatCannotBeMadeNamesTheFailedCall)
{
    // A port with nothing listening on it, so the connection cannot be made.
    const ClosedPort closed;
    ASSERT_TRUE(closed.IsReady());
    DlgFeedback dialog(session, nullptr, QStringLiteral("127.0.0.1"), closed.Port());
    dialog.show();
    Send(dialog);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("API_SEND_REQUEST (error code = 12029)"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FeedbackTest, SendThatCannotStartEndsAtOnce)
{
    // This session was never initialized, so the first HTTP call fails and the server records no
    // request.
    WinHttpHelper::Session closed;
    DlgFeedback dialog(closed, nullptr, QStringLiteral("127.0.0.1"), server.Port());
    dialog.show();
    Send(dialog);
    // The error of the call that failed, not the time limit's: nothing waited.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, RecordingMessageBox::kExclamation);
    EXPECT_EQ(box.shown[0].text, QStringLiteral(" (error code = 6)"));
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(FeedbackTest, DialogShowsItsTexts)
{
    DlgFeedback dialog(session);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ご意見・ご感想の送信"));
    EXPECT_EQ(dialog.SendButton()->text(), QStringLiteral("送信"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("キャンセル"));
    // Hosts under .invalid never resolve, so a dialog built without a host cannot reach a real
    // server.
    EXPECT_TRUE(DlgFeedback::DefaultHost().endsWith(QStringLiteral(".invalid")));
    dialog.show();
    ASSERT_TRUE(testsupport::ClickOn(*dialog.CancelButton()));
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
