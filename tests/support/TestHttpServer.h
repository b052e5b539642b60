#pragma once

// An HTTP/1.1 server for tests, on 127.0.0.1 at a free port, plain or TLS, running on a thread of
// its own so that tests may wait for their clients without an event loop. Each connection carries
// one request; the answers are scripted, and every request is recorded.

#include "support/Deadline.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

using TestHttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// A scripted answer.
struct TestHttpReply {
    int status = 200;
    QByteArray reason;        // empty: "OK", or "Status" for any other code
    TestHttpHeaders headers;  // Content-Length and "Connection: close" are added
    QByteArray body;
    int delayMs = 0;          // wait this long before answering
    bool silent = false;      // read the request and never answer, keeping the connection open
    qsizetype stallAfter = -1; // >= 0: send the head and this many body bytes, then stay silent
    qsizetype cutAfter = -1;   // >= 0: send the head and this many body bytes, then close
};

// An answer with that status, body and headers.
TestHttpReply MakeReply(int status, QByteArray body = {}, TestHttpHeaders headers = {});
// A connection that is read and never answered.
TestHttpReply SilentReply();

struct TestHttpRequest {
    QByteArray method;
    QByteArray target; // as in the request line: a path, an absolute URL or host:port
    QByteArray version;
    TestHttpHeaders headers;
    QByteArray body;

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray Header(QByteArrayView name) const;
};

class TestHttpServer {
public:
    enum class Security { Plain, Tls };

    // A TLS server shows the certificate made for 127.0.0.1 and localhost by the test CA
    // ("server") or the self-signed one from no trusted CA ("other").
    explicit TestHttpServer(Security security = Security::Plain,
                            const QString& certificate = QStringLiteral("server"));
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    quint16 Port() const;
    // Answers in the order given; once they are used up, the default answer (200, no body).
    void Enqueue(TestHttpReply reply);
    void SetDefaultReply(TestHttpReply reply);
    // Answers the requests that find the queue empty, on the server's thread; nullopt leaves the
    // request to the default answer. A handler replaced or removed has returned from its last call.
    using Handler = std::function<std::optional<TestHttpReply>(const TestHttpRequest&)>;
    void SetHandler(Handler handler);

    QList<TestHttpRequest> Requests() const;
    // Waits until at least `count` requests have been recorded; false after the time-out.
    bool WaitForRequests(int count, int timeoutMs = kDeadlineMs) const;

    // A file of tests/data/http; the test CA's certificate.
    static QString DataFile(const QString& name);
    static QString CaFile() { return DataFile(QStringLiteral("ca.pem")); }

private:
    class Core;
    std::unique_ptr<Core> core_;
};
