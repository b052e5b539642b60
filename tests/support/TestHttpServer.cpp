/*
 * Runs the scripted HTTP server behind TestHttpServer. A Core object starts a thread that builds a
 * plain or TLS Qt server on an event loop of its own, and the thread reports the chosen port back
 * through a promise before the constructor returns. Each accepted socket collects bytes until
 * ParseRequest sees a whole request. Record then stores the request under the shared mutex and
 * picks the reply from the queue, the handler or the default, and Answer writes that reply after
 * its delay. The test's thread reaches the queue, default, handler and request list only through
 * the public methods, each under its matching lock.
 */
#include "support/TestHttpServer.h"

#include <QEventLoop>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// An unreadable file ends the test program at once, rather than letting a server start without its
// certificate or key.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("test server: cannot read %s", qPrintable(path));
    return file.readAll();
}

// The request at the start of `buffer` once all of it has arrived.
std::optional<TestHttpRequest> ParseRequest(const QByteArray& buffer)
{
    // Returns nothing until the blank line after the head and then Content-Length body bytes have
    // arrived; the caller keeps appending and tries again. For example, a head ending at offset 40
    // with Content-Length 5 needs at least 40 + 4 + 5 = 49 bytes. A request line that does not
    // split into exactly three words leaves method, target and version empty, and a header line
    // without a colon after its first character is dropped.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    TestHttpRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> words = lines.first().trimmed().split(' ');
    if (words.size() == 3) {
        request.method = words[0];
        request.target = words[1];
        request.version = words[2];
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // An absent or unparsable Content-Length gives 0, so a request without a body is complete as
    // soon as its head is.
    const qsizetype length = request.Header("Content-Length").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, length);
    return request;
}

QByteArray ReplyBytes(const TestHttpReply& reply)
{
    // The reason falls back to OK only for 200. Content-Length is always the whole body's size,
    // even when stallAfter or cutAfter send fewer bytes, so the client gets fewer bytes than
    // announced. stallAfter takes precedence when both are set.
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ';
    bytes += !reply.reason.isEmpty()    ? reply.reason
             : reply.status == 200 ? QByteArray("OK")
                                   : QByteArray("Status");
    bytes += "\r\n";
    for (const auto& [name, value] : reply.headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += reply.stallAfter >= 0 ? reply.body.left(reply.stallAfter)
             : reply.cutAfter >= 0  ? reply.body.left(reply.cutAfter)
                                    : reply.body;
    return bytes;
}

} // namespace

TestHttpReply MakeReply(int status, QByteArray body, TestHttpHeaders headers)
{
    TestHttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

TestHttpReply SilentReply()
{
    TestHttpReply reply;
    reply.silent = true;
    return reply;
}

// Linear search where the first match wins, so a repeated header yields its first value.
QByteArray TestHttpRequest::Header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The state shared by the test's thread and the server's thread. The server's Qt objects are
// made, used and destroyed on the server's thread alone, and the threads share only what the
// standard library's locks guard, so that a thread checker sees every hand-over.
class TestHttpServer::Core {
public:
    // Blocks until the server thread is listening, because port.get() waits for the value Serve
    // sets; Port() is therefore valid once construction ends. The lambda holds the local promise
    // by reference, and the constructor cannot return before set_value.
    Core(Security security, const QString& certificate)
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        thread_ = std::thread([&] { Serve(security, certificate, listening); });
        this->port = port.get();
    }

    // Sets the flag that the 10 ms timer in Serve polls, so the loop quits within about one tick;
    // join then waits until the server's Qt objects are destroyed on their own thread.
    ~Core()
    {
        stop_ = true;
        thread_.join();
    }

    quint16 port = 0;
    std::mutex mutex;
    std::condition_variable recorded;
    QList<TestHttpRequest> requests;
    QList<TestHttpReply> replies;
    TestHttpReply defaultReply;
    // Held while the handler runs, so that a handler replaced or removed is no longer running.
    std::mutex handlerMutex;
    Handler handler;

private:
    // The loop, the parent of the server and sockets, and the timer all live on the server
    // thread's stack, so every Qt object here is destroyed on this thread when Serve returns.
    void Serve(Security security, const QString& certificate, std::promise<quint16>& listening)
    {
        QEventLoop loop;
        QObject context; // owns the server and every connection
        QTcpServer* server = nullptr;
        // The key is read as an elliptic-curve key, so the data file must hold one; peers are
        // never asked for certificates.
        if (security == Security::Tls) {
            auto* tls = new QSslServer(&context);
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(
                QSslCertificate(ReadFile(DataFile(certificate + ".pem")), QSsl::Pem));
            configuration.setPrivateKey(
                QSslKey(ReadFile(DataFile(certificate + "-key.pem")), QSsl::Ec, QSsl::Pem));
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            tls->setSslConfiguration(configuration);
            server = tls;
        } else {
            server = new QTcpServer(&context);
        }
        if (!server->listen(QHostAddress::LocalHost, 0))
            qFatal("test server: cannot listen: %s", qPrintable(server->errorString()));
        // Drains every pending socket on each signal, since one notification can stand for several
        // connections.
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, &context, [&] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                Accept(socket, &context);
        });
        // The stop flag is an atomic written by the test's thread. This timer checks it every 10
        // ms and quits the loop, so no cross-thread Qt call is needed.
        QTimer stopping;
        stopping.callOnTimeout([&] {
            if (stop_)
                loop.quit();
        });
        stopping.start(10);
        // Set only after listen succeeded and the connection was made, so a client started right
        // after construction finds the server accepting.
        listening.set_value(server->serverPort());
        loop.exec();
    }

    // Each socket gets its own buffer, shared by its readyRead lambda. Parenting the socket to
    // context deletes any that are still open when the loop ends, and deleteLater frees one whose
    // peer disconnects.
    void Accept(QTcpSocket* socket, QObject* context)
    {
        socket->setParent(context);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const std::optional<TestHttpRequest> request = ParseRequest(*buffer);
            if (!request)
                return;
            // Once one complete request has arrived, further data on this connection is ignored.
            QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            Answer(socket, Record(*request));
        });
    }

    // Records the request and takes its answer: the queue's, the handler's or the default.
    TestHttpReply Record(const TestHttpRequest& request)
    {
        {
            // The request is recorded and waiters are woken before a reply is chosen, so
            // WaitForRequests returns even for silent or delayed replies. mutex is released before
            // the handler runs, so a handler may call methods that take mutex.
            std::lock_guard lock(mutex);
            requests.append(request);
            recorded.notify_all();
            if (!replies.isEmpty())
                return replies.takeFirst();
        }
        {
            std::lock_guard lock(handlerMutex);
            if (handler) {
                if (std::optional<TestHttpReply> reply = handler(request))
                    return *reply;
            }
        }
        // Copied under the lock because SetDefaultReply can replace it at any time.
        std::lock_guard lock(mutex);
        return defaultReply;
    }

    // A silent reply leaves the socket open and unanswered. The timer's context is the socket, so
    // the write is dropped if the socket is deleted first; with stallAfter set, the connection
    // stays open after the partial body.
    static void Answer(QTcpSocket* socket, const TestHttpReply& reply)
    {
        if (reply.silent)
            return;
        QTimer::singleShot(reply.delayMs, socket, [socket, reply] {
            socket->write(ReplyBytes(reply));
            if (reply.stallAfter < 0)
                socket->disconnectFromHost();
        });
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TestHttpServer::TestHttpServer(Security security, const QString& certificate)
    : core_(std::make_unique<Core>(security, certificate))
{
}

TestHttpServer::~TestHttpServer() = default;

quint16 TestHttpServer::Port() const
{
    return core_->port;
}

// Record takes replies from the front of this list, one per request.
void TestHttpServer::Enqueue(TestHttpReply reply)
{
    std::lock_guard lock(core_->mutex);
    core_->replies.append(std::move(reply));
}

void TestHttpServer::SetDefaultReply(TestHttpReply reply)
{
    std::lock_guard lock(core_->mutex);
    core_->defaultReply = std::move(reply);
}

// Record holds handlerMutex during each handler call, so this waits for a running call to return.
void TestHttpServer::SetHandler(Handler handler)
{
    std::lock_guard lock(core_->handlerMutex);
    core_->handler = std::move(handler);
}

QList<TestHttpRequest> TestHttpServer::Requests() const
{
    std::lock_guard lock(core_->mutex);
    // A list of its own, not a shared one: the server thread grows its list in place as soon as
    // nothing shares it, without a lock the caller's later reads could see.
    return QList<TestHttpRequest>(core_->requests.cbegin(), core_->requests.cend());
}

// The predicate is checked under the lock before any wait, so requests recorded earlier count; a
// timeout of 0 just tests the current count.
bool TestHttpServer::WaitForRequests(int count, int timeoutMs) const
{
    std::unique_lock lock(core_->mutex);
    return core_->recorded.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return core_->requests.size() >= count; });
}

// VG_TEST_DATA_DIR is a string literal defined by the test target; each name is joined onto its
// http folder.
QString TestHttpServer::DataFile(const QString& name)
{
    return QStringLiteral(VG_TEST_DATA_DIR "/http/") + name;
}
